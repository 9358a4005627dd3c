#pragma once
// Positions and declinations of any chart point by row number at any T. Rows 1..21 are
// TableRow numbers; rows 22..33 are angle rows (angleRow: the angles first, then the cusps
// 2, 3, 5, 6, 8, 9, 11, 12), read from the cusps of the store handed in.
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"

namespace vm {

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
