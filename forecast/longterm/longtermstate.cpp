/*
 * Bundles the natal longitudes, cusp set B and sex into a chart and passes the question on to
 * CuspContactMark.
 */
#include "forecast/longterm/longtermstate.h"

#include "core/chartsex.h"
#include "forecast/longterm/housesignificance.h"

namespace vm {

char LongTermCuspContactMark(const LongTermForecastState& s, int cusp, int angle, BodyIndex planet) {
  return CuspContactMark(SignificanceChart{s.longitudes, s.cuspsB, s.sex}, cusp, angle, planet);
}

}  // namespace vm
