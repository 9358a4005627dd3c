#include "forecast/month/monthscan.h"

#include <cmath>
#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/utf8text.h"

namespace vm {
namespace {

constexpr double kMinuteT = 1.0 / 1440.0 / 36525.0;

const RegionCorrection kGmt = [](int, int, int, int, int) { return 0; };
// Moscow time all year: clock + (-180) minutes is universal time.
const RegionCorrection kMoscow = [](int, int, int, int, int) { return -180; };

// A body moving linearly: `at` degrees at the moment `origin`, `perHour` degrees an hour.
LongitudeAt linear(double origin, double at, double perHour) {
  return [=](double T) { return Norm360(at + (T - origin) / kMinuteT / 60.0 * perHour); };
}
LongitudeAt fixed(double at) {
  return [=](double) { return at; };
}

TEST(MonthScanCrossing, FindsEachAngleOnlyWhenCrossedWithinTheWindow) {
  struct Case {
    double d0, d1, angle;
    bool found;
    double estimate;
  } cases[] = {
      {-1, 2, 0, true, 520},        // conjunction a third of the way through 26 hours
      {1, 2, 0, false, 0},          // still ahead
      {-170, 175, 0, false, 0},     // sign change through the opposition side is no conjunction
      {179, -178, 180, true, 520},  // opposition through the +-180 jump
      {-1, 2, 180, false, 0},       // conjunction is no opposition
      {58, 61, 60, true, 1040},     // sextile approached from inside
      {-62, -59, 60, true, 1040},   // sextile on the other side, separating
      {88, 89, 90, false, 0},
      {121, 119, 120, true, 780},
  };
  for (const Case& c : cases) {
    const auto got = FindCrossing({c.d0, c.d1}, c.angle);
    ASSERT_EQ(got.has_value(), c.found) << c.d0 << " " << c.d1 << " " << c.angle;
    if (got) {
      EXPECT_NEAR(got->estimate, c.estimate, 1e-9) << c.d0 << " " << c.d1;
    }
  }
}

// B passes A at 04:00 of the shown clock of 10 March 2025 (local 23:00 + 300 minutes).
TEST(MonthScanCrossing, RefinedMinuteIsOnTheShownClock) {
  for (const RegionCorrection* region : {&kGmt, &kMoscow}) {
    const ScanDayWindow w = MakeScanDayWindow(10, 3, 2025, *region);
    const LongitudeAt a = fixed(100);
    const LongitudeAt b = linear(w.t0, 95, 1);
    const auto crossing = FindCrossing({Norm180(b(w.t0) - a(w.t0)), Norm180(b(w.t1) - a(w.t1))}, 0);
    ASSERT_TRUE(crossing);
    const auto minute = RefineEventMinute(*crossing, a, b, w, *region);
    ASSERT_TRUE(minute);
    EXPECT_EQ(*minute, 240);
  }
}

TEST(MonthScanCrossing, SquareOfAFastBodyRefinesToItsMinute) {
  const ScanDayWindow w = MakeScanDayWindow(10, 3, 2025, kGmt);
  const LongitudeAt a = fixed(10);
  const LongitudeAt b = linear(w.t0, 10 + 85, 0.5);  // reaches 90 degrees after 600 minutes
  const auto crossing = FindCrossing({Norm180(b(w.t0) - a(w.t0)), Norm180(b(w.t1) - a(w.t1))}, 90);
  ASSERT_TRUE(crossing);
  EXPECT_EQ(RefineEventMinute(*crossing, a, b, w, kGmt), 540);
}

// Exact at 23:59:40: minute 1440 is dropped from its day; the next day lists it at 00:00.
TEST(MonthScanCrossing, CrossingAtTheEndOfTheDayMovesToTheNextDay) {
  const ScanDayWindow w = MakeScanDayWindow(10, 3, 2025, kGmt);
  const double exact = w.t0 + (1500 - 1.0 / 3.0) * kMinuteT;
  const LongitudeAt a = fixed(200);
  const LongitudeAt b = linear(exact, 200, 0.5);
  auto scan = [&](const ScanDayWindow& day) {
    const auto c = FindCrossing({Norm180(b(day.t0) - a(day.t0)), Norm180(b(day.t1) - a(day.t1))}, 0);
    return c ? RefineEventMinute(*c, a, b, day, kGmt) : std::nullopt;
  };
  EXPECT_FALSE(scan(w)) << *scan(w);
  EXPECT_EQ(scan(MakeScanDayWindow(11, 3, 2025, kGmt)), 0);
}

TEST(MonthScanWindow, GmtDayRunsFrom23HoursOfTheEveBy26Hours) {
  const ScanDayWindow w = MakeScanDayWindow(1, 1, 2025, kGmt);
  EXPECT_NEAR(w.t0, JulianCenturiesET(31, 12, 2024, 23, 0, 0), 1e-12);
  EXPECT_NEAR((w.t1 - w.t0) / kMinuteT, 26 * 60, 1e-6);
}

// The Moscow clock of 1982 and 1997, written out by hand: summer time (+4 hours) from
// 1.04.1982 0:00 to 1.10.1982 0:00 (the clock moved at midnight), and from 30.03.1997 2:00 to
// 26.10.1997 3:00; a skipped clock time reads as summer time, a repeated one as summer time.
int moscowOffsetMinutes(int day, int month, int year, int hour, int minute) {
  int second = 0;
  NormalizeDateTime(day, month, year, hour, minute, second);
  const long long key = ((year * 100LL + month) * 100 + day) * 10000 + hour * 100 + minute;
  const bool summer = year == 1982 ? key >= 198204010000LL && key < 198210010000LL
                                   : year == 1997 && key >= 199703300200LL && key < 199710260300LL;
  return summer ? 240 : 180;
}
const RegionCorrection kMoscowHistoric = [](int d, int m, int y, int h, int mi) {
  return -moscowOffsetMinutes(d, m, y, h, mi);
};

// A day's window runs from 23:00 of the evening before to 1:00 of the next day on the clock,
// each with the clock's offset then: 25 hours on a spring change, 27 on an autumn one.
TEST(MonthScanWindow, RunsFromTheEveningBeforeToTheNextMorningOnTheClock) {
  const struct {
    int day, month, year;
    double startHoursUt;  // 23:00 of the evening before, hours of universal time from the day's 0:00 UT
    double hours;
  } cases[] = {
      {15, 6, 1997, -5, 26},  // summer time all through
      {30, 3, 1997, -4, 25},  // 23:00 MSK = 20:00 UT; 31.03 1:00 MSD = 30.03 21:00 UT
      {26, 10, 1997, -5, 27}, // 23:00 MSD = 19:00 UT; 27.10 1:00 MSK = 26.10 22:00 UT
      {1, 4, 1982, -4, 25},   // 31.03 23:00 MSK = 20:00 UT; 2.04 1:00 MSD = 1.04 21:00 UT
      {30, 9, 1982, -5, 27},  // 29.09 23:00 MSD = 19:00 UT; 1.10 1:00 MSK = 30.09 22:00 UT
  };
  for (const auto& c : cases) {
    const ScanDayWindow w = MakeScanDayWindow(c.day, c.month, c.year, kMoscowHistoric);
    const double dayStartUt = JulianCenturiesET(c.day, c.month, c.year, 0, 0, 0);
    EXPECT_NEAR((w.t0 - dayStartUt) / kMinuteT, c.startHoursUt * 60, 1e-3) << c.day << "." << c.month << "." << c.year;
    EXPECT_NEAR((w.t1 - w.t0) / kMinuteT, c.hours * 60, 1e-3) << c.day << "." << c.month << "." << c.year;
  }
}

TEST(MonthScanOrbit, PerigeeIsOppositeTheApogee) {
  const double T = JulianCenturiesET(15, 6, 2025, 0, 0, 0);
  const double apogee = OsculatingApogee(T);
  EXPECT_GE(apogee, 0);
  EXPECT_LT(apogee, 360);
  EXPECT_NEAR(AngularDistance(OsculatingPerigee(T) - apogee), 180, 1e-9);
}

// The Moon of one day, 12 degrees a day from `start` at local 00:00 (GMT).
struct VoidDay {
  double start;
  VoidMoonAt answers;
  std::string text() const {
    VoidDayContext cx;
    cx.region = kGmt;
    const double t0 = JulianCenturiesET(10, 3, 2025, 0, 0, 0);
    cx.moon = linear(t0, start, 0.5);
    cx.voidMoon = answers;
    cx.planet = [](BodyIndex, double) { return 0.0; };
    return Utf8FromCp1251(VoidOfCourseDayText(10, 3, 2025, cx)).utf8();
  }
};

double t1Of10March() { return JulianCenturiesET(11, 3, 2025, 0, 0, 0); }
VoidMoonAnswer voidSince(int m) { return {VoidMoonAnswer::State::VoidSince, m}; }

TEST(MonthScanVoidMoon, MoonStayingInItsSignVoidFor400MinutesAtTheEnd) {
  const VoidDay day{5, [](double T) {
                      return std::fabs(T - t1Of10March()) < kMinuteT ? voidSince(400) : VoidMoonAnswer{};
                    }};
  EXPECT_EQ(day.text(), "1040_  б/к  17:20 – 24:00");
}

// On 26.10.1997 the Moscow clock goes back at 3:00 and the day lasts 25 hours, to 21:00
// universal time: the Moon's last aspect at 20:30 UT (23:30 on the clock) starts a period
// that the day still shows.
TEST(MonthScanVoidMoon, TheLongDayOfAnAutumnChangeKeepsItsLastHour) {
  const double aspect = JulianCenturiesET(26, 10, 1997, 20, 30, 0);
  VoidDayContext cx;
  cx.region = kMoscowHistoric;
  cx.moon = linear(aspect, 20, 0.5);  // in its sign all day
  cx.voidMoon = [aspect](double T) {
    return T < aspect ? VoidMoonAnswer{} : voidSince(static_cast<int>(std::lround((T - aspect) / kMinuteT)));
  };
  cx.planet = [](BodyIndex, double) { return 0.0; };
  EXPECT_EQ(Utf8FromCp1251(VoidOfCourseDayText(26, 10, 1997, cx)).utf8(), "1410_  б/к  23:30 – 24:00");
}

TEST(MonthScanVoidMoon, WholeDayVoidAndNeverVoid) {
  EXPECT_EQ((VoidDay{5, [](double) { return VoidMoonAnswer{VoidMoonAnswer::State::VoidNoAspect, 0}; }}.text()),
            "0000_  б/к  00:00 – 24:00");
  EXPECT_EQ((VoidDay{5, [](double) { return VoidMoonAnswer{}; }}.text()), "");
}

// The Moon enters the next sign at 20:00 (from 20 degrees at 00:00, 12 a day), void since
// its last aspect at 15:00.
TEST(MonthScanVoidMoon, IngressDayKeepsItsFirstSegment) {
  auto answers = [](int endMinutes) {
    return [endMinutes](double T) {
      if (std::fabs(T - t1Of10March()) < kMinuteT) return voidSince(endMinutes);
      const double ingress = JulianCenturiesET(10, 3, 2025, 20, 0, 0);
      const double aspect = JulianCenturiesET(10, 3, 2025, 15, 0, 0);
      if (T < ingress) return voidSince(static_cast<int>(std::lround((T - aspect) / kMinuteT)));
      return VoidMoonAnswer{};
    };
  };
  EXPECT_EQ((VoidDay{20, answers(100)}.text()),
            "0900_  б/к  15:00 – 20:00\r\n1340_  б/к  22:20 – 24:00");
  // A second period that would start at 24:00 is left out, the first one stays.
  EXPECT_EQ((VoidDay{20, answers(0)}.text()), "0900_  б/к  15:00 – 20:00");
}

TEST(MonthScanLunarDay, NamesALunarDayNumber) {
  LunarDayContext cx;
  cx.region = kMoscow;
  cx.coordinates.latDeg = 55;
  cx.coordinates.latMin = 45;
  cx.coordinates.lonDeg = 37;
  cx.coordinates.lonMin = 37;
  for (int day = 1; day <= 28; ++day) {
    const std::string text = Utf8FromCp1251(LunarDayText(day, 2, 2025, cx)).utf8();
    const int first = std::atoi(text.c_str());
    EXPECT_GE(first, 1) << text;
    EXPECT_LE(first, 30) << text;
    EXPECT_TRUE(text.find("-й лунный день") != std::string::npos ||
                text.find(" лунные дни (") != std::string::npos)
        << text;
  }
}

}  // namespace
}  // namespace vm
