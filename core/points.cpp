#include "core/points.h"

namespace vm {
namespace {

// Bodies of the object codes 90..98 and of the table rows 13..21.
constexpr BodyIndex kBodyOfCode90[9] = {body::PartOfFortune, body::Selena, body::BlackMoon,
                                        body::Chiron, body::Proserpina, body::Ceres,
                                        body::Pallas, body::Juno, body::Vesta};
constexpr BodyIndex kBodyOfRow13[9] = {body::Chiron, body::Proserpina, body::BlackMoon,
                                       body::Selena, body::Ceres, body::Pallas,
                                       body::Juno, body::Vesta, body::PartOfFortune};
constexpr int kCuspOfAngleRow[12] = {1, 10, 7, 4, 2, 3, 5, 6, 8, 9, 11, 12};

}  // namespace

BodyIndex BodyOfObjectCode(ObjectCode code) {
  if (code >= ObjectCode(1) && code <= ObjectCode(12)) return BodyIndex(code.value);
  if (code >= object::PartOfFortune && code <= object::Vesta) return kBodyOfCode90[code - object::PartOfFortune];
  return NoBody;
}

ObjectCode ObjectCodeOfBody(BodyIndex b) {
  if (body::IsPlanet(b)) return ObjectCode(b.value);
  for (int i = 0; i < 9; ++i)
    if (kBodyOfCode90[i] == b) return ObjectCode(object::PartOfFortune.value + i);
  return ObjectCode(0);
}

int CuspOfObjectCode(ObjectCode code) {
  return code >= object::Ascendant && code <= object::CuspXII ? kCuspOfAngleRow[code - object::Ascendant] : 0;
}

BodyIndex BodyOfTableRow(TableRow r) {
  if (r >= TableRow(1) && r <= TableRow(12)) return BodyIndex(r.value);
  if (r >= row::Chiron && r <= row::PartOfFortune) return kBodyOfRow13[r - row::Chiron];
  return NoBody;
}

TableRow TableRowOfBody(BodyIndex b) {
  if (body::IsPlanet(b)) return TableRow(b.value);
  for (int i = 0; i < 9; ++i)
    if (kBodyOfRow13[i] == b) return TableRow(row::Chiron.value + i);
  return TableRow(0);
}

int CuspOfAngleRow(int r) {
  return r >= angleRow::First && r <= angleRow::Last ? kCuspOfAngleRow[r - angleRow::First] : 0;
}

}  // namespace vm
