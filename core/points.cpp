#include "core/points.h"

namespace vm {
namespace {

constexpr int kCuspOfAngleRow[12] = {1, 10, 7, 4, 2, 3, 5, 6, 8, 9, 11, 12};

}  // namespace

int CuspOfObjectCode(ObjectCode code) {
  return code >= object::Ascendant && code <= object::CuspXII ? kCuspOfAngleRow[code - object::Ascendant] : 0;
}

int CuspOfAngleRow(int r) {
  return r >= angleRow::First && r <= angleRow::Last ? kCuspOfAngleRow[r - angleRow::First] : 0;
}

}  // namespace vm
