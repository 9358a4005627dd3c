#include "chartdata/calendar.h"

#include "core/fields.h"
#include "core/timebase.h"

#include <cmath>
#include <ctime>

namespace vm {
namespace {

void carryMonth(int& month, int& year) {
  while (month < 1) { month += 12; --year; }
  while (month > 12) { month -= 12; ++year; }
}

// Whole days from 31 December 1899 to the date.
long long dayNumber(int day, int month, int year) {
  carryMonth(month, year);
  return std::llround(DaysSince1900(day, month, year, 12, 0, 0));
}

int mod7(long long x) { return static_cast<int>(((x % 7) + 7) % 7); }

}  // namespace

int WeekdayOfDate(int day, int month, int year) { return mod7(dayNumber(day, month, year)); }

int NthWeekdayOfMonth(int n, int weekday, int month, int year) {
  int w1 = WeekdayOfDate(1, month, year);
  return 1 + mod7(mod7(weekday) - w1) + 7 * (n - 1);
}

int LastWeekdayOfMonth(int weekday, int month, int year) {
  int c = DaysInMonth(month, year);
  int wc = WeekdayOfDate(c, month, year);
  return c - mod7(wc - mod7(weekday));
}

std::string TimeKey(int day, int month, int year, int hour, int minute, int second) {
  return zeroPad(year, 4) + zeroPad(month, 2) + zeroPad(day, 2) + zeroPad(hour, 2) +
         zeroPad(minute, 2) + zeroPad(second, 2);
}

std::string CurrentUtcTimeKey() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return TimeKey(utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                 utc.tm_sec);
}

long long SecondsSince1900(int day, int month, int year, int hour, int minute, int second) {
  return dayNumber(day, month, year) * 86400LL + hour * 3600LL + minute * 60LL + second;
}

}  // namespace vm
