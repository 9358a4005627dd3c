#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <swephexp.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace vm {
namespace {

TEST(TimeBase, DayNumberAnchors) {
  struct Case {
    int d, mo, y, h, mi, s;
    double days;
  };
  const Case cases[] = {
      {1, 1, 1900, 0, 0, 0, 0.5},
      {1, 1, 2000, 12, 0, 0, 36525.0},
      {1, 3, 2000, 0, 0, 0, 36584.5},
      {1, 1, 1, 0, 0, 0, -693594.5},
      {32, 1, 2000, 0, 0, 0, 36555.5},  // day 32 of January is 1 February
      {0, 3, 2000, 0, 0, 0, 36583.5},   // day 0 is the last day of February
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(DaysSince1900(c.d, c.mo, c.y, c.h, c.mi, c.s), c.days) << c.y << "-" << c.mo;
}

TEST(TimeBase, JulianCenturiesCarryFieldsLinearly) {
  double dt = eph::DeltaTAt(36525.0 + kJdEpoch);
  EXPECT_DOUBLE_EQ(JulianCenturiesET(1, 1, 2000, 12, 0, 0), (36525.0 + dt) / 36525.0);
  EXPECT_EQ(JulianCenturiesET(1, 1, 2000, 14, -120, 0), JulianCenturiesET(1, 1, 2000, 12, 0, 0));
  EXPECT_EQ(JulianCenturiesET(29, 2, 1900, 0, 0, 0), JulianCenturiesET(1, 3, 1900, 0, 0, 0));
  EXPECT_NE(JulianCenturiesET(29, 2, 2000, 0, 0, 0), JulianCenturiesET(1, 3, 2000, 0, 0, 0));
}

TEST(TimeBase, AngleNormalisation) {
  struct Case {
    double x, norm360, norm180, distance;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {-720, 360.0, 0, 0},
      {-360, 360.0, 0, 0},
      {-30, 330, -30, 30},
      {720, 0, 0, 0},
      {360, 0, 0, 0},
      {2e18, 0, 0, 0},
      {nan, 0, 0, 0},
      {190, 190, -170, 170},
      {-180, 180, 180, 180},
      {350, 350, -10, 10},
      {180, 180, 180, 180},
      {-1e-14, 360.0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Norm360(c.x), c.norm360) << c.x;
    EXPECT_DOUBLE_EQ(Norm180(c.x), c.norm180) << c.x;
    EXPECT_DOUBLE_EQ(AngularDistance(c.x), c.distance) << c.x;
  }
}

// Norm360 answers within a turn either side of 0 without its division: the same bits as
// the general sums it makes elsewhere, at the edges (both zeros, the last doubles before a
// turn, the smallest magnitudes) and over many values of up to two turns.
TEST(TimeBase, NormalisationWithinATurnIsTheGeneralSumsBitForBit) {
  auto general = [](double x) {
    if (std::isnan(x) || std::fabs(x) > 1e18) x = 0;
    if (x >= 0) return x - 360.0 * std::trunc(x / 360.0);
    return x + 360.0 * std::trunc(std::fabs(x) / 360.0) + 360.0;
  };
  auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  const double last = std::nextafter(360.0, 0.0), tiny = std::numeric_limits<double>::denorm_min();
  std::vector<double> values = {0.0, -0.0, tiny, -tiny, 1e-300, -1e-300, -1e-14, last, -last, 360.0, -360.0,
                                std::nextafter(-360.0, -720.0), 180.0, -180.0, 359.5, -0.5};
  std::mt19937_64 random(52);
  std::uniform_real_distribution<double> turn(-720.0, 720.0);
  for (int i = 0; i < 200000; ++i) values.push_back(turn(random));
  for (double x : values) EXPECT_EQ(bits(Norm360(x)), bits(general(x))) << x;
}

TEST(TimeBase, EquatorConversions) {
  struct Case {
    double in, writtenBack, result;
  };
  const Case toRa[] = {{90, 90, 90}, {270, 270, 270}, {-30, 330, 0}, {0, 0, 0}, {180, 180, 180}};
  const double eps = 23.44;
  for (const auto& c : toRa) {
    double x = c.in;
    double r = EclipticToRightAscension(x, eps);
    EXPECT_DOUBLE_EQ(x, c.writtenBack) << c.in;
    if (c.in != -30) { EXPECT_NEAR(r, c.result, 1e-9) << c.in; }
  }
  double x = -30;
  double ra = EclipticToRightAscension(x, eps);
  EXPECT_NEAR(ra, 360 + ArctanDeg(std::tan(-30 / kDegPerRad) * CosDeg(eps)), 1e-9);
  // Back to the ecliptic stays in the same half of the circle, on the same point.
  for (double lon : {10.0, 100.0, 200.0, 300.0}) {
    double a = lon;
    double r = EclipticToRightAscension(a, eps);
    double back = RightAscensionToEcliptic(r, eps);
    EXPECT_NEAR(back, lon, 1e-9) << lon;
  }
  EXPECT_NEAR(DeclinationOfPoint(90, 0, eps), eps, 1e-9);
  EXPECT_NEAR(DeclinationOfPoint(0, 0, eps), 0, 1e-12);
}

TEST(TimeBase, ArmcRoutinesAgree) {
  double t = JulianCenturiesET(14, 12, 2026, 6, 30, 0);
  const EarthPlace moscow{55, 45, 37, 37};
  double a = ArmcOfDateTime(14, 12, 2026, 6, 30, 0, moscow);
  double b = ArmcOfCenturies(moscow, t);
  EXPECT_LT(AngularDistance(a - b), 0.01);
  // Greenwich sidereal time at 2000-01-01 12h UT is about 18h 41.8m (280.46 degrees).
  const double greenwich = ArmcOfDateTime(1, 1, 2000, 12, 0, 0, EarthPlace{});
  EXPECT_NEAR(greenwich, 280.46, 0.01);
  // The place's longitude adds to it, east positive, both parts carrying the sign; its
  // latitude does not count.
  struct Shift {
    EarthPlace place;
    double degrees;
  };
  for (const Shift& s : {Shift{{55, 45, 37, 37}, 37 + 37 / 60.0}, Shift{{-33, -27, -70, -15}, -70.25},
                         Shift{{51, 30, 0, -30}, -0.5}, Shift{{0, 0, 180, 0}, 180}}) {
    EXPECT_LT(AngularDistance(ArmcOfDateTime(1, 1, 2000, 12, 0, 0, s.place) - (greenwich + s.degrees)), 1e-9)
        << s.degrees;
    const double T = JulianCenturiesET(1, 1, 2000, 12, 0, 0);
    EXPECT_LT(AngularDistance(ArmcOfCenturies(s.place, T) - (ArmcOfCenturies(EarthPlace{}, T) + s.degrees)), 1e-9)
        << s.degrees;
  }
  EXPECT_DOUBLE_EQ(MeanObliquity(0), 23.452294);
}

// The ARMC of a date, of T and of a universal day is the library's sidereal time plus the
// longitude, and the cusps built on it are the library's own cusps of that moment and place,
// across the years the program computes, at the polar circle and the equator.
TEST(TimeBase, SiderealTimeIsTheLibrarys) {
  const EarthPlace places[] = {{55, 45, 37, 37}, {68, 58, 33, 5}, {-70, 0, -70, -15}, {0, 0, 180, 0}, {-33, -27, 151, 12}};
  int worstArmc = 0, worstCusp = 0;
  double armcWorst = 0, cuspWorst = 0;
  for (int i = 0; i < 600; ++i) {
    const int year = 1 + (i * 977) % 3000, month = 1 + i % 12, day = 1 + (i * 7) % 28;
    const int hour = (i * 5) % 24, minute = (i * 13) % 60, second = (i * 31) % 60;
    const EarthPlace& place = places[i % std::size(places)];
    const double jdUt = swe_julday(year, month, day, hour + minute / 60.0 + second / 3600.0, SE_GREG_CAL);
    const double library = std::fmod(swe_sidtime(jdUt) * 15 + place.longitude() + 720, 360);
    const double T = JulianCenturiesET(day, month, year, hour, minute, second);
    for (const double armc : {ArmcOfDateTime(day, month, year, hour, minute, second, place),
                              ArmcOfCenturies(place, T), ArmcOfUniversalTime(jdUt, place)}) {
      const double off = AngularDistance(armc - library);
      if (off > armcWorst) armcWorst = off, worstArmc = i;
    }
    double cusps[13], ascmc[10];
    swe_houses(jdUt, place.latitude(), place.longitude(), 'P', cusps, ascmc);
    const double armc = ArmcOfDateTime(day, month, year, hour, minute, second, place);
    for (int n = 1; n <= 12; ++n) {
      const double off = AngularDistance(HouseCusp(ChartObliquity(T), place, n, armc, HouseSystem::Placidus) - cusps[n]);
      if (off > cuspWorst) cuspWorst = off, worstCusp = i;
    }
  }
  // Within rounding: a few thousandths of a second of arc, the cusps near the polar circle a
  // few hundredths (the old step from midnight's sidereal time was up to 2.4 seconds off).
  EXPECT_LT(armcWorst, 1e-6) << "case " << worstArmc;
  EXPECT_LT(cuspWorst, 1e-5) << "case " << worstCusp;
}

TEST(TimeBase, CalendarHelpers) {
  struct Valid {
    int d, m, y;
    bool ok;
  };
  const Valid valid[] = {{29, 2, 2000, true}, {29, 2, 1900, false}, {31, 4, 2020, false}, {31, 12, 2020, true}, {0, 1, 2020, false}, {45, 13, 2020, true}, {0, 13, 2020, false}, {29, 2, 2024, true}};
  for (const auto& c : valid) EXPECT_EQ(IsValidDayOfMonth(c.d, c.m, c.y), c.ok) << c.d << "." << c.m;

  struct Norm {
    int d, mo, y, h, mi, s;
    int ed, emo, ey, eh, emi, es;
  };
  const Norm cases[] = {
      {0, 3, 2000, 0, 0, 0, 29, 2, 2000, 0, 0, 0},
      {31, 12, 1999, 23, 59, 60, 1, 1, 2000, 0, 0, 0},
      {1, 1, 2000, 0, 0, -1, 31, 12, 1999, 23, 59, 59},
      {30, 2, 2001, 25, 0, 0, 3, 3, 2001, 1, 0, 0},
      {1, 3, 2000, -48, 0, 0, 28, 2, 2000, 0, 0, 0},
      {15, 6, 2000, 0, -1440, 0, 14, 6, 2000, 0, 0, 0},
      {10, 0, 2000, 0, 0, 0, 10, 12, 1999, 0, 0, 0},        // month 0: December before
      {10, 25, 2000, 0, 0, 0, 10, 1, 2002, 0, 0, 0},        // two years and a month on
      {1, 1, 2000, 0, 0, -3601, 31, 12, 1999, 22, 59, 59},  // an hour and a second back
      {28, 2, 2001, 0, 0, 86400 * 2, 2, 3, 2001, 0, 0, 0},  // two days of seconds
  };
  for (const auto& c : cases) {
    int d = c.d, mo = c.mo, y = c.y, h = c.h, mi = c.mi, s = c.s;
    NormalizeDateTime(d, mo, y, h, mi, s);
    EXPECT_EQ(std::tie(d, mo, y, h, mi, s), std::tie(c.ed, c.emo, c.ey, c.eh, c.emi, c.es))
        << c.d << "." << c.mo << "." << c.y;
  }
  int d = 31, mo = 1, y = 2001, h = 23, mi = 60;
  NormalizeDateMinute(d, mo, y, h, mi);
  EXPECT_EQ(std::tie(d, mo, y, h, mi), std::make_tuple(1, 2, 2001, 0, 0));
}

TEST(Ephemeris, AsteroidFilesOfTheAcceptedYearsArePresent) {
  EXPECT_TRUE(eph::MissingAsteroidFiles().empty());
  auto sun = eph::Calc(JulianDayET(JulianCenturiesET(21, 3, 2000, 12, 0, 0)), eph::Sun);
  EXPECT_LT(AngularDistance(sun.longitude - 1.0), 1.0);  // just past the equinox
  auto ceres = eph::Calc(JulianDayET(0.9), eph::Ceres);
  EXPECT_NE(ceres.longitude, 0.0);
}

}  // namespace
}  // namespace vm
