#include "chart/chartstore.h"

#include "core/statescope.h"

namespace vm {

ChartStore& chartStore() {
  static ChartStore store;
  return StateScope<ChartStore>::active(store);
}

}  // namespace vm
