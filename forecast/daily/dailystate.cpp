/*
 * Keeps one static state, built on first call, and passes it through StateScope.
 */
#include "forecast/daily/dailystate.h"

#include "core/statescope.h"


namespace vm {

DailyForecastState& SharedDailyForecastState() {
  static DailyForecastState state;
  return StateScope<DailyForecastState>::active(state);
}

}  // namespace vm
