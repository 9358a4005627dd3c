#include "core/points.h"

#include "core/bodyrows.h"

namespace vm {
namespace {

constexpr int kCuspOfAngleRow[12] = {1, 10, 7, 4, 2, 3, 5, 6, 8, 9, 11, 12};

}  // namespace

BodyIndex BodyOfObjectCode(ObjectCode code) {
  if (code >= ObjectCode(1) && code <= ObjectCode(12)) return BodyIndex(code.value);
  for (const BodyRow& r : kBodyRows)
    if (r.object == code) return r.body;
  return NoBody;
}

ObjectCode ObjectCodeOfBody(BodyIndex b) { return body::IsBody(b) ? BodyRowOf(b).object : ObjectCode(0); }

int CuspOfObjectCode(ObjectCode code) {
  return code >= object::Ascendant && code <= object::CuspXII ? kCuspOfAngleRow[code - object::Ascendant] : 0;
}

BodyIndex BodyOfTableRow(TableRow r) {
  if (r >= TableRow(1) && r <= TableRow(12)) return BodyIndex(r.value);
  for (const BodyRow& b : kBodyRows)
    if (b.row == r) return b.body;
  return NoBody;
}

TableRow TableRowOfBody(BodyIndex b) { return body::IsBody(b) ? BodyRowOf(b).row : TableRow(0); }

int CuspOfAngleRow(int r) {
  return r >= angleRow::First && r <= angleRow::Last ? kCuspOfAngleRow[r - angleRow::First] : 0;
}

}  // namespace vm
