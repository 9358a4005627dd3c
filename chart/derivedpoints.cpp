#include "chart/derivedpoints.h"

#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

eph::Position ephemeris(double T, int body) { return eph::Calc(JulianDayET(T), body); }

double blackMoon(const KindSettings& kind, double T, bool latitude) {
  eph::Position p = ephemeris(T, kind.blackMoonKind == 1 ? eph::OscuApogee : eph::MeanApogee);
  return latitude ? p.latitude : p.longitude;
}

// The Ascendant of the place: cusp I of the house system, or beyond the polar circle, where
// cusp I is the polar system's, the library's Ascendant.
double ascendantAt(const EarthPlace& place, double T, HouseSystem system) {
  const double armc = ArmcOfCenturies(place, T);
  const ChartObliquity ob(T);
  if (HasHouses(system) && WithinPolarCircle(ob, place.latitude())) return AscendantOfArmc(ob, place, armc);
  return HouseCusp(ob, place, 1, armc, system);
}

double partOfFortune(const KindSettings& kind, double asc, double sun, double moon) {
  if (kind.partOfFortuneFormula != 0 && Norm360(asc - sun) > 180)
    return Norm360(asc + sun - moon);
  return Norm360(asc + moon - sun);
}

}  // namespace

double DeltaT(double T) { return eph::DeltaTAt(UniversalJulianDayOf(T)) * 86400; }

double NorthNodeAt(const KindSettings& kind, double T) {
  return ephemeris(T, kind.nodeKind == 0 ? eph::MeanNode : eph::TrueNode).longitude;
}

double SouthNodeAt(const KindSettings& kind, double T) { return Norm360(NorthNodeAt(kind, T) + 180); }

double BlackMoonAt(const KindSettings& kind, double T) { return blackMoon(kind, T, false); }
double BlackMoonLatitudeAt(const KindSettings& kind, double T) { return blackMoon(kind, T, true); }

double SelenaAt(const KindSettings& kind, double T) {
  if (kind.selenaKind == 1) return Norm360(BlackMoonAt(kind, T) + 180);
  return Norm360(139.1 + kSelenaDegreesPerCentury * T);
}

double SelenaLatitudeAt(const KindSettings& kind, double T) {
  return kind.selenaKind != 0 ? -BlackMoonLatitudeAt(kind, T) : 0.0;
}

double PartOfFortune(const KindSettings& kind, const EarthPlace& place, double T, HouseSystem system) {
  double asc = ascendantAt(place, T, system);
  return partOfFortune(kind, asc, EphemerisLongitude(body::Sun, T),
                       EphemerisLongitude(body::Moon, T));
}

double PartOfFortuneTopocentric(const KindSettings& kind, const EarthPlace& place, double T,
                                HouseSystem system) {
  double armc = ArmcOfCenturies(place, T);
  double asc = ascendantAt(place, T, system);
  return partOfFortune(kind, asc, TopocentricSunLongitude(place, T, armc),
                       TopocentricMoonLongitude(place, T, armc));
}

}  // namespace vm
