#include "chart/chartstore.h"

#include "core/statescope.h"

namespace vm {

ChartStore& SharedChartStore() {
  static ChartStore store;
  return StateScope<ChartStore>::active(store);
}

}  // namespace vm
