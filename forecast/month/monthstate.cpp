/*
 * Offers one static month state to StateScope and returns whichever is active.
 */
#include "forecast/month/monthstate.h"

#include "core/statescope.h"

namespace vm {

MonthForecastState& SharedMonthForecastState() {
  static MonthForecastState state;
  return StateScope<MonthForecastState>::active(state);
}

}  // namespace vm
