#pragma once
// What every layer of the chart picture draws with: the primitives, the drawing state,
// the inputs of the last computation, the wheel geometry in use (the large set for the
// tables, the design's set for the wheel) and the working background colours.
#include "core/utf8text.h"
#include "drawing/drawingprimitives.h"
#include "wheel/drawingstate.h"
#include "wheel/wheelhelpers.h"
#include "wheel/wheelinputs.h"

#include <string>
#include <string_view>

namespace vm {

struct WheelColours {
  long page = 16777215, aspectCircle = 16777215, planetCircle = 16777215;
  long table = 16777215, header = 16777215;
};

class WheelCanvas {
 public:
  WheelCanvas(DrawingPrimitives& draw, DrawingState& state, const WheelInputs& inputs);

  DrawingPrimitives& draw;
  DrawingState& state;
  const WheelInputs& in;
  WheelGeometry geo;  // the set in use; the helpers read it
  WheelHelpers helpers;
  WheelColours colours;

  void useLargeSet();
  void useWheelSet();  // the small set when the design asks for the smaller wheel
  // Moves the wheel's centre by dx in both sets (the double wheel stands 50 units left).
  void shiftCentre(int dx);
  const WheelGeometry& largeSet() const { return large_; }
  int wheelRight() const { return large_.centreX + large_.ringOuter; }  // right edge of the wheel
  int wheelBottom() const { return large_.centreY + large_.ringOuter; }  // bottom edge of the wheel

  WheelPoint at(double longitude, double r) const { return WheelPointAt(geo, longitude, r); }
  bool colourMode() const { return state.colourMode == 1; }
  bool printing() const { return state.target == kTargetPrinter; }
  // The screen look: neither printing nor preparing a print.
  bool screenLook() const { return !printing() && in.flags.screenLook == 1; }

  // Pens and brushes of a whole colour value (passed as the red channel).
  void penValue(int style, int width, long value) { draw.pen(style, width, static_cast<int>(value), 0, 0); }
  void brushValue(long value) { draw.brush(static_cast<int>(value), 0, 0); }
  void fontValue(int number, int height, int width, long value) {
    draw.font(number, height, width, static_cast<int>(value), 0, 0);
  }
  void text(int x, int y, std::string_view cp1251) { draw.text(x, y, cp1251); }
  void glyph(int x, int y, unsigned char code) { draw.text(x, y, std::string(1, static_cast<char>(code))); }
  // The glyph font of a body, in black, as the wheel and the planet table write it.
  void bodyGlyphFont(BodyIndex b);
  // Text written in the system's own words, turned into the drawing's Windows-1251.
  void words(int x, int y, const Utf8Text& text);

 private:
  WheelGeometry large_, wheel_;
};

}  // namespace vm
