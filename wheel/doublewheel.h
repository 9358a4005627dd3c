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

#include <string>

namespace vm {

// The wheel stands this far left of the single wheel's centre.
inline constexpr int kDoubleWheelShift = 50;

// A name for the side table's header: trimmed; longer than 12 characters, its first 11
// and "…".
std::string CutNameForHeader(const std::string& cp1251);

// The house-system caption under the wheel: one name when both charts use the same system,
// else both joined by " - ".
std::string DoubleWheelHouseCaption(const std::string& outer, const std::string& inner);

// Draws the picture on the requested target. A failure restores the centre and passes on.
WheelPictureLayout DrawDoubleWheel(DrawingPrimitives& draw, DrawingState& state, const WheelInputs& inputs);

}  // namespace vm
