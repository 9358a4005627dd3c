#include "chartdata/currentchart.h"

namespace vm {

ChartData& currentChart() {
  static ChartData chart;
  return chart;
}

}  // namespace vm
