#include "forecast/daily/dailystate.h"

#include "core/statescope.h"

#include <cmath>

namespace vm {

DailyForecastState& SharedDailyForecastState() {
  static DailyForecastState state;
  return StateScope<DailyForecastState>::active(state);
}

int PolarRuleHouseSystem(int system, const EarthPlace& place, int polarHouseSystem) {
  return std::fabs(place.latitude()) > kPolarLatitude && system < 7 ? polarHouseSystem : system;
}

}  // namespace vm
