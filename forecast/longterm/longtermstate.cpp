#include "forecast/longterm/longtermstate.h"

#include "core/chartsex.h"
#include "core/statescope.h"
#include "forecast/longterm/housesignificance.h"

namespace vm {

LongTermForecastState& SharedLongTermForecastState() {
  static LongTermForecastState state;
  return StateScope<LongTermForecastState>::active(state);
}

char LongTermCuspContactMark(const LongTermForecastState& s, int cusp, int angle, BodyIndex planet) {
  return CuspContactMark(SignificanceChart{s.longitudes, s.cuspsB, ChartSexOfLetter(s.kindLetter)}, cusp, angle, planet);
}

}  // namespace vm
