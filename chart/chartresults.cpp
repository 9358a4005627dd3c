#include "chart/chartresults.h"

#include "core/statescope.h"
#include "core/words.h"

namespace vm {

ChartResults& SharedChartResults() {
  static ChartResults results;
  return StateScope<ChartResults>::active(results);
}

std::string HouseSystemCaption(int system) {
  // Blanks in front centre the shorter names in the house table's caption.
  static constexpr int kLeadingBlanks[] = {0, 2, 4, 0, 2, 2, 2, 3, 2, 2};
  if (system < 0 || system > 9) return {};
  std::string name;
  HouseSystemName(system, name);
  return std::string(kLeadingBlanks[system], ' ') + name;
}

}  // namespace vm
