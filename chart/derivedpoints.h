#pragma once
// Points that depend on the chart kind's settings (the lunar nodes, the Black Moon,
// Selena, the Part of Fortune) and the delta T shown with a chart. Positions of any chart
// point by row number: chart/rowpositions.h.
#include "chart/chartsettings.h"
#include "core/earthplace.h"
#include "core/housesystems.h"
#include "core/points.h"

namespace vm {

// Delta T in seconds: the library's, at the universal moment of T.
double DeltaT(double T);

// By the node kind of the chart kind's settings: mean node when 0, else the true node.
double NorthNodeAt(const KindSettings& kind, double T);
double SouthNodeAt(const KindSettings& kind, double T);
// By the Black Moon kind: osculating apogee when 1, else the mean apogee.
double BlackMoonAt(const KindSettings& kind, double T);
double BlackMoonLatitudeAt(const KindSettings& kind, double T);
// By the Selena kind: opposite the Black Moon when 1, else a circle in seven years, at this
// rate.
inline constexpr double kSelenaDegreesPerCentury = 5143.33333;
double SelenaAt(const KindSettings& kind, double T);
double SelenaLatitudeAt(const KindSettings& kind, double T);

// Ascendant + Moon - Sun, or with the night formula of the kind's settings and the Sun
// below the horizon Ascendant + Sun - Moon; the Ascendant of the place at T in the given
// house system.
double PartOfFortune(const KindSettings& kind, const EarthPlace& place, double T, HouseSystem houseSystem);
// The same with the Sun and Moon seen from the place.
double PartOfFortuneTopocentric(const KindSettings& kind, const EarthPlace& place, double T,
                                HouseSystem houseSystem);

}  // namespace vm
