#pragma once
// What the aspect search leaves for the wheel to draw, in the chart's own terms: pens, marks
// at a point's longitude, lines between the longitudes of two points and aspect glyphs on
// such a line, each end a number of units inside or outside the aspect circle. The wheel
// lays them out in picture coordinates (wheel/aspectlayout.h), in the order they were left.
#include "core/recordslots.h"

namespace vm {

enum class AspectMarkKind : int {
  Empty = 0,  // a slot not used
  Pen = 1,    // the pen of what follows: style (0 solid, 2 dotted, 5 none), width, colour
  Point = 2,  // a point mark at the first end, of the given size (7 or 5)
  Line = 3,   // a line between the two ends, moved by shift units right and down
  Glyph = 4,  // an aspect glyph three fifths of the way from the first end to the second
};

struct AspectMark {
  AspectMarkKind kind = AspectMarkKind::Empty;
  double longitude1 = 0, longitude2 = 0;  // the ends' longitudes; a point uses the first
  int radiusStep1 = 0, radiusStep2 = 0;   // each end's distance out from the aspect circle
  int shift = 0;                          // a line drawn beside another (the reception line)
  int style = 0, width = 0;               // pen
  long colour = 0;                        // pen: blue·65536 + green·256 + red
  int size = 0;                           // point mark
  unsigned char glyph = 0;                // glyph code of the astrological font
};

class AspectDrawing : public RecordSlots<AspectMark, 500> {
 public:
  void addPen(int style, int width, long colour) {
    AspectMark m;
    m.kind = AspectMarkKind::Pen;
    m.style = style;
    m.width = width;
    m.colour = colour;
    add(m);
  }
  void addPoint(double longitude, int radiusStep, int size) {
    AspectMark m;
    m.kind = AspectMarkKind::Point;
    m.longitude1 = longitude;
    m.radiusStep1 = radiusStep;
    m.size = size;
    add(m);
  }
  void addLine(double longitude1, int radiusStep1, double longitude2, int radiusStep2, int shift = 0) {
    add(ends(AspectMarkKind::Line, longitude1, radiusStep1, longitude2, radiusStep2, shift));
  }
  void addGlyph(double longitude1, int radiusStep1, double longitude2, int radiusStep2, unsigned char glyph) {
    AspectMark m = ends(AspectMarkKind::Glyph, longitude1, radiusStep1, longitude2, radiusStep2, 0);
    m.glyph = glyph;
    add(m);
  }

 private:
  static AspectMark ends(AspectMarkKind kind, double longitude1, int radiusStep1, double longitude2,
                         int radiusStep2, int shift) {
    AspectMark m;
    m.kind = kind;
    m.longitude1 = longitude1;
    m.radiusStep1 = radiusStep1;
    m.longitude2 = longitude2;
    m.radiusStep2 = radiusStep2;
    m.shift = shift;
    return m;
  }
};

}  // namespace vm
