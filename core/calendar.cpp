/*
 * Each calendar date becomes a day through civilDay, and the day count, the weekday of a date and
 * the seconds rest on that conversion. The month rules find one known weekday and step from it
 * with mod7. The time keys do no calendar arithmetic: they join the fields as given.
 */
#include "core/calendar.h"

#include "core/fields.h"
#include "core/timebase.h"

#include <chrono>
#include <ctime>

namespace vm {
namespace {

namespace ch = std::chrono;

// 31 December 1899, day 0 of the day count.
constexpr ch::sys_days kDayZero = ch::year{1899} / ch::December / 31;

ch::sys_days civilDay(int day, int month, int year) {
  // Months are counted on from January of the year, so 0 and 13 carry into the year.
  const ch::year_month ym = ch::year{year} / ch::January + ch::months{month - 1};
  // The day is added after the conversion to whole days, so day 0 of March gives the last of
  // February.
  return ch::sys_days{ym / 1} + ch::days{day - 1};
}

// The remainder in C++ takes the sign of x; adding 7 and reducing again turns -1 into 6.
int mod7(long long x) { return static_cast<int>(((x % 7) + 7) % 7); }

}  // namespace

long long DayNumberOfDate(int day, int month, int year) {
  return (civilDay(day, month, year) - kDayZero).count();
}

int WeekdayOfDayNumber(long long dayNumber) {
  // Reduced first, since only the place in the week matters and a huge number could overflow the
  // day type. Day -1 becomes 6, a Saturday.
  return static_cast<int>(
      ch::weekday{kDayZero + ch::days{mod7(dayNumber)}}.c_encoding());
}

int WeekdayOfDate(int day, int month, int year) {
  return static_cast<int>(ch::weekday{civilDay(day, month, year)}.c_encoding());
}

int NthWeekdayOfMonth(int n, int weekday, int month, int year) {
  int w1 = WeekdayOfDate(1, month, year);
  // With the 1st a Wednesday (3), the second Sunday is 1 + 4 + 7 = 12.
  return 1 + mod7(mod7(weekday) - w1) + 7 * (n - 1);
}

int LastWeekdayOfMonth(int weekday, int month, int year) {
  // A month outside 1..12 counts 31 days here, as DaysInMonth gives it.
  const int c = DaysInMonth(month, year);
  int wc = WeekdayOfDate(c, month, year);
  // Steps back from the last day: if the 31st is a Tuesday (2), the last Sunday is 31 - 2 = 29.
  return c - mod7(wc - mod7(weekday));
}

std::string TimeKey(int day, int month, int year, int hour, int minute, int second) {
  return ZeroPadded(year, 4) + ZeroPadded(month, 2) + ZeroPadded(day, 2) + ZeroPadded(hour, 2) +
         ZeroPadded(minute, 2) + ZeroPadded(second, 2);
}

std::string CurrentUtcTimeKey() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return TimeKey(utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                 utc.tm_sec);
}

long long SecondsSince1900(int day, int month, int year, int hour, int minute, int second) {
  return DayNumberOfDate(day, month, year) * 86400LL + hour * 3600LL + minute * 60LL + second;
}

}  // namespace vm
