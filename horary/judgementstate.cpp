/*
 * Keeps one judgement state, built on first use and shared by callers.
 */
#include "horary/judgementstate.h"

namespace vm::horary {

JudgementState& judgementState() {
  static JudgementState state;
  return state;
}

}  // namespace vm::horary
