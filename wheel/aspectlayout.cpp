#include "wheel/aspectlayout.h"

#include "core/rounding.h"

namespace vm {

DisplayList LayOutAspects(const AspectDrawing& drawing, const WheelGeometry& g) {
  DisplayList list;
  for (int i = 0; i < drawing.count(); ++i) {
    const AspectMark& m = drawing.records()[i];
    // A pen or an empty record is placed nowhere: only the others take their points.
    auto one = [&] { return WheelPointAt(g, m.longitude1, g.aspectRadius + m.radiusStep1); };
    auto two = [&] { return WheelPointAt(g, m.longitude2, g.aspectRadius + m.radiusStep2); };
    switch (m.kind) {
      case AspectMarkKind::Pen: list.addPen(m.style, m.width, m.colour); break;
      case AspectMarkKind::Point: {
        const WheelPoint a = one();
        list.addPoint(a.x, a.y, m.size);
        break;
      }
      case AspectMarkKind::Line: {
        const WheelPoint a = one(), b = two();
        list.addLine(a.x + m.shift, a.y + m.shift, b.x + m.shift, b.y + m.shift);
        break;
      }
      case AspectMarkKind::Glyph: {
        const WheelPoint a = one(), b = two();
        list.addGlyph(a.x + TruncToInt((b.x - a.x) * 0.6) - 5, a.y + TruncToInt((b.y - a.y) * 0.6) - 7, m.glyph);
        break;
      }
      case AspectMarkKind::Empty: list.add(DisplayRecord{}); break;
    }
  }
  return list;
}

}  // namespace vm
