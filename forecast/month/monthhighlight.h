#pragma once
// Life-area highlighting of the month page: the daily page's family of rules for the lines
// the two pages share (day transits, house arcs, slow transits, the retrograde row) in the
// month's variant, and the month's own rules for the equatorial arcs, progressions,
// directions and profections.
#include "forecast/daily/lifeareas.h"
#include "forecast/month/monthstate.h"
#include "forecast/month/savedmonth.h"

#include <string>

namespace vm {

// The kind of a month page line, set before its colour is asked for.
enum class MonthLineKind : int {
  EquatorialArc = 1,      // an entry of "Экв. дуги"
  Progression = 2,        // an entry of "Прогрессии"
  SlowTransit = 3,        // an entry of the month's "Транзиты"
  DayArc = 4,             // a natal or solar arc of a day
  DayTransit = 5,         // a transit of a day
  Retrograde = 6,         // one glyph of the retrograde list
  DegreeDirection = 7,    // an entry of "1° = 1 год"
  SolarArcDirection = 8,  // an entry of "ДСД"
  Profection = 9,         // an entry of "Префекции"
};

// The colouring context of the month: element lines 1..12 of the month's elements list, the
// female rules for a woman's chart, the month's rule variants.
LifeAreaContext MonthLifeAreaContext(const MonthForecastState& s, const Lines& elements, int area,
                                     long harmonious, long tense);

// The colour of one line: black with no area; otherwise grey unless a rule of the area for
// lines of this kind matches (a later match overrides an earlier one).
long MonthLineColour(const LifeAreaContext& c, MonthLineKind kind, const std::string& line);

}  // namespace vm
