#include "chart/chartresults.h"

#include "core/housesystems.h"
#include "core/statescope.h"

namespace vm {

ChartResults& SharedChartResults() {
  static ChartResults results;
  return StateScope<ChartResults>::active(results);
}

std::string HouseSystemCaption(int system) {
  if (!IsHouseSystemCode(system)) return {};
  return std::string(kHouseSystems[system].captionBlanks, ' ') + HouseSystemText(system);
}

}  // namespace vm
