#pragma once
// House significance over the natal chart of the daily state: the planets as elements of
// houses, the houses a planet rules, and the mark of a house-arc event.
#include "core/points.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/housesignificance.h"

#include <string>

namespace vm {

// The natal chart of the state as the shared significance rules read it.
SignificanceChart DailySignificanceChart(const DailyForecastState& s);

// House 0..12 of a natal body, the Sun .. Pluto or Chiron; 0 for any other body and for a Chiron
// the ephemeris library cannot give.
int HouseOfPlanet(const DailyForecastState& s, BodyIndex point);
// "<glyph> (<score>) — <house>,<other houses whose cusp sign it rules>" of a body Sun .. Pluto;
// "" for any other body.
std::string PlanetHouseElementLine(const DailyForecastState& s, BodyIndex planet);
// "Управляет I, V домами.", "Управляет VIII домом." or "Домами не управляет.".
std::string HousesRuledText(const DailyForecastState& s, BodyIndex planet);
// House 0 is signified by every planet; house 13 by none.
bool DailyPlanetSignifiesHouse(const DailyForecastState& s, int house, BodyIndex planet);
// '*' when an arc event of the cusp and planet is significant, '.' otherwise.
char ArcSignificanceMark(const DailyForecastState& s, int house, BodyIndex planet, double score);

}  // namespace vm
