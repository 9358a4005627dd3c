#pragma once
// Points that depend on the chart kind's settings (the lunar nodes, the Black Moon,
// Selena, the Part of Fortune), the delta T shown with a chart, and positions and
// declinations of any chart point by row number at any T. Rows 1..21 are TableRow
// numbers; rows 22..33 are angle rows (angleRow: the angles first, then the cusps 2, 3, 5,
// 6, 8, 9, 11, 12), read from the stored cusps of the current chart.
#include "core/points.h"

namespace vm {

// Delta T in seconds: the library before 1976, the yearly table to 2017, then a line.
double DeltaT(double T);

// By the node kind of the chart kind's settings: mean node when 0, else the true node.
double NorthNodeAt(double T);
double SouthNodeAt(double T);
// By the Black Moon kind: osculating apogee when 1, else the mean apogee.
double BlackMoonAt(double T);
double BlackMoonLatitudeAt(double T);
// By the Selena kind: opposite the Black Moon when 1, else a circle in seven years.
double SelenaAt(double T);
double SelenaLatitudeAt(double T);

// Ascendant + Moon - Sun, or with the night formula and the Sun below the horizon
// Ascendant + Sun - Moon; the Ascendant of the place at T in the given house system.
double PartOfFortune(int latDeg, int latMin, double T, int lonDeg, int lonMin, int houseSystem);
// The same with the Sun and Moon seen from the place.
double PartOfFortuneTopocentric(int latDeg, int latMin, double T, int lonDeg, int lonMin,
                                int houseSystem);

// Longitude and declination of a row's point at T; 0 for rows outside the numbering.
double BodyPositionAt(int row, double T);
double BodyDeclinationAt(int row, double T);

// The current chart's values by row, now and a moment later.
double ChartRowLongitude(int row);
double ChartRowDeclination(int row);
double ChartRowLongitudeLater(int row);
double ChartRowDeclinationLater(int row);

}  // namespace vm
