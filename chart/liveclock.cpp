/*
 * Freezes a local clock moment into display lines and the universal time behind them, with the
 * weekday left empty for an impossible date.
 */
#include "chart/liveclock.h"

#include "chartdata/currentchart.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/timebase.h"
#include "core/words.h"

namespace vm {

namespace {

std::string dateText(const LocalMoment& t) {
  return ZeroPadded(t.day, 2) + '.' + ZeroPadded(t.month, 2) + '.' + std::to_string(t.year) + ' ';
}

std::string timeText(const LocalMoment& t) {
  return ZeroPadded(t.hour, 2) + ':' + ZeroPadded(t.minute, 2) + ':' + ZeroPadded(t.second, 2);
}

}  // namespace

std::string WeekdayName(int day, int month, int year) {
  std::string name;
  if (IsValidDayOfMonth(day, month, year)) WeekdayFullName(WeekdayOfDate(day, month, year), name);
  return name;
}

PausedClock PausedClockAt(const LocalMoment& local, int zoneOffsetSeconds) {
  const int offset = zoneOffsetSeconds == kOffsetNotGiven ? 0 : zoneOffsetSeconds;
  PausedClock p;
  p.universal = local;
  LocalMoment& u = p.universal;
  // Quotient and remainder both keep the offset's sign, so one subtraction serves east and west:
  // 19800 takes off 5 h 30 min, while -12600 gives -3 and -30 and so adds 3 h 30 min.
  u.hour -= offset / 3600;
  u.minute -= (offset % 3600) / 60;
  NormalizeDateMinute(u.day, u.month, u.year, u.hour, u.minute);
  p.infoPanelLines = {WeekdayName(local.day, local.month, local.year), dateText(local),
                      timeText(local), dateText(u), timeText(u)};
  return p;
}

}  // namespace vm
