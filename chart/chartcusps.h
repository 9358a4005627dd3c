#pragma once
// The routines that fill the cusp arrays of the chart store from the current chart and the
// radix chart, each with the obliquity of its own chart's T.
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"

namespace vm {

// CurrentChartT, its later moment and ChartArmc of the current chart's universal time and
// longitude, then its cusps.
void ComputeTimeBaseAndCusps(ChartStore& s, const ChartData& c);
// Cusp n = Norm360(HouseCusp(n) + CuspShift) for n = 1..6 at the current chart's place,
// CurrentChartT and HouseSystemInUse; cusp n + 6 opposite. Without houses all twelve are
// 0.0001, so that no longitude has a house.
void ComputeCurrentCusps(ChartStore& s, const ChartData& c);
// RadixCusp n = HouseCusp(n) of the radix chart at RadixT and RadixArmc (no shift, not
// normalised) for n = 1..6; RadixCusp n + 6 opposite. Without houses all twelve are 0.0001.
void ComputeRadixCusps(ChartStore& s);
// Whether the chart's cusps, of the given house system, are the polar system's, and then the
// Ascendant of the chart's place at T and ARMC (the library's); else cusp 1.
void ComputeAscendant(ChartPositions& p, double T, const EarthPlace& place, double armc, HouseSystem houseSystem);
// Where the cusps are the polar system's (ComputeAscendant said so), cusps 1 and 7 become
// the Ascendant and the Descendant, with the declinations of the angles at the obliquity
// given: the copy of the cusps that the readings of the houses and their rulers take.
void PutAnglesOnPolarCusps(ChartPositions& p, double obliquity);

}  // namespace vm
