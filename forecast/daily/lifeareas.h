#pragma once
// Life-area highlighting of the daily page: while the user has picked an area of the
// "Выделить" menu, every line is grey except the lines that concern the area, which take
// the harmonious colour, the tense colour or green. A pure decision over the line and the
// natal facts the caller hands in.
#include "forecast/daily/dailystate.h"
#include "forecast/daily/lifeareacontext.h"

#include <string>

namespace vm {

// Colours as R + 256·G + 65536·B.
inline constexpr long kDailyBlack = 0;
inline constexpr long kDailyGrey = 200 + 256L * 200 + 65536L * 200;
inline constexpr long kDailyGreen = 256L * 180;

// The life areas of the menu: 0 none, 1..22.
inline constexpr int kLifeAreaCount = 22;

// The context of the daily state: element lines, affliction of Mars and Neptune, the kind.
LifeAreaContext LifeAreaContextOf(const DailyForecastState& s, int area, long harmonious, long tense);

// Mars (7) or Neptune (11) afflicted by the South Node or a hard aspect of Saturn in the
// natal chart (points 1..12 by BodyIndex).
bool NatalPlanetAfflicted(const BodyValues<double>& natal, BodyIndex planet);

// Planet 1..12 is an element of house h: its element line, with a comma appended, holds
// " h," or ",h,".
bool PlanetIsHouseElement(const LifeAreaContext& c, int planet, int house);

// The colour of one line (or, for the retrograde row, of one glyph given as a one-character
// text) with the area picked in the context: black with no area, otherwise grey unless a
// rule of the area matches.
long LifeAreaLineColour(const LifeAreaContext& c, DailyLineKind kind, const std::string& line);

}  // namespace vm
