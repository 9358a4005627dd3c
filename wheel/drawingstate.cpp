#include "wheel/drawingstate.h"

namespace vm {

DrawingState& drawingState() {
  static DrawingState state;
  return state;
}

}  // namespace vm
