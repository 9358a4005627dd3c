#include "interp/documentstate.h"

namespace vm {

DocumentState& documentState() {
  static DocumentState state;
  return state;
}

}  // namespace vm
