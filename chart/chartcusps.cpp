#include "chart/chartcusps.h"

#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/housesystems.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

// Cusps 1..6 from cuspAt, 7..12 their opposites; all kNoCusp without houses.
template <typename CuspAt>
void fillCusps(Cusps& cusps, HouseSystem system, CuspAt cuspAt) {
  if (!HasHouses(system)) {
    cusps.values.fill(kNoCusp);
    return;
  }
  for (int n = 1; n <= 6; ++n) {
    cusps[n] = cuspAt(n);
    cusps[n + 6] = Norm360(cusps[n] + 180);
  }
}

}  // namespace

void ComputeTimeBaseAndCusps(ChartStore& s, const ChartData& c) {
  s.currentChartT = JulianCenturiesET(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second);
  s.currentChartLaterT = s.currentChartT + kLaterT;
  // The library keeps the nutation of one moment. The chart's later moment is asked first (its
  // obliquity is kept for the computation), then the chart's own moment with the speed, which
  // the sidereal time here and every body's speed of the computation then share.
  TrueObliquityOfDate(s.currentChartLaterT);
  eph::PrepareMomentOfSpeeds(JulianDayET(s.currentChartT));
  s.chartArmc = ArmcOfDateTime(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second, c.coordinates);
  ComputeCurrentCusps(s, c);
}

void ComputeCurrentCusps(ChartStore& s, const ChartData& c) {
  ChartObliquity ob(s.currentChartT);
  double armc = ArmcOfCenturies(c.coordinates, s.currentChartT);
  fillCusps(s.positions.cusp, s.houseSystemInUse, [&](int n) {
    return Norm360(HouseCusp(ob, c.coordinates, n, armc, s.houseSystemInUse) +
                   s.positions.cuspShift);
  });
}

void ComputeAscendant(ChartPositions& p, double T, const EarthPlace& place, double armc, HouseSystem houseSystem) {
  const ChartObliquity ob(T);
  p.polarFirstCusp = HasHouses(houseSystem) && WithinPolarCircle(ob, place.latitude());
  p.ascendant = p.polarFirstCusp ? AscendantOfArmc(ob, place, armc) : p.cusp[1];
}

void PutAnglesOnPolarCusps(ChartPositions& p, double obliquity) {
  if (!p.polarFirstCusp) return;
  p.cusp[1] = p.ascendant;
  p.cusp[7] = Norm360(p.ascendant + 180);
  p.angleDeclination[0] = DeclinationOfPoint(p.cusp[1], 0, obliquity);
  p.angleDeclination[2] = DeclinationOfPoint(p.cusp[7], 0, obliquity);
}

void ComputeRadixCusps(ChartStore& s) {
  const RadixChart& r = s.radix;
  ChartObliquity ob(r.T);
  fillCusps(s.positions.radixCusp, r.houseSystem, [&](int n) {
    return HouseCusp(ob, r.coordinates, n, r.armc, r.houseSystem);
  });
}

}  // namespace vm
