#include "forecast/longterm/longtermstate.h"

#include "core/statescope.h"
#include "forecast/longterm/housesignificance.h"

namespace vm {

LongTermForecastState& longTermForecastState() {
  static LongTermForecastState state;
  return StateScope<LongTermForecastState>::active(state);
}

char LongTermCuspContactMark(int cusp, int angle, int planet) {
  const LongTermForecastState& s = longTermForecastState();
  return CuspContactMark(SignificanceChart{s.longitudes, s.cuspsB, s.kindLetter}, cusp, angle, planet);
}

}  // namespace vm
