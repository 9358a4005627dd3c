#pragma once
// The double wheel: two charts on one wheel, the outer chart between the aspect circle and
// the zodiac ring and the inner chart inside the aspect circle, with a side table of both
// charts' bodies and cusps in two columns. It draws a combination of two archive charts
// (the first outside) and a return shown with its radix (the return outside). No aspect
// lines are drawn: the pair's aspects are read in the aspect table.
#include "drawing/drawingprimitives.h"
#include "wheel/drawingstate.h"
#include "wheel/singlewheel.h"
#include "wheel/wheelinputs.h"

#include <functional>
#include <string>

namespace vm {

// The wheel stands this far left of the single wheel's centre.
inline constexpr int kDoubleWheelShift = 50;

// A chart's name as the side table's header shows it in a cell `room` wide: trimmed and
// whole, in the table's font (character width 8) or, when that is too wide, narrower down
// to width 6; a name the narrowest does not hold is cut and ends in "…". `measure` gives a
// text's width in a font of the character width given.
struct HeaderName {
  std::string text;   // Windows-1251
  int fontWidth = 8;  // the character width of the font it is drawn in
  int width = 0;      // its measured width
};
HeaderName FitNameToHeader(const std::string& cp1251, int room,
                           const std::function<int(int fontWidth, const std::string& text)>& measure);

// The house-system caption under the wheel: one name when both charts use the same system,
// else both joined by " - ".
std::string DoubleWheelHouseCaption(const std::string& outer, const std::string& inner);

// Draws the picture on the requested target. A failure restores the centre and passes on.
WheelPictureLayout DrawDoubleWheel(DrawingPrimitives& draw, DrawingState& state, const WheelInputs& inputs);

}  // namespace vm
