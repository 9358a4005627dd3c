#include "forecast/month/monthstate.h"

namespace vm {

MonthForecastState& monthForecastState() {
  static MonthForecastState state;
  return state;
}

}  // namespace vm
