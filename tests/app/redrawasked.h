#pragma once
// Whether the main window was asked to draw again since the test set the request to Idle.
// A modal window runs the 100 ms dispatcher, which may take the request up before the
// window returns, so a request already served counts as asked.
#include "app/modestate.h"

namespace vm::testsupport {

inline bool RedrawAsked() {
  const RedrawRequest r = SharedModeState().requests.redrawRequest;
  return r == RedrawRequest::Requested || r == RedrawRequest::Served;
}

}  // namespace vm::testsupport
