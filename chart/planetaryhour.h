#pragma once
// Sunrise and sunset of the computed chart's day, the planetary hour with the rulers of the
// day and the hour, and the lunar day.
#include "chart/chartcontext.h"

#include <string>

namespace vm {

// Minutes since sunrise by day (the Sun above the horizon), until sunrise by night.
double MinutesFromSunrise(const ChartContext& ctx);
// Minutes until sunset by day, since sunset by night.
double MinutesFromSunset(const ChartContext& ctx);
// 1..12 the hours of the day, 13..24 those of the night.
int PlanetaryHour(const ChartContext& ctx);

// Chaldean step 1..7 of the ruler of a weekday (0 Sunday): 4, 7, 3, 6, 2, 5, 1; 7 gives 4
// as Sunday; other numbers 0.
int WeekdayRulerStep(int weekday);

// A blank in front of a text of exactly one character; other texts unchanged.
std::string PadOneCharText(const std::string& text);

// LunarDayText, PlanetaryHourNumber and the glyphs of the rulers of the day and the hour
// into the context's results; the planetary day begins at sunrise.
void FillDayAndHourRulers(const ChartContext& ctx);

}  // namespace vm
