/*
 * Keeps one function-local DocumentState and returns whichever instance StateScope selects.
 */
#include "interp/documentstate.h"

#include "core/statescope.h"

namespace vm {

DocumentState& SharedDocumentState() {
  static DocumentState state;
  return StateScope<DocumentState>::active(state);
}

}  // namespace vm
