/*
 * Calls the function held in one process-wide slot, and does nothing while it is null.
 */
#include "core/writegap.h"

namespace vm {

WriteGapHook& WriteGapHookSlot() {
  static WriteGapHook hook = nullptr;
  return hook;
}

void BetweenWrites(std::string_view gap) {
  if (WriteGapHook hook = WriteGapHookSlot()) hook(gap);
}

}  // namespace vm
