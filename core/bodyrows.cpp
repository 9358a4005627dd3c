// The conversions between the body numberings (declared with the numberings in core/points.h)
// read the body rows.
#include "core/bodyrows.h"

namespace vm {

BodyIndex BodyOfObjectCode(ObjectCode code) {
  if (code >= ObjectCode(1) && code <= ObjectCode(12)) return BodyIndex(code.value);
  for (const BodyRow& r : kBodyRows)
    if (r.object == code) return r.body;
  return NoBody;
}

ObjectCode ObjectCodeOfBody(BodyIndex b) { return body::IsBody(b) ? BodyRowOf(b).object : ObjectCode(0); }

BodyIndex BodyOfTableRow(TableRow r) {
  if (r >= TableRow(1) && r <= TableRow(12)) return BodyIndex(r.value);
  for (const BodyRow& b : kBodyRows)
    if (b.row == r) return b.body;
  return NoBody;
}

TableRow TableRowOfBody(BodyIndex b) { return body::IsBody(b) ? BodyRowOf(b).row : TableRow(0); }

}  // namespace vm
