#pragma once
// The aspects the chart computation left (chart/aspectdrawing.h) laid out on the wheel: each
// end at its longitude on the aspect circle of the geometry, moved in or out by its step,
// into the drawing records the wheel replays.
#include "chart/aspectdrawing.h"
#include "wheel/displaylist.h"
#include "wheel/wheelgeometry.h"

namespace vm {

DisplayList LayOutAspects(const AspectDrawing& drawing, const WheelGeometry& geometry);

}  // namespace vm
