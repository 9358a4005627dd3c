#pragma once
// The long-range influences under which a whole month stands, one work file each:
// equatorial arcs (DOLUT\1000), progressions (PROG), directions of one degree a year
// (DIRG), solar-arc directions (DIRS), profections (PREF) and the slow transits (TRAD).
#include "core/textfile.h"
#include "forecast/month/monthstate.h"

#include <functional>
#include <string>

namespace vm {

// Column of the orb tables for an aspect angle (0 -> 1, 30 -> 2 ...); `fallback` for an
// angle without one.
int AspectNumber(int angle, int fallback);

// The arcs of the month's chart due within half a year (a year for conjunctions) of the
// 15th, marked by the long-term rule with the long-term forecast's chart kind.
// progress(cusp) is called before each cusp 1..12.
Lines MonthEquatorialArcLines(const MonthForecastState& s, ChartSex longTermSex,
                              const std::function<void(int cusp)>& progress = {});
Lines MonthProgressionLines(const MonthForecastState& s);
Lines MonthDegreeDirectionLines(const MonthForecastState& s);
Lines MonthSolarArcDirectionLines(const MonthForecastState& s);
Lines MonthProfectionLines(const MonthForecastState& s);
Lines MonthSlowTransitLines(const MonthForecastState& s);

// The file names of the six writers, in the order the run writes them.
inline constexpr const char* kMonthLongRangeFiles[6] = {"DOLUT\\1000", "PROG", "DIRG",
                                                        "DIRS", "PREF", "TRAD"};

}  // namespace vm
