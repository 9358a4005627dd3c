#include "core/houses.h"

#include "core/ephemeris.h"
#include "core/timebase.h"

#include <cmath>
#include <iterator>

namespace vm {
namespace {

// The library computes all twelve cusps of a system at once, and a chart asks for them one by
// one (and again for its texts and glyphs). The last few answers are kept, keyed by every input,
// so a repeated request gives the very same cusps without a second library call.
struct LibraryAnswer {
  double armc = 0, latitude = 0, obliquity = 0;
  char letter = 0;
  double cusps[13] = {};
};
constexpr int kKeptAnswers = 4;
thread_local LibraryAnswer tKept[kKeptAnswers];
thread_local int tNextSlot = 0;

const double* libraryCusps(double armc, double latitude, double obliquity, char letter) {
  for (const LibraryAnswer& a : tKept)
    if (a.letter == letter && a.armc == armc && a.latitude == latitude && a.obliquity == obliquity)
      return a.cusps;
  LibraryAnswer& a = tKept[tNextSlot];
  tNextSlot = (tNextSlot + 1) % kKeptAnswers;
  double angles[10] = {};
  eph::HousesArmc(armc, latitude, obliquity, letter, a.cusps, angles);
  a.armc = armc;
  a.latitude = latitude;
  a.obliquity = obliquity;
  a.letter = letter;
  return a.cusps;
}

// Cusp `index` of the library's system `letter`.
double libraryCusp(const ChartObliquity& ob, const EarthPlace& place, int index, double armc,
                   char letter) {
  if (index < 1 || index > 12) return kNoCusp;
  return libraryCusps(armc, place.latitude(), ob.degrees(), letter)[index];
}

// Porphyry and the equal houses from the Ascendant replace a latitude within the polar circle
// by 0 degrees 1 minute north.
double ascendantBelowPolarCircle(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  if (WithinPolarCircle(ob, place.latitude())) return AscendantOfArmc(ob, EarthPlace{0, 1}, armc);
  return AscendantOfArmc(ob, place, armc);
}

// How a system's cusps are found: twelve from the library under its letter, or cusps 1..6 by a
// formula of the program's own (7..12 opposite them). One row per system of the catalogue,
// in its order; the cosmogram has neither.
using OwnCuspFormula = double (*)(const ChartObliquity&, const EarthPlace&, int n, double armc);
struct CuspFormula {
  HouseSystem system;
  char libraryLetter;  // 0: not the library's
  OwnCuspFormula own;  // null: the library's, or no cusps
};

constexpr CuspFormula kCuspFormulas[] = {
    {HouseSystem::NoHouses, 0, nullptr},
    {HouseSystem::Placidus, 'P', nullptr},
    {HouseSystem::Koch, 'K', nullptr},
    {HouseSystem::Regiomontanus, 'R', nullptr},
    {HouseSystem::Campanus, 'C', nullptr},
    {HouseSystem::Porphyry, 0, PorphyryCusp},
    {HouseSystem::EqualAsc, 0, EqualAscCusp},
    {HouseSystem::EqualMc, 0,
     [](const ChartObliquity& ob, const EarthPlace&, int n, double armc) { return EqualMcCusp(ob, n, armc); }},
    {HouseSystem::Morinus, 0,
     [](const ChartObliquity& ob, const EarthPlace&, int n, double armc) { return MorinusCusp(ob, n, armc); }},
    {HouseSystem::Zariel, 0,
     [](const ChartObliquity& ob, const EarthPlace&, int n, double armc) { return ZarielCusp(ob, n, armc); }},
};
static_assert(std::size(kCuspFormulas) == std::size(kHouseSystems), "every system has its cusps");
static_assert([] {
  for (int i = 0; i < kHouseSystemCount; ++i)
    if (kCuspFormulas[i].system != kHouseSystems[i].system) return false;
  return true;
}(), "the cusp formulas stand in the catalogue's order");

// Arcsine in the arctangent form; the absolute value keeps the root real just beyond 1.
double asinByArctan(double s) { return ArctanDeg(s / std::sqrt(std::fabs(1 - s * s))); }

}  // namespace

ChartObliquity::ChartObliquity(double chartT) : t_(chartT), eps_(TrueObliquityOfDate(chartT)) {}

bool WithinPolarCircle(const ChartObliquity& ob, double latitude) {
  // The library's refusal does not depend on the sidereal time; the last answer is kept for
  // the many charts of one place and date.
  thread_local double keptLatitude = 0, keptObliquity = -1;
  thread_local bool keptWithin = false;
  if (latitude == keptLatitude && ob.degrees() == keptObliquity) return keptWithin;
  double cusps[13], angles[10];
  keptWithin = !eph::HousesArmc(0, latitude, ob.degrees(), 'P', cusps, angles);
  keptLatitude = latitude;
  keptObliquity = ob.degrees();
  return keptWithin;
}

double PolarCircleLatitude(const ChartObliquity& ob) { return 90 - ob.degrees(); }

double HouseCusp(const ChartObliquity& ob, const EarthPlace& place, int n, double armc,
                 HouseSystem system) {
  const CuspFormula& f = kCuspFormulas[HouseSystemCode(system)];
  if (n < 1 || n > 12) return kNoCusp;
  // The library's systems take all twelve cusps from one answer of the library, the angles
  // too: beyond the polar circle it may turn the meridian round, and its intermediate cusps
  // follow its own Midheaven.
  if (f.libraryLetter) return libraryCusp(ob, place, n, armc, f.libraryLetter);
  if (!f.own) return kNoCusp;
  if (n <= 6) return f.own(ob, place, n, armc);
  return Norm360(f.own(ob, place, n - 6, armc) + 180);
}

double SweHouseCuspPlacidus(const ChartObliquity& ob, const EarthPlace& place, int index, double armc) {
  return libraryCusp(ob, place, index, armc, 'P');
}
double SweHouseCuspKoch(const ChartObliquity& ob, const EarthPlace& place, int index, double armc) {
  return libraryCusp(ob, place, index, armc, 'K');
}
double SweHouseCuspRegiomontanus(const ChartObliquity& ob, const EarthPlace& place, int index,
                                 double armc) {
  return libraryCusp(ob, place, index, armc, 'R');
}
double SweHouseCuspCampanus(const ChartObliquity& ob, const EarthPlace& place, int index, double armc) {
  return libraryCusp(ob, place, index, armc, 'C');
}

double MidheavenOfArmc(const ChartObliquity& ob, double armc) {
  double m = Norm360(ArctanDeg(SinDeg(armc) / CosDeg(ob.degrees()) / CosDeg(armc)));
  double d = Norm360(m - armc);
  if (d > 90 && d < 270) m += 180;
  if (m > 360) m -= 360;
  return m;
}

double ImumCoeliOfArmc(const ChartObliquity& ob, double armc) { return Norm360(MidheavenOfArmc(ob, armc) + 180); }

double AscendantOfArmc(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return SweHouseCuspKoch(ob, place, 1, armc);
}

double DescendantOfArmc(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return Norm360(AscendantOfArmc(ob, place, armc) + 180);
}

double VertexOfArmc(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  const bool north = place.latitude() > 0;
  const EarthPlace colatitude{north ? 89 - place.latDeg : -89 - place.latDeg,
                              north ? 60 - place.latMin : -60 - place.latMin};
  return AscendantOfArmc(ob, colatitude, Norm360(armc - 180));
}

double AntivertexOfArmc(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return Norm360(VertexOfArmc(ob, place, armc) + 180);
}

double PlacidusCusp2(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return SweHouseCuspPlacidus(ob, place, 2, armc);
}
double PlacidusCusp3(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return SweHouseCuspPlacidus(ob, place, 3, armc);
}
double PlacidusCusp5(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return SweHouseCuspPlacidus(ob, place, 5, armc);
}
double PlacidusCusp6(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return SweHouseCuspPlacidus(ob, place, 6, armc);
}
double PlacidusCusp8(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return Norm360(PlacidusCusp2(ob, place, armc) + 180);
}
double PlacidusCusp9(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return Norm360(PlacidusCusp3(ob, place, armc) + 180);
}
double PlacidusCusp11(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return Norm360(PlacidusCusp5(ob, place, armc) + 180);
}
double PlacidusCusp12(const ChartObliquity& ob, const EarthPlace& place, double armc) {
  return Norm360(PlacidusCusp6(ob, place, armc) + 180);
}

double PorphyryCusp(const ChartObliquity& ob, const EarthPlace& place, int n, double armc) {
  double asc = ascendantBelowPolarCircle(ob, place, armc);
  double mc = MidheavenOfArmc(ob, armc);
  double q1 = Norm360(asc - mc) / 3;
  double q2 = Norm360(mc + 180 - asc) / 3;
  if (n <= 3) return Norm360(asc + (n - 1) * q2);
  return Norm360(mc + 180 + (n - 4) * q1);
}

double EqualAscCusp(const ChartObliquity& ob, const EarthPlace& place, int n, double armc) {
  return Norm360(ascendantBelowPolarCircle(ob, place, armc) + 30 * (n - 1));
}

double EqualMcCusp(const ChartObliquity& ob, int n, double armc) {
  return Norm360(MidheavenOfArmc(ob, armc) + 30 * n - 300);
}

double MorinusCusp(const ChartObliquity& ob, int n, double armc) {
  double x = armc + 30 * (n - 10);
  double e = Norm360(ArctanDeg(SinDeg(x) * CosDeg(ob.degrees()) / CosDeg(x)));
  double d = Norm360(e - armc);
  if (n < 4) {
    if (d > 180) e += 180;
  } else if (n == 4) {
    if (d > 210 || d < 150) e += 180;
  } else if (d < 180) {
    e += 180;
  }
  return Norm360(e);
}

double ZarielCusp(const ChartObliquity& ob, int n, double armc) {
  return Norm360(SweHouseCuspPlacidus(ob, EarthPlace{}, n, armc));
}

AscensionFrame::AscensionFrame(const ChartObliquity& ob, const EarthPlace& place) {
  const double eps = ob.degrees();
  double phi = place.latitude();
  if (std::fabs(phi) > 90 - eps) phi = 0;
  sinEps = SinDeg(eps);
  cosEps = CosDeg(eps);
  sinPhi = SinDeg(phi);
  cosPhi = CosDeg(phi);
}

namespace {

// The sine of a point's declination, and the declination it gives.
double sinDeclinationOf(const AscensionFrame& f, double longitude, double sinLatitude, double cosLatitude) {
  return sinLatitude * f.cosEps + cosLatitude * f.sinEps * SinDeg(longitude);
}
double declinationOfSine(double sinDelta) { return ArctanDeg(sinDelta / std::sqrt(1 - sinDelta * sinDelta)); }

AscensionParts partsOfDeclination(const AscensionFrame& f, double longitude, double sinLatitude, double delta) {
  const double sinD = SinDeg(delta), cosD = CosDeg(delta);
  double sinAlpha = (f.cosEps * sinD - sinLatitude) / f.sinEps / cosD;
  double a = asinByArctan(sinAlpha);
  AscensionParts parts;
  parts.ra = (longitude > 90 && longitude < 270) ? 180 - a : a;
  double x = sinD / cosD * f.sinPhi / f.cosPhi;
  if (std::fabs(x) >= 1) return parts;
  parts.ad = asinByArctan(x);
  parts.rises = true;
  return parts;
}

}  // namespace

AscensionParts PlacidusAscensionParts(const AscensionFrame& f, double longitude, double sinLatitude,
                                      double cosLatitude) {
  return partsOfDeclination(f, longitude, sinLatitude,
                            declinationOfSine(sinDeclinationOf(f, longitude, sinLatitude, cosLatitude)));
}

EquatorialPlace EquatorialPlaceOf(const AscensionFrame& equator, double longitude, double sinLatitude,
                                  double cosLatitude) {
  const double sinDelta = sinDeclinationOf(equator, longitude, sinLatitude, cosLatitude);
  const double delta = declinationOfSine(sinDelta);
  // DeclinationOfPoint takes the magnitude under the root, where rounding leaves it below 0.
  const double declination =
      1 - sinDelta * sinDelta >= 0 ? delta : ArctanDeg(sinDelta / std::sqrt(std::fabs(1 - sinDelta * sinDelta)));
  return {PlacidusCuspAscension(partsOfDeclination(equator, longitude, sinLatitude, delta), 10), declination};
}

double PlacidusCuspAscension(const AscensionParts& p, int n) {
  if (!p.rises) return -1;
  if (n <= 7) return Norm360(p.ra + (n - 4) * p.ad / 3);
  return Norm360(p.ra + (10 - n) * p.ad / 3);
}

double PlacidusCuspAscension(const AscensionFrame& f, int n, double longitude, double sinLatitude,
                             double cosLatitude) {
  return PlacidusCuspAscension(PlacidusAscensionParts(f, longitude, sinLatitude, cosLatitude), n);
}

double PlacidusCuspAscension(const ChartObliquity& ob, int n, const EarthPlace& place,
                             double longitude, double latitude) {
  return PlacidusCuspAscension(AscensionFrame(ob, place), n, longitude, SinDeg(latitude), CosDeg(latitude));
}

double ArmcForCuspPoint(const ChartObliquity& ob, int n, const EarthPlace& place, double longitude) {
  const bool polar = WithinPolarCircle(ob, place.latitude());
  return Norm360(PlacidusCuspAscension(ob, n, polar ? EarthPlace{} : place, longitude, 0) + 300 -
                 30 * n);
}

HouseSystem CuspSystemAtLatitude(HouseSystem system, double latitude, double chartT, HouseSystem polar) {
  return NeedsPolarStandIn(system) && WithinPolarCircle(ChartObliquity(chartT), latitude) ? polar : system;
}

}  // namespace vm
