#include "wheel/aspectlayout.h"

#include "core/rounding.h"

namespace vm {

DisplayList LayOutAspects(const AspectDrawing& drawing, const WheelGeometry& g) {
  DisplayList list;
  for (int i = 0; i < drawing.count(); ++i) {
    const AspectMark& m = drawing.records()[i];
    const WheelPoint one = WheelPointAt(g, m.longitude1, g.aspectRadius + m.radiusStep1);
    const WheelPoint two = WheelPointAt(g, m.longitude2, g.aspectRadius + m.radiusStep2);
    switch (m.kind) {
      case AspectMarkKind::Pen: list.addPen(m.style, m.width, m.colour); break;
      case AspectMarkKind::Point: list.addPoint(one.x, one.y, m.size); break;
      case AspectMarkKind::Line:
        list.addLine(one.x + m.shift, one.y + m.shift, two.x + m.shift, two.y + m.shift);
        break;
      case AspectMarkKind::Glyph:
        list.addGlyph(one.x + TruncToInt((two.x - one.x) * 0.6) - 5,
                      one.y + TruncToInt((two.y - one.y) * 0.6) - 7, m.glyph);
        break;
      case AspectMarkKind::Empty: list.add(DisplayRecord{}); break;
    }
  }
  return list;
}

}  // namespace vm
