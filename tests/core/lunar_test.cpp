#include "core/bodies.h"
#include "core/horizon.h"
#include "core/houses.h"
#include "core/lunar.h"
#include "core/timebase.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <swephexp.h>

#include "tests/support/moonevents.h"

namespace vm {
namespace {

constexpr double kMinute = 1.0 / 1440.0 / 36525.0;  // one minute in centuries
// Moscow, 55°45' N 37°37' E.
constexpr EarthPlace kMoscow{55, 45, 37, 37};

// Beyond the polar circles the Moon stays above or below the horizon for days: the next
// moonrise within 25 hours is the library's (its centre on the horizon, from its right
// ascension, declination and sidereal time), and where there is none the answer is -1; the
// lunar day goes on all the same. North and south, every day of June 2024.
TEST(Lunar, BeyondThePolarCirclesTheMoonRisesWhereTheLibrarySaysItDoes) {
  int rises = 0, none = 0;
  for (const int latitude : {67, -67, 69}) {
    for (int day = 1; day <= 30; ++day) {
      const double T = JulianCenturiesET(day, 6, 2024, 12, 0, 0);
      const double jd = testsupport::JulianDayUt(day, 6, 2024, 12);
      const std::vector<double> library = testsupport::Moonrises(jd, jd + 25.0 / 24, latitude, 30);
      const EarthPlace place{latitude, 0, 30, 0};
      const int offset = MoonriseOffset(place, T);
      SCOPED_TRACE(std::to_string(latitude) + " " + std::to_string(day));
      if (library.empty()) {
        ++none;
        EXPECT_EQ(offset, -1);
        EXPECT_GE(LunarDayNumber(day, 6, 2024, 12, 0, place), 1);
      } else {
        ++rises;
        EXPECT_NEAR(offset, (library.front() - jd) * 1440, 2);
        EXPECT_GE(LunarDayNumber(day, 6, 2024, 12, 0, place), 1);
      }
    }
  }
  EXPECT_GT(rises, 20);
  EXPECT_GT(none, 20);
}

// Beyond the polar circles the lunar days of a stretch count the library's moonrises and
// new moon: the same moonrises to a fifth of a second (the Moon's centre on the horizon from
// its apparent place, the true obliquity and the apparent sidereal time), the new moon to a
// second, and the lunar day at the start one plus the moonrises since the last new moon.
// North and south through June 2024.
TEST(Lunar, PolarLunarDaysAreTheLibrarysMoonrisesAndNewMoon) {
  const double T0 = JulianCenturiesET(1, 6, 2024, 0, 0, 0), T1 = JulianCenturiesET(1, 7, 2024, 0, 0, 0);
  const double jd0 = testsupport::JulianDayUt(1, 6, 2024), jd1 = testsupport::JulianDayUt(1, 7, 2024);
  auto jdOf = [&](double T) { return jd0 + (T - T0) * 36525; };
  for (const EarthPlace place : {EarthPlace{67, 0, 30, 0}, EarthPlace{-67, 0, 30, 0}, EarthPlace{69, 20, 88, 13},
                                 EarthPlace{78, 13, 15, 38}}) {
    SCOPED_TRACE(place.latDeg);
    const LunarDaysOfStretch got = LunarDaysBetween(place, T0, T1);
    const double newMoon = testsupport::PreviousNewMoonJd(jd0);
    const std::vector<double> rises = testsupport::Moonrises(newMoon, jd1, place.latitude(), place.longitude(), 2);
    int first = 1;
    std::vector<double> library;
    for (double r : rises) {
      if (r < jd0) ++first;
      else library.push_back(r);
    }
    EXPECT_EQ(got.first, first);
    std::vector<double> moonrises;
    int newMoons = 0;
    for (const LunarDayChange& c : got.changes) {
      if (c.kind == LunarDayChange::Kind::Moonrise) moonrises.push_back(jdOf(c.T));
      if (c.kind != LunarDayChange::Kind::NewMoon) continue;
      ++newMoons;
      const std::optional<double> want = testsupport::NewMoonBetween(jd0, jd1);
      ASSERT_TRUE(want);
      EXPECT_NEAR(jdOf(c.T), *want, 1.0 / 86400);
    }
    EXPECT_EQ(newMoons, 1);
    ASSERT_EQ(moonrises.size(), library.size());
    for (std::size_t i = 0; i < library.size(); ++i) EXPECT_NEAR(moonrises[i], library[i], 0.2 / 86400) << i;
    EXPECT_GT(library.size(), 8u);
    EXPECT_TRUE(std::is_sorted(got.changes.begin(), got.changes.end(),
                               [](const LunarDayChange& a, const LunarDayChange& b) { return a.T < b.T; }));
  }
}

// The moonrises of the library's own rise search between two moments. The library finds a
// rise as seen from the Earth's surface; the program's Moon is seen from the Earth's centre,
// where it stands higher by its horizontal parallax: the library's horizon is lowered by the
// parallax at the rise (found again with the parallax of the first answer).
std::vector<double> libraryMoonrises(double fromJd, double toJd, const EarthPlace& place) {
  double geo[3] = {place.longitude(), place.latitude(), 0};
  char error[AS_MAXCH] = {};
  constexpr int32 kFlags = SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION;
  auto parallaxAt = [&](double jd) {
    double x[6] = {};
    swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, x, error);
    return std::atan(6378.137 / (x[2] * 149597870.7)) * 180 / M_PI;
  };
  std::vector<double> rises;
  for (double t = fromJd; t < toJd;) {
    double rise = 0;
    if (swe_rise_trans_true_hor(t, SE_MOON, nullptr, SEFLG_SWIEPH, kFlags, geo, 0, 0, -parallaxAt(t), &rise, error) < 0) {
      t += 1.0 / 24;  // the Moon does not rise before its next culmination
      continue;
    }
    double again = 0;
    if (swe_rise_trans_true_hor(rise - 0.05, SE_MOON, nullptr, SEFLG_SWIEPH, kFlags, geo, 0, 0, -parallaxAt(rise),
                                &again, error) >= 0 && std::fabs(again - rise) < 0.05)
      rise = again;
    if (rise >= toJd) break;
    rises.push_back(rise);
    t = rise + 1.0 / 1440;
  }
  return rises;
}

// A year of lunar days (every day of 2026 at 12:00 UT) is one plus the library's moonrises
// since the library's last new moon, below the polar circle (Moscow), between 60 degrees and
// the circle, where the Moon stays up or down for a day or more around its standstills
// (Arkhangelsk, Salekhard, Yakutsk), and beyond it (Murmansk). A day whose 12:00 lies within
// two minutes of a rise is left out (the two rise searches differ by up to a minute there).
TEST(Lunar, AYearOfLunarDaysCountsTheLibrarysMoonrises) {
  struct Place {
    const char* name;
    EarthPlace place;
  };
  const Place places[] = {{"Arkhangelsk", {64, 32, 40, 32}},  {"Salekhard", {66, 32, 66, 36}},
                          {"Yakutsk", {62, 2, 129, 44}},      {"Murmansk", {68, 58, 33, 5}},
                          {"Moscow", {55, 45, 37, 37}}};
  const double jd0 = testsupport::JulianDayUt(1, 1, 2026, 12), jd1 = testsupport::JulianDayUt(31, 12, 2026, 12);
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const double firstNewMoon = testsupport::PreviousNewMoonJd(jd0);
    const std::vector<double> rises = libraryMoonrises(firstNewMoon, jd1 + 1, p.place);
    int wrong = 0, left = 0, days = 0;
    for (double jd = jd0; jd <= jd1 + 1e-6; jd += 1) {
      int year = 0, month = 0, day = 0;
      double hour = 0;
      swe_revjul(jd, SE_GREG_CAL, &year, &month, &day, &hour);
      const double newMoon = testsupport::PreviousNewMoonJd(jd);
      int want = 1;
      bool near = false;
      for (double r : rises) {
        if (r > newMoon && r <= jd) ++want;
        if (std::fabs(r - jd) < 2.0 / 1440) near = true;
      }
      if (near) {
        ++left;
        continue;
      }
      ++days;
      const int got = LunarDayNumber(day, month, year, 12, 0, p.place);
      if (got != want) {
        ++wrong;
        ADD_FAILURE() << day << "." << month << "." << year << ": " << got << ", library " << want;
      }
    }
    EXPECT_EQ(wrong, 0) << p.name << ": " << wrong << " of " << days << " days differ";
    EXPECT_LE(left, 3);
    EXPECT_GT(rises.size(), 200u);
  }
}

// Where the Moon rises in every turn of the sky (up to 58 degrees of latitude, and farther in
// the years its declination stays lower) the rises since the new moon are counted from its
// hour angle; elsewhere they are searched for. Either way the lunar day is one plus the
// library's moonrises since the library's new moon: north and south, on both sides of 58
// degrees and up to 66, at moments through eighty years, among them the months of the Moon's
// greatest and least declinations. A moment within two minutes of a library rise is left out.
TEST(Lunar, TheLunarDayIsTheLibrarysWhetherCountedOrSearched) {
  const EarthPlace places[] = {{57, 50, 60, 36},  {-57, -50, -70, -20}, {58, 40, 49, 40}, {-58, -40, 160, 0},
                               {40, 11, -8, -25}, {0, 5, 100, 0},      {60, 10, 30, 0},   {63, 0, -20, 0},
                               {-62, -30, 60, 0}, {66, 20, 140, 0}};
  struct Moment {
    int day, month, year, hour, minute;
  };
  // Years of the greatest declinations (1950, 1987, 2006, 2024-2025), of the least (1978,
  // 1997, 2015-2016, 2034) and between.
  const Moment moments[] = {{3, 2, 1950, 5, 10},  {17, 8, 1987, 22, 40}, {9, 11, 2006, 13, 0}, {28, 6, 2024, 3, 20},
                            {14, 3, 2025, 18, 0}, {2, 10, 2030, 9, 30},  {21, 4, 1978, 7, 45}, {5, 12, 1997, 16, 5},
                            {11, 9, 2015, 1, 30}, {26, 1, 2016, 20, 0},  {8, 7, 2034, 11, 15}, {30, 5, 2020, 23, 50}};
  int compared = 0;
  for (const EarthPlace& place : places) {
    for (const Moment& m : moments) {
      SCOPED_TRACE(std::to_string(place.latDeg) + " " + std::to_string(m.day) + "." + std::to_string(m.month) + "." +
                   std::to_string(m.year));
      const double jd = testsupport::JulianDayUt(m.day, m.month, m.year, m.hour + m.minute / 60.0);
      const double newMoon = testsupport::PreviousNewMoonJd(jd);
      const std::vector<double> rises =
          testsupport::Moonrises(newMoon, jd + 2.0 / 1440, place.latitude(), place.longitude());
      int want = 1;
      bool near = false;
      for (double r : rises) {
        if (r <= jd) ++want;
        if (std::fabs(r - jd) < 2.0 / 1440) near = true;
      }
      if (near) continue;
      ++compared;
      EXPECT_EQ(LunarDayNumber(m.day, m.month, m.year, m.hour, m.minute, place), want);
    }
  }
  EXPECT_GT(compared, 100);
}

// The new moons of the lunar days are the library's to a hundredth of a second: twelve
// lunations at each of four epochs, against the moment the library's elongation of the Moon
// from the Sun turns from negative (bisection on ephemeris time).
TEST(Lunar, TheNewMoonIsTheLibrarysToAHundredthOfASecond) {
  auto elongation = [](double jdEt) {
    double sun[6] = {}, moon[6] = {};
    char error[AS_MAXCH] = {};
    swe_calc(jdEt, SE_SUN, SEFLG_SWIEPH, sun, error);
    swe_calc(jdEt, SE_MOON, SEFLG_SWIEPH, moon, error);
    return std::remainder(moon[0] - sun[0], 360.0);
  };
  const EarthPlace place{50, 0, 30, 0};
  int found = 0;
  for (const int year : {500, 1900, 2026, 2900}) {
    for (int month = 1; month <= 12; ++month) {
      const double from = JulianCenturiesET(1, month, year, 0, 0, 0), to = from + 31 / 36525.0;
      for (const LunarDayChange& c : LunarDaysBetween(place, from, to).changes) {
        if (c.kind != LunarDayChange::Kind::NewMoon) continue;
        ++found;
        const double jd = c.T * 36525 + kJdEpoch;
        double lo = jd - 0.01, hi = jd + 0.01;
        ASSERT_LT(elongation(lo), 0);
        ASSERT_GE(elongation(hi), 0);
        for (int i = 0; i < 40; ++i) (elongation((lo + hi) / 2) < 0 ? lo : hi) = (lo + hi) / 2;
        EXPECT_NEAR(jd, hi, 0.01 / 86400) << year << "-" << month;
      }
    }
  }
  EXPECT_GE(found, 48);
}

// Around the new moon and the first moonrise after it the lunar day changes where a fine
// sampling of the library's Moon says: half a minute before and after each, the day is one
// plus the library's moonrises since the library's last new moon (altitudes every two
// minutes and bisection; new moons by bisection of the elongation), and within the two hours
// about each, the change comes at the library's moment (the new moon to a hundredth of a
// second, the rise to a fifth). Places where the rises are counted (Moscow, the south, the
// tropics) and where they are searched (Murmansk, beyond the polar circle), at lunations of
// three epochs.
TEST(Lunar, AroundTheNewMoonAndTheFirstRiseTheLunarDayIsTheLibrarys) {
  struct Place {
    const char* name;
    EarthPlace place;
  };
  const Place places[] = {{"Moscow", {55, 45, 37, 37}},
                          {"Murmansk", {68, 58, 33, 5}},
                          {"Ushuaia", {-54, -48, -68, -18}},
                          {"Singapore", {1, 17, 103, 51}}};
  struct Day {
    int day, month, year;
  };
  const Day after[] = {{15, 1, 2024}, {20, 6, 2025}, {3, 3, 1950}, {10, 10, 2030}};
  constexpr double kHalfMinute = 0.5 / 1440, kHour = 1.0 / 24, kSecond = 1.0 / 86400;
  auto centuriesOf = [](double jdUt) { return (jdUt + swe_deltat(jdUt) - kJdEpoch) / 36525; };
  int compared = 0;
  for (const Place& p : places) {
    for (const Day& d : after) {
      SCOPED_TRACE(std::string(p.name) + " " + std::to_string(d.day) + "." + std::to_string(d.month) + "." +
                   std::to_string(d.year));
      const double lat = p.place.latitude(), lon = p.place.longitude();
      const double newMoon = testsupport::PreviousNewMoonJd(testsupport::JulianDayUt(d.day, d.month, d.year));
      const double newMoonBefore = testsupport::PreviousNewMoonJd(newMoon - 1);
      const std::vector<double> rises = testsupport::Moonrises(newMoonBefore, newMoon + 12, lat, lon, 2);
      auto wantAt = [&](double jd) {
        const double last = jd >= newMoon ? newMoon : newMoonBefore;
        return 1 + static_cast<int>(std::count_if(rises.begin(), rises.end(), [&](double r) { return r > last && r <= jd; }));
      };
      const auto firstRise = std::find_if(rises.begin(), rises.end(), [&](double r) { return r > newMoon; });
      ASSERT_NE(firstRise, rises.end());
      struct Event {
        double jd;
        LunarDayChange::Kind kind;
        double within;  // days
      };
      for (const Event& e : {Event{newMoon, LunarDayChange::Kind::NewMoon, 0.01 * kSecond},
                             Event{*firstRise, LunarDayChange::Kind::Moonrise, 0.2 * kSecond}}) {
        for (const double jd : {e.jd - kHalfMinute, e.jd + kHalfMinute}) {
          const double T = centuriesOf(jd);
          EXPECT_EQ(LunarDaysBetween(p.place, T, T).first, wantAt(jd)) << (jd < e.jd ? "before " : "after ") << static_cast<int>(e.kind);
          ++compared;
        }
        const double from = centuriesOf(e.jd - kHour), to = centuriesOf(e.jd + kHour);
        const LunarDaysOfStretch got = LunarDaysBetween(p.place, from, to);
        const auto change = std::find_if(got.changes.begin(), got.changes.end(), [&](const LunarDayChange& c) { return c.kind == e.kind; });
        ASSERT_NE(change, got.changes.end()) << static_cast<int>(e.kind);
        EXPECT_NEAR(e.jd - kHour + (change->T - from) * 36525, e.jd, e.within) << static_cast<int>(e.kind);
      }
    }
  }
  EXPECT_EQ(compared, 64);
}

// The Moon's declination through the month before T stays within MoonDeclinationMost(T), which
// follows it closely: the library's declination every three hours through a whole cycle of the
// nodes (18.6 years) at four epochs, the most of each lunation against the bound at its end.
TEST(Lunar, TheMoonsDeclinationKeepsWithinItsMonthsBound) {
  constexpr double kMonthDays = 29.6, kStepDays = 0.125;
  for (const int year : {300, 1600, 1990, 2700}) {
    SCOPED_TRACE(year);
    double loosest = 0;
    const double jd0 = testsupport::JulianDayUt(1, 1, year);
    for (double end = jd0 + kMonthDays; end < jd0 + 18.7 * 365.25; end += kMonthDays) {
      double most = 0;
      for (double jd = end - kMonthDays; jd <= end; jd += kStepDays) {
        double x[6] = {};
        char error[AS_MAXCH] = {};
        swe_calc(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_EQUATORIAL, x, error);
        most = std::max(most, std::fabs(x[1]));
      }
      const double bound = MoonDeclinationMost((end - kJdEpoch) / 36525);
      EXPECT_LT(most, bound) << "lunation ending " << end;
      loosest = std::max(loosest, bound - most);
    }
    EXPECT_LT(loosest, 1.2);
  }
}

// A body that clears the horizon, or dips below it, for a few minutes between two samples
// ten minutes apart still crosses it twice: an altitude that peaks 2" above the horizon
// (up for about three and a half minutes) and one that dips 2" below it, each turning
// between two samples.
TEST(Lunar, ACrossingOfAFewMinutesBetweenSamplesIsFound) {
  constexpr double sample = 10 * kMinute, arcSecond = M_PI / 180 / 3600;
  const double turn = 1234 * sample + 3.7 * kMinute;
  // About the Moon's curvature at a culmination near the horizon: 2" in 1.75 minutes.
  auto peak = [&](double t) { return (2 - 2 * std::pow((t - turn) / (1.75 * kMinute), 2)) * arcSecond; };
  auto dip = [&](double t) { return -peak(t); };
  const std::vector<HorizonCrossing> up = HorizonCrossings(peak, 1230, 1240, sample);
  ASSERT_EQ(up.size(), 2u);
  EXPECT_TRUE(up[0].rising);
  EXPECT_NEAR(up[0].T, turn - 1.75 * kMinute, 1e-3 * kMinute);
  EXPECT_FALSE(up[1].rising);
  EXPECT_NEAR(up[1].T, turn + 1.75 * kMinute, 1e-3 * kMinute);
  const std::vector<HorizonCrossing> down = HorizonCrossings(dip, 1230, 1240, sample);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_FALSE(down[0].rising);
  EXPECT_TRUE(down[1].rising);
  EXPECT_NEAR(down[1].T, turn + 1.75 * kMinute, 1e-3 * kMinute);
  // Short of the horizon nothing crosses.
  EXPECT_TRUE(HorizonCrossings([&](double t) { return peak(t) - 3 * arcSecond; }, 1230, 1240, sample).empty());
}

TEST(Lunar, MoonriseIsTheMoonOnTheEasternHorizon) {
  for (int day : {3, 10, 17, 24}) {
    double T = JulianCenturiesET(day, 3, 2024, 6, 0, 0);
    int offset = MoonriseOffset(kMoscow, T);
    ASSERT_GE(offset, 0);
    EXPECT_LT(offset, 1500);  // within a lunar day
    double rise = T + offset * kMinute;
    ChartObliquity ob(rise);
    double oa = PlacidusCuspAscension(ob, 1, kMoscow, EphemerisLongitude(body::Moon, rise), EphemerisLatitude(body::Moon, rise));
    double ascendant = ArmcOfCenturies(kMoscow, rise) + 90;
    EXPECT_LT(AngularDistance(oa - ascendant), 0.5) << day;  // two minutes of rotation
  }
}

TEST(Lunar, MoonriseWithinFourDegreesIsNotRefined) {
  double T = JulianCenturiesET(10, 3, 2024, 6, 0, 0);
  int offset = MoonriseOffset(kMoscow, T);
  double soon = T + (offset - 10) * kMinute;
  int near = MoonriseOffset(kMoscow, soon);
  EXPECT_GE(near, 8);
  EXPECT_LE(near, 12);
}

TEST(Lunar, PreviousNewMoon) {
  double T = JulianCenturiesET(20, 1, 2024, 0, 0, 0);
  double newMoon = PreviousNewMoon(T);
  // 2024-01-11 about 11:57 UT.
  EXPECT_NEAR(newMoon, JulianCenturiesET(11, 1, 2024, 11, 57, 0), 30 * kMinute);
  EXPECT_LT(AngularDistance(EphemerisLongitude(body::Moon, newMoon) - EphemerisLongitude(body::Sun, newMoon)), 0.01);
  EXPECT_NEAR(PreviousNewMoon(newMoon + 60 * kMinute), newMoon, kMinute);
  double before = PreviousNewMoon(newMoon - 60 * kMinute);
  EXPECT_NEAR((newMoon - before) * 36525.0, 29.5, 0.4);
}

TEST(Lunar, LunarDayCountsMoonrisesSinceTheNewMoon) {
  // Just after the new moon of 2024-01-11 11:57 UT and before the next moonrise: day 1.
  EXPECT_EQ(LunarDayNumber(11, 1, 2024, 12, 30, kMoscow), 1);
  double T = JulianCenturiesET(11, 1, 2024, 12, 30, 0);
  int rise = MoonriseOffset(kMoscow, T);
  ASSERT_GT(rise, 10);
  EXPECT_EQ(LunarDayNumber(11, 1, 2024, 12, 30 + rise - 5, kMoscow), 1);
  EXPECT_EQ(LunarDayNumber(11, 1, 2024, 12, 30 + rise + 5, kMoscow), 2);
  // Two weeks on, near the full moon.
  int day = LunarDayNumber(25, 1, 2024, 12, 0, kMoscow);
  EXPECT_GE(day, 14);
  EXPECT_LE(day, 16);
}

}  // namespace
}  // namespace vm
