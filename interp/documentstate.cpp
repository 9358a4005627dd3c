#include "interp/documentstate.h"

#include "core/statescope.h"

namespace vm {

DocumentState& documentState() {
  static DocumentState state;
  return StateScope<DocumentState>::active(state);
}

}  // namespace vm
