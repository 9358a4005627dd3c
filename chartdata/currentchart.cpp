/*
 * Hands out the current chart by reference, for editing in place.
 */
#include "chartdata/currentchart.h"

#include "core/statescope.h"

namespace vm {

ChartData& SharedCurrentChart() {
  // Built on the first call, kept until exit.
  static ChartData chart;
  return StateScope<ChartData>::active(chart);
}

}  // namespace vm
