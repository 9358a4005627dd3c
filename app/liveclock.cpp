/*
 * Turns a local moment and its zone offset into the universal moment and the five info panel lines
 * shown while the clock is paused.
 */
#include "app/liveclock.h"

#include "chartdata/currentchart.h"
#include "core/calendar.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/timebase.h"
#include "core/words.h"

namespace vm {

namespace {

std::string dateText(const LocalMoment& t) {
  return zeroPad(t.day, 2) + '.' + zeroPad(t.month, 2) + '.' + std::to_string(t.year) + ' ';
}

std::string timeText(const LocalMoment& t) {
  return zeroPad(t.hour, 2) + ':' + zeroPad(t.minute, 2) + ':' + zeroPad(t.second, 2);
}

}  // namespace

std::string weekdayName(int day, int month, int year) {
  std::string name;
  // An impossible date, such as day 31 of month 2, gives an empty name.
  if (IsValidDayOfMonth(day, month, year)) WeekdayFullName(WeekdayOfDate(day, month, year), name);
  return name;
}

PausedClock pausedClock(const LocalMoment& local, int zoneOffsetSeconds) {
  const int offset = zoneOffsetSeconds == kOffsetNotGiven ? 0 : zoneOffsetSeconds;
  PausedClock p;
  p.universal = local;
  LocalMoment& u = p.universal;
  // Both parts carry the offset's sign. With 19800 seconds, local 03:10 becomes hour -2, minute
  // -20, which normalising turns into 21:40 of the day before.
  u.hour -= offset / 3600;
  u.minute -= (offset % 3600) / 60;
  NormalizeDateMinute(u.day, u.month, u.year, u.hour, u.minute);
  p.infoPanelLines = {weekdayName(local.day, local.month, local.year), dateText(local),
                      timeText(local), dateText(u), timeText(u)};
  return p;
}

}  // namespace vm
