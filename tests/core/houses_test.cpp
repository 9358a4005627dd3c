#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <swephexp.h>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vm {
namespace {

// A chart of 2020 (T = 1.2): true obliquity about 23.44 degrees.
const ChartObliquity kChart(1.2);

// Equator, 55N, 40S and both sides just inside the polar limit.
constexpr EarthPlace kPlaces[] = {{0, 0}, {55, 45}, {-40, -30}, {66, 30}, {-66, -30}};
// The places of single cases; the houses read only their latitude.
constexpr EarthPlace kMoscow{55, 45, 37, 37};
constexpr EarthPlace kEquator{0, 0};
constexpr EarthPlace kOneMinuteNorth{0, 1};  // what Porphyry and the equal houses take beyond the polar circle
constexpr EarthPlace kInsidePolarLimit{66, 30};
constexpr EarthPlace kSixtyNorth{60, 0};
constexpr EarthPlace kBeyondPolarLimit{67, 0};
constexpr EarthPlace kPolarNorth{70, 0}, kPolarSouth{-70, 0};

// The systems whose cusps come from the library's house routine.
constexpr HouseSystem kLibrarySystems[] = {HouseSystem::Placidus, HouseSystem::Koch, HouseSystem::Regiomontanus,
                                           HouseSystem::Campanus};

double gap(double a, double b) { return AngularDistance(a - b); }

TEST(Houses, NoHousesAndCuspsOutOfRangeGiveTheSentinel) {
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(HouseCusp(kChart, kMoscow, n, 123.4, HouseSystem::NoHouses), kNoCusp) << n;
  EXPECT_EQ(HouseCusp(kChart, kMoscow, 0, 123.4, HouseSystem::Placidus), kNoCusp);
  EXPECT_EQ(HouseCusp(kChart, kMoscow, 13, 123.4, HouseSystem::Placidus), kNoCusp);
}

TEST(Houses, OnlyTheLatitudeOfThePlaceCounts) {
  constexpr EarthPlace kFarWest{55, 45, -120, -30};
  for (const HouseSystemRow& row : kHouseSystems)
    for (int n = 1; n <= 12; ++n)
      EXPECT_EQ(HouseCusp(kChart, kFarWest, n, 123.4, row.system), HouseCusp(kChart, kMoscow, n, 123.4, row.system))
          << row.system << " " << n;
  EXPECT_EQ(VertexOfArmc(kChart, kFarWest, 123.4), VertexOfArmc(kChart, kMoscow, 123.4));
  EXPECT_EQ(PlacidusCuspAscension(kChart, 2, kFarWest, 100, 0), PlacidusCuspAscension(kChart, 2, kMoscow, 100, 0));
}

TEST(Houses, LibrarySystemsTakeTheOwnMidheavenBelowThePolarCircle) {
  for (HouseSystem system : kLibrarySystems)
    for (const EarthPlace& p : kPlaces)
      for (double armc = 3.7; armc < 360; armc += 41.3) {
        SCOPED_TRACE(testing::Message() << system << " lat " << p.latDeg << " armc " << armc);
        auto cusp = [&](int n) { return HouseCusp(kChart, p, n, armc, system); };
        EXPECT_NEAR(gap(cusp(10), MidheavenOfArmc(kChart, armc)), 0, 1e-9);
        EXPECT_NEAR(gap(cusp(4), ImumCoeliOfArmc(kChart, armc)), 0, 1e-9);
        EXPECT_NEAR(gap(cusp(7), Norm360(cusp(1) + 180)), 0, 1e-9);
        EXPECT_NEAR(gap(cusp(1), AscendantOfArmc(kChart, p, armc)), 0, 1e-9);
        for (int n = 1; n <= 12; ++n) {
          EXPECT_GE(cusp(n), 0);
          EXPECT_LE(cusp(n), 360);
        }
      }
}

TEST(Houses, EqualFromMidheaven) {
  for (double armc : {0.0, 33.3, 90.0, 200.0, 359.9}) {
    double mc = MidheavenOfArmc(kChart, armc);
    EXPECT_NEAR(gap(HouseCusp(kChart, kMoscow, 10, armc, HouseSystem::EqualMc), mc), 0, 1e-9);
    EXPECT_NEAR(gap(HouseCusp(kChart, kMoscow, 1, armc, HouseSystem::EqualMc), mc + 90), 0, 1e-9);
    EXPECT_NEAR(gap(HouseCusp(kChart, kMoscow, 12, armc, HouseSystem::EqualMc), mc + 60), 0, 1e-9);
  }
}

TEST(Houses, MidheavenKeepsTheHalfOfArmc) {
  EXPECT_NEAR(MidheavenOfArmc(kChart, 0), 0, 1e-9);
  EXPECT_NEAR(MidheavenOfArmc(kChart, 90), 90, 1e-9);
  EXPECT_NEAR(MidheavenOfArmc(kChart, 180), 180, 1e-9);
  EXPECT_NEAR(MidheavenOfArmc(kChart, 270), 270, 1e-9);
  for (double armc = 0.5; armc < 360; armc += 10) {
    double mc = MidheavenOfArmc(kChart, armc);
    EXPECT_LT(gap(mc, armc), 3) << armc;  // 1/cos(eps) moves it by under 2.5 degrees
    EXPECT_NEAR(ImumCoeliOfArmc(kChart, armc), Norm360(mc + 180), 1e-12);
  }
}

TEST(Houses, PorphyryAndEqualAscendantReplacePolarLatitudes) {
  for (double armc : {15.0, 100.0, 250.0})
    for (int n = 1; n <= 6; ++n) {
      double north = PorphyryCusp(kChart, kOneMinuteNorth, n, armc);
      EXPECT_EQ(PorphyryCusp(kChart, kPolarNorth, n, armc), north);
      EXPECT_EQ(PorphyryCusp(kChart, kPolarSouth, n, armc), north);
      double equal = EqualAscCusp(kChart, kOneMinuteNorth, n, armc);
      EXPECT_EQ(EqualAscCusp(kChart, kPolarNorth, n, armc), equal);
      EXPECT_EQ(EqualAscCusp(kChart, kPolarSouth, n, armc), equal);
    }
  // Below the limit the place's own latitude counts.
  EXPECT_NE(EqualAscCusp(kChart, kInsidePolarLimit, 1, 100), EqualAscCusp(kChart, kOneMinuteNorth, 1, 100));
}

TEST(Houses, PolarLatitudeReachesTheLibraryUnchanged) {
  double cusps[13], angles[10];
  eph::HousesArmc(100, 70, kChart.degrees(), 'P', cusps, angles);
  EXPECT_EQ(HouseCusp(kChart, kPolarNorth, 2, 100, HouseSystem::Placidus), cusps[2]);
  // Zariel is Placidus at the equator whatever the place.
  eph::HousesArmc(100, 0, kChart.degrees(), 'P', cusps, angles);
  EXPECT_EQ(HouseCusp(kChart, kPolarNorth, 2, 100, HouseSystem::Zariel), cusps[2]);
  EXPECT_EQ(ZarielCusp(kChart, 4, 100), Norm360(cusps[4]));
}

// Every system against the library's own at the same obliquity.
TEST(Houses, AgreeWithTheLibrary) {
  struct System {
    HouseSystem system;
    char letter;
    double angleTolerance, otherTolerance;
  };
  const System systems[] = {
      {HouseSystem::Placidus, 'P', 1e-7, 1e-9},
      {HouseSystem::Koch, 'K', 1e-7, 1e-9},
      {HouseSystem::Regiomontanus, 'R', 1e-7, 1e-9},
      {HouseSystem::Campanus, 'C', 1e-7, 1e-9},
      {HouseSystem::Porphyry, 'O', 1e-7, 1e-7},
      {HouseSystem::EqualAsc, 'A', 1e-9, 1e-9},
      {HouseSystem::EqualMc, 'D', 1e-7, 1e-7},
      {HouseSystem::Morinus, 'M', 1e-7, 1e-7},
      {HouseSystem::Zariel, 'P', 1e-9, 1e-9},
  };
  for (const System& s : systems)
    for (const EarthPlace& p : kPlaces)
      for (double armc = 0.5; armc < 360; armc += 17.9) {
        double cusps[13], angles[10];
        double latitude = s.system == HouseSystem::Zariel ? 0 : p.latitude();
        eph::HousesArmc(armc, latitude, kChart.degrees(), s.letter, cusps, angles);
        for (int n = 1; n <= 12; ++n) {
          double tol = (n == 4 || n == 10) ? s.angleTolerance : s.otherTolerance;
          EXPECT_LE(gap(HouseCusp(kChart, p, n, armc, s.system), cusps[n]), tol)
              << "system " << s.system << " lat " << p.latDeg << " armc " << armc << " cusp " << n;
        }
      }
}

// The library's full house routine at a moment and a place: its sidereal time, its true
// obliquity of the date, its cusps and angles.
struct LibraryHouses {
  double T = 0, armc = 0;
  double cusps[13] = {}, ascmc[10] = {};
};
LibraryHouses libraryHouses(int year, int month, int day, double hour, const EarthPlace& p, char letter) {
  LibraryHouses h;
  const double jdUt = swe_julday(year, month, day, hour, SE_GREG_CAL);
  h.T = (jdUt + swe_deltat(jdUt) - kJdEpoch) / 36525;
  h.armc = Norm360(swe_sidtime(jdUt) * 15 + p.longitude());
  swe_houses(jdUt, p.latitude(), p.longitude(), letter, h.cusps, h.ascmc);
  return h;
}

// Regiomontanus and Campanus beyond the polar circles are the library's, all twelve cusps:
// the library turns its meridian round there, and the cusps between follow it.
TEST(Houses, PolarRegiomontanusAndCampanusAreTheLibrarys) {
  constexpr EarthPlace kPolar[] = {{68, 58, 33, 5}, {75, 0, 20, 0}, {-70, -30, -60, 0}, {80, 0, 100, 0}};
  for (const auto& [system, letter] : {std::pair{HouseSystem::Regiomontanus, 'R'}, std::pair{HouseSystem::Campanus, 'C'}})
    for (const EarthPlace& p : kPolar)
      for (double hour = 0.25; hour < 24; hour += 1.7) {
        const LibraryHouses h = libraryHouses(2026, 1, 4, hour, p, letter);
        const ChartObliquity ob(h.T);
        for (int n = 1; n <= 12; ++n)
          EXPECT_NEAR(gap(HouseCusp(ob, p, n, h.armc, system), h.cusps[n]), 0, 1e-6)
              << system << " lat " << p.latitude() << " hour " << hour << " cusp " << n;
      }
}

// The Midheaven, the Ascendant, Morinus' cusps and the declinations with the obliquity of the
// date, as the library gives them, at years 1, 2000 and 3000, at Moscow and beyond the polar
// circle.
TEST(Houses, AnglesAndDeclinationsOfTheDateAreTheLibrarys) {
  constexpr EarthPlace kPlacesOfDate[] = {{55, 45, 37, 37}, {68, 58, 33, 5}, {75, 0, 20, 0}};
  for (int year : {1, 2000, 3000})
    for (const EarthPlace& p : kPlacesOfDate)
      for (double hour = 1.5; hour < 24; hour += 5.3) {
        SCOPED_TRACE(testing::Message() << year << " lat " << p.latitude() << " hour " << hour);
        const LibraryHouses h = libraryHouses(year, 3, 15, hour, p, 'M');
        const ChartObliquity ob(h.T);
        EXPECT_NEAR(gap(MidheavenOfArmc(ob, h.armc), h.ascmc[1]), 0, 1e-7);
        EXPECT_NEAR(gap(AscendantOfArmc(ob, p, h.armc), h.ascmc[0]), 0, 1e-7);
        for (int n = 1; n <= 12; ++n) EXPECT_NEAR(gap(HouseCusp(ob, p, n, h.armc, HouseSystem::Morinus), h.cusps[n]), 0, 1e-7) << n;
        for (int body : {SE_SUN, SE_MOON, SE_MARS, SE_PLUTO}) {
          double ecl[6], equ[6];
          char err[256];
          const double jdEt = h.T * 36525 + kJdEpoch;
          swe_calc(jdEt, body, 0, ecl, err);
          swe_calc(jdEt, body, SEFLG_EQUATORIAL, equ, err);
          EXPECT_NEAR(DeclinationOfPoint(ecl[0], ecl[1], TrueObliquityOfDate(h.T)), equ[1], 1e-7) << body;
          double lon = ecl[0];  // the Sun keeps to the ecliptic within a second of arc
          if (body == SE_SUN) {
            EXPECT_NEAR(gap(EclipticToRightAscension(lon, TrueObliquityOfDate(h.T)), equ[0]), 0, 1e-3);
          }
        }
      }
}

// Cusps asked again, in any order and across more places and systems than are kept at once,
// are exactly what a fresh library call gives.
TEST(Houses, RepeatedRequestsGiveTheLibrarysAnswer) {
  const char letters[] = {'P', 'K', 'R', 'C'};
  for (int round = 0; round < 3; ++round)
    for (const EarthPlace& p : kPlaces)
      for (double armc : {12.5, 200.25})
        for (int i = 0; i < 4; ++i) {
          const HouseSystem system = kLibrarySystems[i];
          double cusps[13], angles[10];
          eph::HousesArmc(armc, p.latitude(), kChart.degrees(), letters[i], cusps, angles);
          for (int n : {2, 3, 5, 6})
            EXPECT_EQ(HouseCusp(kChart, p, n, armc, system), cusps[n]);
          // Another chart's obliquity is another answer.
          EXPECT_NE(HouseCusp(ChartObliquity(-5), p, 2, armc, system), cusps[2]);
        }
}

TEST(Houses, ObliquityIsThatOfTheChartsT) {
  EXPECT_NEAR(ChartObliquity(0).degrees(), 23.452294, 0.003);  // the mean obliquity and the nutation
  EXPECT_NEAR(ChartObliquity(1.2).degrees(), MeanObliquity(1.2), 0.003);
  // A chart 2000 years earlier has a visibly different Ascendant at 55N.
  ChartObliquity early(-19);
  EXPECT_GT(gap(AscendantOfArmc(early, kMoscow, 100), AscendantOfArmc(kChart, kMoscow, 100)), 0.01);
}

TEST(Houses, PlacidusHelpersArePairsOfOppositeCusps) {
  const double armc = 222.2;
  EXPECT_EQ(PlacidusCusp2(kChart, kMoscow, armc), HouseCusp(kChart, kMoscow, 2, armc, HouseSystem::Placidus));
  EXPECT_EQ(PlacidusCusp6(kChart, kMoscow, armc), HouseCusp(kChart, kMoscow, 6, armc, HouseSystem::Placidus));
  EXPECT_EQ(PlacidusCusp8(kChart, kMoscow, armc), Norm360(PlacidusCusp2(kChart, kMoscow, armc) + 180));
  EXPECT_EQ(PlacidusCusp9(kChart, kMoscow, armc), HouseCusp(kChart, kMoscow, 9, armc, HouseSystem::Placidus));
  EXPECT_EQ(PlacidusCusp11(kChart, kMoscow, armc), HouseCusp(kChart, kMoscow, 11, armc, HouseSystem::Placidus));
  EXPECT_EQ(PlacidusCusp12(kChart, kMoscow, armc), Norm360(PlacidusCusp6(kChart, kMoscow, armc) + 180));
  EXPECT_EQ(DescendantOfArmc(kChart, kMoscow, armc), Norm360(AscendantOfArmc(kChart, kMoscow, armc) + 180));
}

TEST(Houses, VertexIsTheLibrarysVertex) {
  for (const EarthPlace& p : kPlaces)
    // (At the equator with ARMC exactly 0 or 180 both equinoxes lie on the prime vertical.)
    for (double armc = 7; armc < 360; armc += 35) {
      double cusps[13], angles[10];
      eph::HousesArmc(armc, p.latitude(), kChart.degrees(), 'P', cusps, angles);
      EXPECT_NEAR(gap(VertexOfArmc(kChart, p, armc), angles[3]), 0, 1e-6)
          << p.latDeg << " " << armc;
      EXPECT_NEAR(gap(AntivertexOfArmc(kChart, p, armc), angles[3] + 180), 0, 1e-6);
    }
}

TEST(Houses, PlacidusCuspAscension) {
  const double eps = kChart.degrees();
  // A point 10 degrees above the ecliptic at 90 (declination about 33.5) never sets at 60N.
  EXPECT_EQ(PlacidusCuspAscension(kChart, 1, kSixtyNorth, 90, 10), -1);
  EXPECT_EQ(PlacidusCuspAscension(kChart, 2, kSixtyNorth, 90, 10), -1);
  // Independent right ascension and ascensional difference of an ecliptic point.
  for (double lon : {10.0, 75.0, 135.0, 260.0, 330.0}) {
    double ra = Norm360(std::atan2(SinDeg(lon) * CosDeg(eps), CosDeg(lon)) * kDegPerRad);
    double dec = std::asin(SinDeg(eps) * SinDeg(lon)) * kDegPerRad;
    double ad = std::asin(std::tan(dec / kDegPerRad) * std::tan(55.75 / kDegPerRad)) * kDegPerRad;
    SCOPED_TRACE(lon);
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 10, kMoscow, lon, 0), ra), 0, 1e-9);
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 4, kMoscow, lon, 0), ra), 0, 1e-9);
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 1, kMoscow, lon, 0), ra - ad), 0, 1e-9);
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 7, kMoscow, lon, 0), ra + ad), 0, 1e-9);
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 11, kMoscow, lon, 0), ra - ad / 3), 0, 1e-9);
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 2, kMoscow, lon, 0), ra - 2 * ad / 3), 0, 1e-9);
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 6, kMoscow, lon, 0), ra + 2 * ad / 3), 0, 1e-9);
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 8, kMoscow, lon, 0), ra + 2 * ad / 3), 0, 1e-9);
    // Beyond 90 degrees minus the obliquity the latitude counts as 0: no ascensional difference.
    EXPECT_NEAR(gap(PlacidusCuspAscension(kChart, 1, kBeyondPolarLimit, lon, 0), ra), 0, 1e-9);
  }
}

TEST(Houses, ArmcForCuspPointPutsThePointOnThatCusp) {
  for (double lon : {20.0, 100.0, 190.0, 300.0})
    for (int n : {1, 2, 3, 5, 6, 10, 11, 12}) {
      double armc = ArmcForCuspPoint(kChart, n, kMoscow, lon);
      EXPECT_NEAR(gap(HouseCusp(kChart, kMoscow, n, armc, HouseSystem::Placidus), lon), 0, n == 10 ? 0.01 : 1e-6)
          << "lon " << lon << " cusp " << n;
    }
  // Above 66.56 the equator's ARMC: the right ascension less 90 for the Ascendant.
  EXPECT_EQ(ArmcForCuspPoint(kChart, 1, kPolarNorth, 100), ArmcForCuspPoint(kChart, 1, kEquator, 100));
}

// A number that is not one ends the iterations: every call returns, and what comes out is
// no number, the sentinel or a longitude within the circle, never a value out of range.
TEST(Houses, NonNumbersEndWithoutHangingAndStayInRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto inRange = [](double c) { return std::isnan(c) || c == kNoCusp || (c >= 0 && c <= 360); };
  for (const HouseSystemRow& row : kHouseSystems)
    for (int n = 1; n <= 12; ++n)
      EXPECT_PRED1(inRange, HouseCusp(kChart, kMoscow, n, nan, row.system)) << row.system << " " << n;
  EXPECT_PRED1(inRange, HouseCusp(ChartObliquity(nan), kMoscow, 2, 100, HouseSystem::Placidus));
  EXPECT_PRED1(inRange, PlacidusCuspAscension(kChart, 2, kMoscow, nan, nan));
  EXPECT_PRED1(inRange, VertexOfArmc(kChart, kMoscow, nan));
}

// A point's right ascension and declination from one working: the library's turn of the
// ecliptic place to the equator, and to the last bit the two forms the body list took them
// from before (the ascension on cusp 10 at latitude 0 and DeclinationOfPoint), so that no
// column changes.
TEST(Houses, EquatorialPlaceIsTheLibrarysAndTheFormsItReplaces) {
  const double eps = kChart.degrees();
  const AscensionFrame equator(kChart, kEquator);
  for (double longitude : {0.0, 45.0, 89.999, 90.0, 135.0, 180.0, 269.999, 270.0, 315.0, 359.999}) {
    for (double latitude : {0.0, 5.1, -7.3, 66.0, -89.9}) {
      SCOPED_TRACE(testing::Message() << longitude << " " << latitude);
      const EquatorialPlace p = EquatorialPlaceOf(equator, longitude, SinDeg(latitude), CosDeg(latitude));
      EXPECT_EQ(p.rightAscension, PlacidusCuspAscension(kChart, 10, kEquator, longitude, latitude));
      EXPECT_EQ(p.declination, DeclinationOfPoint(longitude, latitude, eps));
      double ecliptic[3] = {longitude, latitude, 1}, equatorial[3] = {};
      swe_cotrans(ecliptic, equatorial, -eps);
      // The ascension's arcsine is steep by the solstices: within a third of an arc second
      // there, far below the column's minutes.
      EXPECT_NEAR(std::fabs(std::remainder(p.rightAscension - equatorial[0], 360.0)), 0, 1e-4);
      EXPECT_NEAR(p.declination, equatorial[1], 1e-9);
    }
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const EquatorialPlace none = EquatorialPlaceOf(equator, nan, 0, 1);
  EXPECT_TRUE(std::isnan(none.declination));
}

}  // namespace
}  // namespace vm
