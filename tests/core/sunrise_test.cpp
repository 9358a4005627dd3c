#include "core/sunrise.h"
#include "core/bodies.h"
#include "core/horizon.h"
#include "core/timebase.h"

#include <gtest/gtest.h>

#include "tests/support/moonevents.h"
#include "tests/support/sunevents.h"

namespace vm {
namespace {

struct HourCase {
  const char* what;
  EarthPlace place;
  int day, month, year, hour, minute;  // universal time
  SunPath path;
};

// Moments by day and by night, through the year, below and beyond the polar circles.
const HourCase kHourCases[] = {
    {"Москва, noon", {55, 45, 37, 37}, 15, 3, 2024, 9, 0, SunPath::RisesAndSets},
    {"Москва, before sunrise", {55, 45, 37, 37}, 16, 3, 2024, 0, 0, SunPath::RisesAndSets},
    {"Москва, midsummer night", {55, 45, 37, 37}, 21, 6, 2025, 22, 10, SunPath::RisesAndSets},
    {"Архангельск, midwinter", {64, 32, 40, 32}, 21, 12, 2026, 10, 0, SunPath::RisesAndSets},
    {"Салехард, white night", {66, 32, 66, 36}, 10, 6, 2026, 19, 0, SunPath::RisesAndSets},
    {"Мурманск, equinox", {68, 58, 33, 5}, 20, 3, 2025, 14, 0, SunPath::RisesAndSets},
    {"Мурманск, last night before polar day", {68, 58, 33, 5}, 24, 5, 2025, 21, 50, SunPath::RisesAndSets},
    {"Мурманск, polar day", {68, 58, 33, 5}, 21, 6, 1990, 12, 0, SunPath::NeverSets},
    {"Мурманск, seventeen minutes of day", {68, 58, 33, 5}, 26, 11, 2025, 9, 34, SunPath::RisesAndSets},
    {"Мурманск, polar night", {68, 58, 33, 5}, 21, 12, 2025, 10, 0, SunPath::NeverRises},
    {"Сидней, winter evening", {-33, -52, 151, 13}, 1, 7, 2025, 9, 0, SunPath::RisesAndSets},
    {"Мак-Мердо, polar day", {-77, -51, 166, 40}, 1, 1, 2025, 12, 0, SunPath::NeverSets},
    {"Мак-Мердо, polar night", {-77, -51, 166, 40}, 21, 6, 2025, 0, 0, SunPath::NeverRises},
    {"Мак-Мердо, spring dawn", {-77, -51, 166, 40}, 15, 9, 2025, 20, 0, SunPath::RisesAndSets},
};

// The span of a moment runs between the library's sunrise and sunset (to five seconds), and
// the planetary hour is the library's; in a polar day or night there is none.
TEST(Sunrise, TheHourOfAMomentIsTheLibrarys) {
  for (const HourCase& c : kHourCases) {
    SCOPED_TRACE(c.what);
    const double T = JulianCenturiesET(c.day, c.month, c.year, c.hour, c.minute, 0);
    const double jd = testsupport::JulianDayUt(c.day, c.month, c.year, c.hour + c.minute / 60.0);
    const SunSpan span = SunSpanAround(c.place, T);
    EXPECT_EQ(span.path, c.path);
    bool edge = false;
    const int want = testsupport::LibraryPlanetaryHour(jd, c.place.latitude(), c.place.longitude(), &edge);
    ASSERT_FALSE(edge);
    EXPECT_EQ(PlanetaryHourIn(span, T), want);
    EXPECT_EQ(want == 0, c.path != SunPath::RisesAndSets);
    if (span.path != SunPath::RisesAndSets) continue;
    const auto crossings = testsupport::LibrarySunCrossings(jd - 1.2, jd + 1.2, c.place.latitude(), c.place.longitude());
    auto nearest = [&](double t) {
      double best = 1e9;
      for (const auto& x : crossings) best = std::min(best, std::fabs(x.jd - (jd + (t - T) * 36525)));
      return best * 86400;
    };
    EXPECT_LT(nearest(span.from), 5);  // seconds
    EXPECT_LT(nearest(span.to), 5);
  }
}

// Every hour of a polar-circle day and night in turn: the hour changes where the library's
// twelfths of the day and of the night say.
TEST(Sunrise, EveryQuarterHourOfTwoDaysIsTheLibrarysHour) {
  const EarthPlace salekhard{66, 32, 66, 36};
  int checked = 0;
  for (int q = 0; q < 2 * 96; ++q) {
    const int minutes = q * 15;
    const double T = JulianCenturiesET(1, 4, 2026, 0, minutes, 0);
    const double jd = testsupport::JulianDayUt(1, 4, 2026, minutes / 60.0);
    bool edge = false;
    const int want = testsupport::LibraryPlanetaryHour(jd, salekhard.latitude(), salekhard.longitude(), &edge);
    if (edge) continue;
    ++checked;
    EXPECT_EQ(PlanetaryHourIn(SunSpanAround(salekhard, T), T), want) << minutes;
  }
  EXPECT_GT(checked, 180);
}

// Where a span ends, the Sun's centre is on the horizon as the library places it (its
// apparent place and sidereal time, asked at each moment): its altitude has opposite signs
// two hundredths of a second before and after. The rise and set a day away are found from
// the Sun's track about the moment, so this holds that track to the library's as well.
TEST(Sunrise, CrossingsAreWhereTheLibrarysSunMeetsTheHorizon) {
  const EarthPlace places[] = {{55, 45, 37, 37}, {-33, -52, 151, 13}, {0, -13, -78, -30}, {48, 51, 2, 21}};
  constexpr double kSecondT = 1.0 / 86400 / 36525;
  auto altitudeSine = [](const EarthPlace& place, double t) {
    return SkyPointOf(place, ArmcOfCenturies(place, t), ApparentPlaceOf(body::Sun, t)).altitudeSine;
  };
  int checked = 0;
  for (const EarthPlace& place : places) {
    for (int k = 0; k < 40; ++k) {
      // Moments 9 days 7 hours 13 minutes apart through a year, at any hour of the day.
      const double T = JulianCenturiesET(1, 1, 2025, 0, 0, 0) + k * (9 + (7 * 60 + 13) / 1440.0) / 36525;
      const SunSpan span = SunSpanAround(place, T);
      ASSERT_EQ(span.path, SunPath::RisesAndSets);
      for (double t : {span.from, span.to}) {
        const double before = altitudeSine(place, t - 0.02 * kSecondT), after = altitudeSine(place, t + 0.02 * kSecondT);
        EXPECT_LT(before * after, 0) << "place " << place.latitude() << ", moment " << k << ", "
                                     << (t - T) / kSecondT / 3600 << " h away";
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 320);
}

}  // namespace
}  // namespace vm
