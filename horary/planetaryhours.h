#pragma once
// Planetary hours: from each sunrise twelve day hours to sunset and twelve night hours to the
// next sunrise, ruled in turn by the seven classical planets in the Chaldean order, the first
// hour of a day by the ruler of its weekday. The page hours.htm shows them for 1 to 7 days.
#include "core/civildatetime.h"
#include "core/earthplace.h"
#include "core/sunrise.h"
#include "chartdata/atlas.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vm::horary {

// The planets of the hour cycle, in the cycle's order (Saturn is position 1).
enum class HourPlanet {
  Saturn,   // rules Saturday, "sat"
  Jupiter,  // rules Thursday, "jup"
  Mars,     // rules Tuesday, "mar"
  Sun,      // rules Sunday, "sun"
  Venus,    // rules Friday, "ven"
  Mercury,  // rules Wednesday, "mer"
  Moon,     // rules Monday, "lun"
};

// The picture code ("sun" ...) and the page's background colour ("fdeacf" ...) of a planet.
const char* HourPlanetCode(HourPlanet p);
const char* HourPlanetColour(HourPlanet p);
// The ruler of a weekday (0 Sunday .. 6 Saturday).
HourPlanet WeekdayRuler(int weekday);
// The ruler of hour k (1..24, 13..24 the night hours) of a day of the given weekday.
HourPlanet HourRuler(int weekday, int k);

// A civil moment of the table (universal or local time).
struct HourStart {
  CivilDateTime moment;
  bool known = true;  // false where the hour has no sunrise or sunset to start from
};

// One column of the table.
struct PlanetaryDay {
  int day = 1, month = 1, year = 2000;
  int weekday = 0;  // 0 Sunday .. 6 Saturday
  SunPath path = SunPath::RisesAndSets;
  std::array<HourStart, 24> starts;  // hours 1..12 from sunrise, 13..24 from sunset (to the
                                     // next sunrise: unknown when the next date has none)
};

// What the menu command prepares on each opening of the window.
struct PlanetaryHoursOpening {
  int day = 1, month = 1, year = 2000;  // the Monday of this week
  std::vector<int> years;               // the current year - 1 to + 6
  int selectedYearIndex = 1;            // the current year
  int days = 7;
  std::vector<std::string> regions;  // "" first, then the regions of TR (Windows-1251)
  int selectedRegionIndex = 0;       // the region of Actual, or the empty entry
};

// What "Применить" hands over: the first day, the number of days and the time to show.
struct PlanetaryHoursRequest {
  int day = 1, month = 1, year = 2000;  // the first day
  int days = 7;                         // 1..7
  bool universal = false;               // "GMT" chosen
  std::string region;                   // the time region for local time (Windows-1251), "" none
  std::string placeName;                // line 1 of Actual (Windows-1251)
  EarthPlace place;                     // lines 2..5 of Actual
};

// The days of the table, each from the Sun's own sunrise and sunset at the place; beyond
// the polar circles a date of polar day or night has no hours. Local time applies only
// with a region chosen.
std::vector<PlanetaryDay> ComputePlanetaryHours(const PlanetaryHoursRequest& request);
// What the user is told of the dates of polar day or night among the days (Windows-1251,
// naming the dates and the place); "" when the Sun rises and sets on every date.
std::string PolarDaysText(const std::vector<PlanetaryDay>& days, const std::string& placeName);
// The page hours.htm (Windows-1251) for these days.
std::string PlanetaryHoursPage(const PlanetaryHoursRequest& request,
                               const std::vector<PlanetaryDay>& days);
// Writes the page; false when the file cannot be written.
[[nodiscard]] bool WritePlanetaryHoursPage(const PlanetaryHoursRequest& request,
                                           const std::vector<PlanetaryDay>& days,
                                           const std::filesystem::path& file);

}  // namespace vm::horary
