/*
 * Turns the lunar days of one local date into two printed forms. LunarDaysOfDate fixes the two
 * local midnights, gets the changes between them and puts each on the shown clock. The two text
 * functions then only format the result, so they depend on the list of days being one entry longer
 * than the list of times.
 */
#include "forecast/month/lunardayline.h"

#include "core/cp1251.h"
#include "core/lunar.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

// One minute in Julian centuries, the unit of the moments compared below.
constexpr double kMinuteT = 1.0 / 1440.0 / 36525.0;

// "h:mm", the hour without a leading zero.
std::string clockText(int minute) {
  return std::to_string(minute / 60) + ":" + TwoDigitText(minute % 60);
}

std::string joined(const std::vector<std::string>& parts, const std::string& between) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
  return out;
}

std::vector<std::string> dayTexts(const LunarDayLine& line) {
  std::vector<std::string> out;
  for (int d : line.days) out.push_back(std::to_string(d));
  return out;
}

std::vector<std::string> timeTexts(const LunarDayLine& line) {
  std::vector<std::string> out;
  for (int m : line.clockMinutes) out.push_back(clockText(m));
  return out;
}

}  // namespace

LunarDayLine LunarDaysOfDate(int day, int month, int year, const EarthPlace& place,
                                       const RegionCorrection& region) {
  // The day from its 0:00 to the next day's 0:00, each as the clock first shows it.
  const int c0 = FirstShownCorrection(region, day, month, year, 0, 0);
  int nd = day + 1, nm = month, ny = year, nh = 0, nmin = 0;
  NormalizeDateMinute(nd, nm, ny, nh, nmin);
  const double from = JulianCenturiesET(day, month, year, 0, c0, 0);
  // The end takes its own clock correction, so a date on which the clock changes is not assumed to
  // last 24 hours.
  const double to = JulianCenturiesET(nd, nm, ny, 0, FirstShownCorrection(region, nd, nm, ny, 0, 0), 0);
  const LunarDaysOfStretch stretch = LunarDaysBetween(place, from, to);
  LunarDayLine line;
  line.days.push_back(stretch.first);
  for (const LunarDayChange& change : stretch.changes) {
    // A new moon restarts the count and any other change adds one: 16, a moonrise, then a new moon
    // give 16, 17, 1.
    line.days.push_back(change.kind == LunarDayChange::Kind::NewMoon ? 1 : line.days.back() + 1);
    // Minutes after midnight, on the clock in force at that moment of the day.
    const int x = static_cast<int>(std::floor((change.T - from) / kMinuteT));
    // The correction is what is added to clock time, so the one at midnight is undone with the one
    // in force at x. With c0 = -180 and -240 at x = 300 the clock shows 360, that is 6:00.
    const int shown = x + c0 - region(day, month, year, x / 60, x % 60);
    // Keeps the result within 0:00 to 23:59 of this date, even when a clock change or rounding
    // carries it past midnight.
    line.clockMinutes.push_back(std::clamp(shown, 0, 1439));
  }
  return line;
}

std::string LunarDayPageLine(const LunarDayLine& line) {
  const std::vector<std::string> days = dayTexts(line), times = timeTexts(line);
  if (times.empty()) return "G" + days[0] + Ru("-й лунный день");
  if (times.size() == 1) return "G" + joined(days, "/") + Ru(" лунные дни (") + times[0] + ")";
  return "G" + joined(days, "/") + Ru(" л.д. (") + joined(times, ",") + ")";
}

std::string LunarDayCalendarText(const LunarDayLine& line) {
  const std::vector<std::string> days = dayTexts(line), times = timeTexts(line);
  if (times.empty()) return days[0] + Ru("-й лунный день");
  return joined(days, "-") + Ru(" лунные дни (") + joined(times, ", ") + ")";
}

}  // namespace vm
