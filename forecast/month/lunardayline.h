#pragma once
// The lunar-day line of a local day: the lunar day at midnight, then every moonrise (near
// the polar circles the Moon may rise twice in a day or not for days) and the new moon of
// the day with its time on the shown clock, in the month page's form and in the calendar's.
// Both read the same moments as the chart's lunar day, so the page, the calendars and the
// chart agree.
#include "core/earthplace.h"
#include "forecast/month/regioncorrection.h"

#include <string>
#include <vector>

namespace vm {

struct LunarDayLine {
  std::vector<int> days;          // the lunar day at midnight, then the one each change begins
  std::vector<int> clockMinutes;  // the minute of the shown clock of each change, 0..1439
};

// The lunar days of a local day (midnight to midnight of the region's clock).
LunarDayLine LunarDaysOfDate(int day, int month, int year, const EarthPlace& place,
                                       const RegionCorrection& region);

// The month page's line: "G16-й лунный день", "G16/17 лунные дни (1:05)",
// "G16/17/1 л.д. (1:05,23:01)".
std::string LunarDayPageLine(const LunarDayLine& line);
// The calendars' text: "16-й лунный день", "16-17 лунные дни (1:05)",
// "16-17-1 лунные дни (1:05, 23:01)".
std::string LunarDayCalendarText(const LunarDayLine& line);

}  // namespace vm
