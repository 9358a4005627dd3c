#include "chart/chartresults.h"

#include "core/housesystems.h"
#include "core/statescope.h"

namespace vm {

ChartResults& SharedChartResults() {
  static ChartResults results;
  return StateScope<ChartResults>::active(results);
}

std::string HouseSystemCaption(HouseSystem system) {
  return std::string(HouseSystemRowOf(system).captionBlanks, ' ') + HouseSystemText(system);
}

}  // namespace vm
