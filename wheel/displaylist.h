#pragma once
// The drawing records the aspect search leaves for the wheel: pens, point marks on aspect
// lines, the lines themselves and aspect glyphs, in absolute picture coordinates of the
// large wheel. The wheel visits the records filled; one of any other kind draws nothing.
#include "core/recordslots.h"

namespace vm {

enum DisplayRecordKind : int {
  kDisplayEmpty = 0,
  kDisplayPen = 1,    // style (0 solid, 2 dotted, 5 none), width, colour value
  kDisplayPoint = 2,  // x, y, size (7 or 5)
  kDisplayLine = 3,   // x1, y1, x2, y2
  kDisplayGlyph = 4,  // x, y, glyph code
};

struct DisplayRecord {
  int kind = kDisplayEmpty;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; a point or glyph uses x1, y1
  int style = 0, width = 0;            // pen
  long colour = 0;                     // pen: blue·65536 + green·256 + red
  int size = 0;                        // point mark
  unsigned char glyph = 0;             // glyph code of the astrological font
};

class DisplayList : public RecordSlots<DisplayRecord, 500> {
 public:
  void addPen(int style, int width, long colour) {
    DisplayRecord r;
    r.kind = kDisplayPen;
    r.style = style;
    r.width = width;
    r.colour = colour;
    add(r);
  }
  void addPoint(int x, int y, int size) {
    DisplayRecord r;
    r.kind = kDisplayPoint;
    r.x1 = x;
    r.y1 = y;
    r.size = size;
    add(r);
  }
  void addLine(int x1, int y1, int x2, int y2) {
    DisplayRecord r;
    r.kind = kDisplayLine;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    add(r);
  }
  void addGlyph(int x, int y, unsigned char glyph) {
    DisplayRecord r;
    r.kind = kDisplayGlyph;
    r.x1 = x;
    r.y1 = y;
    r.glyph = glyph;
    add(r);
  }
};

}  // namespace vm
