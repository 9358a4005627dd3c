#pragma once
// Points that depend on the chart kind's settings (the lunar nodes, the Black Moon,
// Selena, the Part of Fortune), the delta T shown with a chart, and positions and
// declinations of any chart point by row number at any T. Rows 1..21 are TableRow
// numbers; rows 22..33 are angle rows (angleRow: the angles first, then the cusps 2, 3, 5,
// 6, 8, 9, 11, 12), read from the cusps of the store handed in.
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/earthplace.h"
#include "core/points.h"

namespace vm {

// Delta T in seconds: the library before 1976, the yearly table to 2017, then a line.
double DeltaT(double T);

// By the node kind of the chart kind's settings: mean node when 0, else the true node.
double NorthNodeAt(const KindSettings& kind, double T);
double SouthNodeAt(const KindSettings& kind, double T);
// By the Black Moon kind: osculating apogee when 1, else the mean apogee.
double BlackMoonAt(const KindSettings& kind, double T);
double BlackMoonLatitudeAt(const KindSettings& kind, double T);
// By the Selena kind: opposite the Black Moon when 1, else a circle in seven years.
double SelenaAt(const KindSettings& kind, double T);
double SelenaLatitudeAt(const KindSettings& kind, double T);

// Ascendant + Moon - Sun, or with the night formula of the kind's settings and the Sun
// below the horizon Ascendant + Sun - Moon; the Ascendant of the place at T in the given
// house system.
double PartOfFortune(const KindSettings& kind, const EarthPlace& place, double T, int houseSystem);
// The same with the Sun and Moon seen from the place.
double PartOfFortuneTopocentric(const KindSettings& kind, const EarthPlace& place, double T,
                                int houseSystem);

// Longitude of a row's point at T: the bodies by the store's kind settings, the angle rows
// from the store's cusps, the Part of Fortune at the chart's place in the store's house
// system (0 without houses); 0 for rows outside the numbering.
double BodyPositionAt(const ChartStore& store, const ChartData& chart, int row, double T);
// Declination at T of the bodies 1..12 and the four angles; 0 for the other rows.
double BodyDeclinationAt(const ChartStore& store, int row, double T);

// The store's chart by row, now and a moment later.
double ChartRowLongitude(const ChartStore& store, int row);
double ChartRowDeclination(const ChartStore& store, int row);
double ChartRowLongitudeLater(const ChartStore& store, int row);
double ChartRowDeclinationLater(const ChartStore& store, int row);

}  // namespace vm
