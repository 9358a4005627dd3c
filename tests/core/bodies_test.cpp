#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/series1900.h"
#include "core/timebase.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <swephexp.h>

namespace vm {
namespace {

const double kT2020 = JulianCenturiesET(15, 6, 2020, 12, 0, 0);

// Every body the library computes reads its own element: longitude always, latitude where
// the body has one (the Sun and the nodes answer 0).
TEST(Bodies, LibraryBodiesReadTheirElements) {
  struct Case {
    BodyIndex body;
    eph::Body id;
    bool hasLatitude;
  };
  const Case cases[] = {
      {body::Sun, eph::Sun, false},
      {body::Moon, eph::Moon, true},
      {body::Mercury, eph::Mercury, true},
      {body::Venus, eph::Venus, true},
      {body::Mars, eph::Mars, true},
      {body::Jupiter, eph::Jupiter, true},
      {body::Saturn, eph::Saturn, true},
      {body::Uranus, eph::Uranus, true},
      {body::Neptune, eph::Neptune, true},
      {body::Pluto, eph::Pluto, true},
      {body::NorthNode, eph::TrueNode, false},
      {body::Chiron, eph::Chiron, true},
      {body::Ceres, eph::Ceres, true},
      {body::Pallas, eph::Pallas, true},
      {body::Juno, eph::Juno, true},
      {body::Vesta, eph::Vesta, true},
  };
  for (double T : {-5.0, kT2020, 9.0})
    for (const Case& c : cases) {
      eph::Position p = eph::Calc(JulianDayET(T), c.id);
      EXPECT_NE(p.longitude, 0) << c.id << " T=" << T;
      EXPECT_EQ(EphemerisIdOfBody(c.body), c.id);
      EXPECT_EQ(EphemerisLongitude(c.body, T), p.longitude) << c.id << " T=" << T;
      EXPECT_EQ(EphemerisLatitude(c.body, T), c.hasLatitude ? p.latitude : 0) << c.id << " T=" << T;
    }
}

// The chart's own points and numbers outside the bodies have no library number and no place.
TEST(Bodies, PointsOfTheChartHaveNoEphemerisPlace) {
  for (BodyIndex b : {body::BlackMoon, body::Selena, body::PartOfFortune, NoBody, BodyIndex(14)}) {
    EXPECT_EQ(EphemerisIdOfBody(b), -1) << b.value;
    EXPECT_EQ(EphemerisLongitude(b, kT2020), 0) << b.value;
    EXPECT_EQ(EphemerisLatitude(b, kT2020), 0) << b.value;
  }
  EXPECT_EQ(EphemerisLongitude(body::Proserpina, kT2020), ProserpinaLongitude(kT2020));
  EXPECT_EQ(EphemerisLatitude(body::Proserpina, kT2020), ProserpinaLatitude(kT2020));
}

TEST(Bodies, SouthNodeIsOppositeTheTrueNode) {
  for (double T : {-10.0, 0.0, kT2020, 5.5})
    EXPECT_NEAR(AngularDistance(EphemerisLongitude(body::SouthNode, T) - EphemerisLongitude(body::NorthNode, T)), 180, 1e-9);
}

// Positions asked for again come from memory: the same answer as the library's, for every
// body and moment, whatever was asked in between; a failed answer is not remembered.
TEST(Bodies, RememberedPositionsAreTheLibrarysOwn) {
  const int bodies[] = {eph::Sun, eph::Moon, eph::Mercury, eph::Mars, eph::Pluto, eph::TrueNode,
                        eph::Chiron, eph::Ceres, eph::Vesta};
  for (int round = 0; round < 3; ++round)
    for (double T : {-10.0, 0.0, kT2020, kT2020 + 1e-9, 5.5})
      for (int b : bodies) {
        const eph::Position kept = eph::Calc(JulianDayET(T), b);
        const eph::Position fresh = eph::CalcUnremembered(JulianDayET(T), b);
        EXPECT_EQ(kept.longitude, fresh.longitude) << b << " at " << T;
        EXPECT_EQ(kept.latitude, fresh.latitude) << b << " at " << T;
        EXPECT_EQ(kept.distance, fresh.distance) << b << " at " << T;
      }
  const double early = JulianDayET(JulianCenturiesET(1, 1, 500, 0, 0, 0));
  EXPECT_EQ(eph::Calc(early, eph::Chiron).longitude, 0);
  EXPECT_EQ(eph::Calc(early, eph::Chiron).longitude, 0);
}

// A moment prepared for the speeds keeps the library's nutation as asked without them, and the
// bodies' speeds that follow are the library's own, bit for bit, whatever it was asked before.
TEST(Bodies, MomentPreparedForSpeedsKeepsTheLibrarysAnswers) {
  char err[AS_MAXCH];
  for (double T : {-3.0, 0.25, kT2020 + 2e-9, 1.3}) {
    const double jd = JulianDayET(T);
    double plain[6] = {}, later[6] = {}, motion[6] = {};
    ASSERT_GE(swe_calc(jd, eph::EclipticNutation, 0, plain, err), 0);
    swe_calc(jd + 1, eph::EclipticNutation, 0, later, err);  // the library now holds another moment
    eph::PrepareMomentOfSpeeds(jd);
    const eph::Position kept = eph::Calc(jd, eph::EclipticNutation);
    EXPECT_EQ(kept.longitude, plain[0]) << T;
    EXPECT_EQ(kept.latitude, plain[1]) << T;
    EXPECT_EQ(kept.distance, plain[2]) << T;
    const auto mars = eph::LibraryMotion(jd, eph::Mars);
    ASSERT_TRUE(mars.has_value());
    swe_calc(jd + 2, eph::EclipticNutation, 0, later, err);
    ASSERT_GE(swe_calc(jd, eph::Mars, SEFLG_SPEED, motion, err), 0);
    EXPECT_EQ(mars->longitude, motion[3]) << T;
    EXPECT_EQ(mars->latitude, motion[4]) << T;
  }
}

// A body the library cannot give is missing, and why: Chiron outside the years the library
// covers (it refuses before JD 1967601.5, in 675), an asteroid or Chiron whose file is not
// installed (a data folder without the asteroid files). Where the library answers, nothing is
// missing and the place is the library's.
TEST(Bodies, PointsTheLibraryCannotGiveAreMissing) {
  struct Case {
    BodyIndex b;
    int day, month, year;
    bool missing;
  };
  const Case cases[] = {
      {body::Chiron, 1, 7, 1, true},     {body::Chiron, 31, 12, 674, true},  {body::Chiron, 1, 7, 676, false},
      {body::Chiron, 1, 7, 1900, false}, {body::Ceres, 1, 7, 1, false},      {body::Vesta, 1, 7, 2999, false},
      {body::Sun, 1, 7, 1, false},       {body::Proserpina, 1, 7, 1, false}, {body::BlackMoon, 1, 7, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "body " << c.b.value << " " << c.day << "." << c.month << "." << c.year);
    const double T = JulianCenturiesET(c.day, c.month, c.year, 12, 0, 0);
    const double jdUt = swe_julday(c.year, c.month, c.day, 12, SE_GREG_CAL);
    const int id = EphemerisIdOfBody(c.b);
    double x[6] = {};
    char err[256] = {};
    const bool libraryRefuses = id >= 0 && swe_calc_ut(jdUt, id, 0, x, err) < 0;
    EXPECT_EQ(libraryRefuses, c.missing) << err;
    const auto absence = EphemerisAbsence(c.b, T);
    ASSERT_EQ(absence.has_value(), c.missing);
    if (absence) {
      EXPECT_EQ(absence->why, PointAbsence::Why::OutsideYears);
      EXPECT_NE(AbsenceNotice(c.b, *absence).find("675"), std::string::npos);
    } else if (id >= 0 && !body::IsNode(c.b)) {
      EXPECT_NEAR(EphemerisLongitude(c.b, T), x[0], 1e-9);
    }
  }
  // No orbit of the program's own stands in for Chiron in the year 1 (it showed 67.49 degrees).
  EXPECT_EQ(EphemerisLongitude(body::Chiron, JulianCenturiesET(1, 7, 1, 12, 0, 0)), 0);

  // A data folder without the asteroid files: Chiron and the four asteroids are missing and the
  // notice names the file the library asked for; the planets come on (from the library's
  // analytical theory). Checked in a child process, so that the library's folder and open
  // files stay as they are for every other test.
  const double T1900 = JulianCenturiesET(1, 7, 1900, 12, 0, 0);
  const auto withoutAsteroidFiles = [T1900] {
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "velmora-no-asteroids";
    std::filesystem::create_directories(empty);
    eph::CloseEphemeris();
    swe_set_ephe_path(empty.string().c_str());
    int faults = 0;
    for (BodyIndex b : {body::Chiron, body::Ceres, body::Pallas, body::Juno, body::Vesta}) {
      const auto absence = EphemerisAbsence(b, T1900);
      const bool right = absence && absence->why == PointAbsence::Why::MissingFile && absence->file == "seas_18.se1" &&
                         AbsenceNotice(b, *absence).find("seas_18.se1") != std::string::npos;
      if (!right) std::fprintf(stderr, "body %d not missing for its file\n", b.value), ++faults;
    }
    if (EphemerisAbsence(body::Mars, T1900)) std::fprintf(stderr, "Mars missing\n"), ++faults;
    std::exit(faults == 0 ? 0 : 1);
  };
  EXPECT_EXIT(withoutAsteroidFiles(), testing::ExitedWithCode(0), "");
  EXPECT_FALSE(EphemerisAbsence(body::Ceres, T1900).has_value());
}

double proserpinaGeocentric(double H, double T) {
  return Norm360(H + ArctanDeg(SinDeg(Norm360(EphemerisLongitude(body::Sun, T) - H)) / 78));
}

TEST(Bodies, ProserpinaTable) {
  struct Case {
    double T, heliocentric;
  };
  const Case cases[] = {
      {0.0, 172.53},                           // 1900.0: the straight line of 1900-2050
      {1.0, 172.53 + 44.6},                    // 2000
      {1.5, 240.0},                            // 2050: year 674 of the cycle, end of its segment
      {1.64, 270 + (0 - 49) * 30.0 / 63},      // 2064: year 0 of the cycle, 246.67
      {-19.0, 270 + (0 - 49) * 30.0 / 63},     // year 0: also year 0 of a cycle
      {-20.0, 180 + (588 - 540) * 30.0 / 67},  // 100 BC: a negative year folds into the cycle
      {1.66, 270 + (2 - 49) * 30.0 / 63},      // 2066: year 2 of the cycle, tail segment
      {2.25, 270 + (61 - 49) * 30.0 / 60},     // 2125: year 61
      {3.0, 300 + (136 - 109) * 30.0 / 53},    // 2200: year 136
      {3.76, 360.0},                           // 2276: year 212, where H passes 360
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ProserpinaLongitude(c.T), proserpinaGeocentric(c.heliocentric, c.T), 1e-9) << c.T;
}

TEST(Bodies, ProserpinaIsContinuousAndInRange) {
  // Around year 212 of the cycle (2276) the heliocentric longitude passes 360.
  for (double T = 3.74; T <= 3.78; T += 0.0005) {
    double lon = ProserpinaLongitude(T);
    EXPECT_GE(lon, 0);
    EXPECT_LE(lon, 360);
  }
  // Year by year (the Sun back in its place) across every segment end of a whole cycle: the
  // body moves at most two thirds of a degree, plus the step where the straight line of
  // 1900-2050 meets the table.
  double previous = ProserpinaLongitude(-5);
  for (double T = -5; T <= 1.9; T += 0.01) {
    double lon = ProserpinaLongitude(T);
    EXPECT_LT(AngularDistance(lon - previous), 1.3) << T;
    EXPECT_NEAR(ProserpinaLatitude(T), 3 * CosDeg(lon - 153), 1e-12);
    previous = lon;
  }
}

// The Moon seen from the point under it shows no parallax; from elsewhere up to about a degree.
TEST(Bodies, TopocentricParallax) {
  const double T = kT2020;
  const double eps = 23.44;
  eph::Position moon = eph::Calc(JulianDayET(T), eph::Moon);
  double dec = std::asin(SinDeg(moon.latitude) * CosDeg(eps) +
                         CosDeg(moon.latitude) * SinDeg(eps) * SinDeg(moon.longitude)) *
               kDegPerRad;
  double ra = std::atan2(SinDeg(moon.longitude) * CosDeg(eps) - std::tan(moon.latitude / kDegPerRad) * SinDeg(eps),
                         CosDeg(moon.longitude)) *
              kDegPerRad;
  // Geographic latitude whose geocentric latitude is the Moon's declination.
  double phi = dec + 0.193 * SinDeg(2 * dec);
  int latDeg = static_cast<int>(std::trunc(phi));
  int latMin = static_cast<int>(std::lround((phi - latDeg) * 60));
  const EarthPlace underTheMoon{latDeg, latMin};
  EXPECT_LT(AngularDistance(TopocentricMoonLongitude(underTheMoon, T, ra) - moon.longitude), 0.03);
  EXPECT_NEAR(TopocentricMoonLatitude(underTheMoon, T, ra), moon.latitude, 0.03);
  // On the horizon the Moon is lowered by its whole parallax, about 0.9 to 1 degree.
  double shift = AngularDistance(TopocentricMoonLongitude(EarthPlace{}, T, Norm360(ra + 90)) - moon.longitude);
  EXPECT_GT(shift, 0.8);
  EXPECT_LT(shift, 1.1);

  for (const EarthPlace& place : {EarthPlace{55, 45}, {-40, -30}, {0, 0}, {70, 0}})
    for (double armc = 0; armc < 360; armc += 45) {
      EXPECT_LT(AngularDistance(TopocentricSunLongitude(place, T, armc) - EphemerisLongitude(body::Sun, T)), 0.003);
      EXPECT_LT(AngularDistance(TopocentricMoonLongitude(place, T, armc) - moon.longitude), 1.1);
      EXPECT_LT(std::fabs(TopocentricMoonLatitude(place, T, armc) - moon.latitude), 1.1);
    }
}

// The Sun and the Moon seen from a place are the library's topocentric places (its observer at
// the place's longitude and latitude, at the sea's height), asked of it here directly, over the
// years 1..3000 and places of both hemispheres and both sides of Greenwich.
TEST(Bodies, TopocentricPlacesAreTheLibrarys) {
  const EarthPlace places[] = {{55, 45, 37, 37}, {-33, -52, 151, 12}, {0, 0, 0, 0}, {68, 58, 33, 5}, {40, 43, -74, 0}};
  const int years[] = {1, 700, 1500, 1950, 2026, 2100, 2999};
  for (const EarthPlace& place : places)
    for (int year : years) {
      const double T = JulianCenturiesET(14, 3, year, 5, 17, 0);
      const double armc = ArmcOfCenturies(place, T);
      SCOPED_TRACE(std::to_string(year) + " at " + std::to_string(place.latitude()));
      double xx[6];
      char error[AS_MAXCH];
      swe_set_topo(place.longitude(), place.latitude(), 0);
      ASSERT_GE(swe_calc(JulianDayET(T), SE_SUN, SEFLG_TOPOCTR, xx, error), 0) << error;
      EXPECT_LT(AngularDistance(TopocentricSunLongitude(place, T, armc) - xx[0]) * 3600, 0.001);
      ASSERT_GE(swe_calc(JulianDayET(T), SE_MOON, SEFLG_TOPOCTR, xx, error), 0) << error;
      EXPECT_LT(AngularDistance(TopocentricMoonLongitude(place, T, armc) - xx[0]) * 3600, 0.001);
      EXPECT_LT(std::fabs(TopocentricMoonLatitude(place, T, armc) - xx[1]) * 3600, 0.001);
    }
}

TEST(Bodies, NonNumbersAndFarMomentsEnd) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double T : {nan, 1e15, -1e15}) {
    (void)EphemerisLongitude(body::Chiron, T);
    (void)ProserpinaLongitude(T);
    (void)TopocentricMoonLatitude(EarthPlace{55, 45}, T, 100);
  }
  EXPECT_GE(ProserpinaLongitude(nan), 0);
  EXPECT_LE(ProserpinaLongitude(nan), 360);
}

}  // namespace
}  // namespace vm
