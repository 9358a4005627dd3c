#pragma once
// The lunar-day line of a local day beyond the polar circles, where the Moon may rise twice
// in a day or not for days: the lunar day at midnight, then every moonrise and the new moon
// of the day with its time on the shown clock, in the month page's form and in the
// calendar's. Both read the same moments, so the page and the calendars agree.
#include "core/earthplace.h"
#include "forecast/month/regioncorrection.h"

#include <string>
#include <vector>

namespace vm {

struct PolarLunarDayLine {
  std::vector<int> days;          // the lunar day at midnight, then the one each change begins
  std::vector<int> clockMinutes;  // the minute of the shown clock of each change, 0..1439
};

// The lunar days of a local day (midnight to midnight of the region's clock).
PolarLunarDayLine PolarLunarDaysOfDate(int day, int month, int year, const EarthPlace& place,
                                       const RegionCorrection& region);

// The month page's line: "G16-й лунный день", "G16/17 лунные дни (1:05)",
// "G16/17/1 л.д. (1:05,23:01)".
std::string PolarLunarDayPageLine(const PolarLunarDayLine& line);
// The calendars' text: "16-й лунный день", "16-17 лунные дни (1:05)",
// "16-17-1 лунные дни (1:05, 23:01)".
std::string PolarLunarDayCalendarText(const PolarLunarDayLine& line);

}  // namespace vm
