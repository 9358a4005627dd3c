#include "chartdata/currentchart.h"

#include "core/statescope.h"

namespace vm {

ChartData& CurrentChart() {
  static ChartData chart;
  return StateScope<ChartData>::active(chart);
}

}  // namespace vm
