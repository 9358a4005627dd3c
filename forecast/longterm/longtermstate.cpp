#include "forecast/longterm/longtermstate.h"

namespace vm {

LongTermForecastState& longTermForecastState() {
  static LongTermForecastState state;
  return state;
}

}  // namespace vm
