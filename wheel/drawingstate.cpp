/*
 * Hands out the drawing state that StateScope picks.
 */
#include "wheel/drawingstate.h"

#include "core/statescope.h"

namespace vm {

DrawingState& SharedDrawingState() {
  // Built on first call, then kept.
  static DrawingState state;
  return StateScope<DrawingState>::active(state);
}

}  // namespace vm
