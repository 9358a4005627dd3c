#include "core/calendar.h"

#include "core/timebase.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vm {
namespace {

// Julian Day Number of a proleptic Gregorian date by the integer formula of Fliegel and
// Van Flandern (1968); C++ division truncates toward zero as the formula expects. Valid
// from 4801 BC on.
long long julianDayNumber(int day, int month, int year) {
  const long long d = day, m = month, y = year;
  const long long a = (m - 14) / 12;
  return (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
         (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
}

// 0 Sunday: JDN 0 (24 November 4714 BC of the proleptic Gregorian calendar) was a Monday.
int weekdayOfJdn(long long jdn) { return static_cast<int>(((jdn + 1) % 7 + 7) % 7); }

constexpr long long kJdnOfDayZero = 2415020;  // 31 December 1899

TEST(Calendar, WeekdaysOfDatesFarApartAgreeWithTheJulianDayNumber) {
  struct Case {
    int day, month, year;
    long long jdn;  // as the ephemeris library's swe_julday and swe_day_of_week give them
    int weekday;    // 0 Sunday
  };
  const Case cases[] = {
      {24, 11, -4713, 0, 1},       // the start of the Julian Day count, a Monday
      {1, 1, -1000, 1355818, 3},   // far past
      {31, 12, 0, 1721425, 0},     // the last day of year 0 (1 BC)
      {1, 1, 1, 1721426, 1},       // the first day of the era
      {4, 10, 1582, 2299150, 1},   // before the reform, on the proleptic Gregorian count
      {15, 10, 1582, 2299161, 5},  // the first day of the reform
      {31, 12, 1899, 2415020, 0},  // day 0 of T
      {1, 1, 1900, 2415021, 1},
      {28, 2, 1900, 2415079, 3},  // 1900 has no 29 February
      {1, 3, 1900, 2415080, 4},
      {1, 1, 2000, 2451545, 6},  // J2000.0
      {29, 2, 2000, 2451604, 2},
      {31, 12, 2000, 2451910, 0},
      {1, 1, 2001, 2451911, 1},
      {1, 3, 2100, 2488129, 1},  // 2100 has no 29 February
      {31, 12, 3000, 2817152, 3},
      {1, 1, 3001, 2817153, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." + std::to_string(c.year));
    ASSERT_EQ(julianDayNumber(c.day, c.month, c.year), c.jdn);
    EXPECT_EQ(weekdayOfJdn(c.jdn), c.weekday);
    EXPECT_EQ(WeekdayOfDate(c.day, c.month, c.year), c.weekday);
    EXPECT_EQ(DayNumberOfDate(c.day, c.month, c.year), c.jdn - kJdnOfDayZero);
    EXPECT_EQ(WeekdayOfDayNumber(c.jdn - kJdnOfDayZero), c.weekday);
  }
}

TEST(Calendar, EveryDayFromTheFarPastToYear3100) {
  for (int year = -1000; year <= 3100; ++year)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= DaysInMonth(month, year); ++day) {
        const long long jdn = julianDayNumber(day, month, year);
        ASSERT_EQ(WeekdayOfDate(day, month, year), weekdayOfJdn(jdn)) << day << "." << month << "." << year;
        ASSERT_EQ(DayNumberOfDate(day, month, year), jdn - kJdnOfDayZero) << day << "." << month << "." << year;
      }
  // A day number far on either side of day 0.
  for (long long n : {-3000000LL, -2415021LL, -1LL, 1LL, 7LL, 100000000LL})
    EXPECT_EQ(WeekdayOfDayNumber(n), weekdayOfJdn(n + kJdnOfDayZero)) << n;
}

// The forecasts once took the weekday from T of the day at 12:00 or 20:00, rounded to whole
// days, which holds ΔT. That is the civil day for every year the date fields accept
// (0..3000); the day count of T must round to the calendar's day there.
TEST(Calendar, TheDayOfTMatchesTheCalendarForEveryYearOfTheDateFields) {
  for (int year = 0; year <= 3000; ++year)
    for (int month = 1; month <= 12; ++month) {
      const long long day = DayNumberOfDate(1, month, year);
      EXPECT_EQ(std::llround(JulianCenturiesET(1, month, year, 20, 0, 0) * 36525), day) << month << "." << year;
      EXPECT_EQ(std::llround(JulianCenturiesET(1, month, year, 12, 0, 0) * 36525), day) << month << "." << year;
    }
}

TEST(Calendar, MonthsOutsideTheYearCarryAndDaysCountOn) {
  EXPECT_EQ(WeekdayOfDate(1, 13, 2025), WeekdayOfDate(1, 1, 2026));
  EXPECT_EQ(WeekdayOfDate(31, 0, 2015), WeekdayOfDate(31, 12, 2014));
  EXPECT_EQ(WeekdayOfDate(32, 1, 2024), WeekdayOfDate(1, 2, 2024));
  EXPECT_EQ(DayNumberOfDate(0, 3, 2024), DayNumberOfDate(29, 2, 2024));
  EXPECT_EQ(SecondsSince1900(1, 1, 1900, 0, 0, 0), 86400);
  EXPECT_EQ(SecondsSince1900(32, 12, 1899, 1, 2, 3), 86400 + 3723);
}

TEST(Calendar, WeekdaysAndRuleDays) {
  EXPECT_EQ(WeekdayOfDate(31, 12, 1899), 0);
  EXPECT_EQ(WeekdayOfDate(1, 1, 1), 1);
  EXPECT_EQ(WeekdayOfDate(18, 11, 1883), 0);
  EXPECT_EQ(NthWeekdayOfMonth(5, 7, 2, 2015), 29);
  EXPECT_EQ(NthWeekdayOfMonth(1, 0, 2, 2015), 1);
  EXPECT_EQ(LastWeekdayOfMonth(7, 3, 1985), 31);
  EXPECT_EQ(LastWeekdayOfMonth(0, 10, 1985), 27);
  EXPECT_EQ(LastWeekdayOfMonth(7, 0, 2015), 28);  // December 2014
  EXPECT_EQ(DaysInMonth(0, 2015), 31);
  EXPECT_EQ(TimeKey(5, 3, 988, 7, 8, 9), "09880305070809");
}

}  // namespace
}  // namespace vm
