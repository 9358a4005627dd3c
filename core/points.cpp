#include "core/points.h"

namespace vm {
namespace {

// Bodies of the object codes 90..98 and of the table rows 13..21.
constexpr BodyIndex kBodyOfCode90[9] = {body::PartOfFortune, body::Selena, body::BlackMoon,
                                        body::Chiron,        body::Proserpina, body::Ceres,
                                        body::Pallas,        body::Juno,       body::Vesta};
constexpr BodyIndex kBodyOfRow13[9] = {body::Chiron, body::Proserpina, body::BlackMoon,
                                       body::Selena, body::Ceres,      body::Pallas,
                                       body::Juno,   body::Vesta,      body::PartOfFortune};
constexpr int kCuspOfAngleRow[12] = {1, 10, 7, 4, 2, 3, 5, 6, 8, 9, 11, 12};

}  // namespace

BodyIndex BodyOfObjectCode(ObjectCode code) {
  if (code >= 1 && code <= 12) return BodyIndex(code);
  if (code >= 90 && code <= 98) return kBodyOfCode90[code - 90];
  return NoBody;
}

ObjectCode ObjectCodeOfBody(BodyIndex b) {
  if (b >= 1 && b <= 12) return ObjectCode(b);
  for (int i = 0; i < 9; ++i)
    if (kBodyOfCode90[i] == b) return ObjectCode(90 + i);
  return ObjectCode(0);
}

int CuspOfObjectCode(ObjectCode code) {
  return code >= 13 && code <= 24 ? kCuspOfAngleRow[code - 13] : 0;
}

BodyIndex BodyOfTableRow(TableRow r) {
  if (r >= 1 && r <= 12) return BodyIndex(r);
  if (r >= 13 && r <= 21) return kBodyOfRow13[r - 13];
  return NoBody;
}

TableRow TableRowOfBody(BodyIndex b) {
  if (b >= 1 && b <= 12) return TableRow(b);
  for (int i = 0; i < 9; ++i)
    if (kBodyOfRow13[i] == b) return TableRow(13 + i);
  return TableRow(0);
}

int CuspOfAngleRow(int r) {
  return r >= angleRow::First && r <= angleRow::Last ? kCuspOfAngleRow[r - angleRow::First] : 0;
}

}  // namespace vm
