#include "chart/derivedpoints.h"

#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

// Delta T in tenths of a second for the years 1975..2017 (1975 is never read).
constexpr int kFirstTableYear = 1975, kLastTableYear = 2017;
constexpr short kDeltaTTenths[] = {
    457, 465, 475, 485, 496, 505, 514, 522, 530, 538, 543, 549, 553, 558, 563, 569,
    576, 583, 591, 600, 608, 616, 623, 630, 635, 638, 641, 643, 645, 646, 647, 648,
    651, 655, 659, 660, 663, 666, 669, 673, 676, 681, 684};
static_assert(sizeof kDeltaTTenths / sizeof kDeltaTTenths[0] == kLastTableYear - kFirstTableYear + 1);

double tableDeltaT(int year) { return kDeltaTTenths[year - kFirstTableYear] / 10.0; }

eph::Position ephemeris(double T, int body) { return eph::Calc(JulianDayET(T), body); }

double blackMoon(const KindSettings& kind, double T, bool latitude) {
  eph::Position p = ephemeris(T, kind.blackMoonKind == 1 ? eph::OscuApogee : eph::MeanApogee);
  return latitude ? p.latitude : p.longitude;
}

// The Ascendant of the place: cusp I of the house system, or beyond the polar circle, where
// cusp I is the polar system's, the library's Ascendant.
double ascendantAt(const EarthPlace& place, double T, HouseSystem system) {
  const double armc = ArmcOfCenturies(place, T);
  if (HasHouses(system) && std::fabs(place.latitude()) > kPolarLatitude)
    return AscendantOfArmc(ChartObliquity(T), place, armc);
  return HouseCusp(ChartObliquity(T), place, 1, armc, system);
}

double partOfFortune(const KindSettings& kind, double asc, double sun, double moon) {
  if (kind.partOfFortuneFormula != 0 && Norm360(asc - sun) > 180)
    return Norm360(asc + sun - moon);
  return Norm360(asc + moon - sun);
}

}  // namespace

double DeltaT(double T) {
  double a = 100 * T + 1900;
  if (a < 1976) return eph::DeltaTAt(JulianDayET(T)) * 86400;
  if (a < kLastTableYear) {
    int y = static_cast<int>(std::trunc(a));
    double f = a - y;
    return tableDeltaT(y) + (tableDeltaT(y + 1) - tableDeltaT(y)) * f;
  }
  return 68.4 + 0.33 * (a - kLastTableYear);
}

double NorthNodeAt(const KindSettings& kind, double T) {
  return ephemeris(T, kind.nodeKind == 0 ? eph::MeanNode : eph::TrueNode).longitude;
}

double SouthNodeAt(const KindSettings& kind, double T) { return Norm360(NorthNodeAt(kind, T) + 180); }

double BlackMoonAt(const KindSettings& kind, double T) { return blackMoon(kind, T, false); }
double BlackMoonLatitudeAt(const KindSettings& kind, double T) { return blackMoon(kind, T, true); }

double SelenaAt(const KindSettings& kind, double T) {
  if (kind.selenaKind == 1) return Norm360(BlackMoonAt(kind, T) + 180);
  return Norm360(139.1 + 5143.33333 * T);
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
