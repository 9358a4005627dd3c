#pragma once
// What the forecast text writers know of the chart of a daily forecast state: its birth
// data, natal bodies and cusps, house systems and the daily judgements of the natal chart.
#include "forecast/daily/dailystate.h"
#include "interp/forecasttexts.h"

#include <memory>

namespace vm {

ForecastChart ForecastChartOfDailyState(std::shared_ptr<const DailyForecastState> s);

}  // namespace vm
