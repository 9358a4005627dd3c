#pragma once
// The chart the shell shows, drawn as a single wheel to the screen's target into a sink that
// records every call: what the main window's picture holds, to be read by the tests.
#include "app/chartpicture.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "drawing/drawingprimitives.h"
#include "wheel/drawingstate.h"
#include "wheel/singlewheel.h"

#include <QStringList>

#include "tests/drawing/recordingsink.h"

namespace vm::testsupport {

// The calls of the drawing; empty when the wheel was not drawn.
inline QStringList DrawnWheelCalls() {
  DrawingState state = SharedDrawingState();
  test::RecordingSink sink;
  DrawingPrimitives draw{state};
  draw.setSink(kTargetScreen, &sink);
  state.requestedTarget = kTargetScreen;
  const WheelInputs in = GatherWheelInputs(SharedModeState(), {});
  if (!DrawSingleWheelUnguarded(draw, state, in).drawn) return {};
  return sink.calls;
}

}  // namespace vm::testsupport
