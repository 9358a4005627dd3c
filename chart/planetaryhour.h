#pragma once
// The planetary hour of the computed chart with the rulers of the day and the hour, and the
// lunar day.
#include "chart/chartcontext.h"

#include <string>

namespace vm {

// Chaldean step 1..7 of the ruler of a weekday (0 Sunday): 4, 7, 3, 6, 2, 5, 1; 7 gives 4
// as Sunday; other numbers 0.
int WeekdayRulerStep(int weekday);

// A blank in front of a text of exactly one character; other texts unchanged.
std::string PadOneCharText(const std::string& text);

// LunarDayText, PlanetaryHourNumber (0 in a polar day or night, with no ruler of the hour)
// and the glyphs of the rulers of the day and the hour into the context's results, from the
// sunrise and sunset of the chart's place (core/sunrise.h); the planetary day begins at
// sunrise.
void FillDayAndHourRulers(const ChartContext& ctx);

}  // namespace vm
