#pragma once
// A finished month forecast as it is kept in the chart's folder under DAILY (".M") and
// drawn on the month page: the element lines, six long-range sections, three day blocks
// (natal arcs, solar arcs, transits), the two coordinate texts, the time base, the house
// systems and the time region.
#include "core/textfile.h"
#include "forecast/month/montharcs.h"
#include "forecast/month/monthstate.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The sections of a saved month in file order.
enum class MonthSection : int {
  Elements = 0,        // DOLPP
  EquatorialArcs,      // DOLUT\1000
  Progressions,        // PROG
  DegreeDirections,    // DIRG
  SolarArcDirections,  // DIRS
  Profections,         // PREF
  SlowTransits,        // TRAD
};
// The day blocks.
enum class MonthBlock : int {
  NatalArcs = 0,  // natal-arc events, the neighbouring days tagged with their dates
  SolarArcs,      // solar-arc events, likewise
  Transits,       // the transit file of each day
};

// Lines longer than these are cut when kept.
inline constexpr size_t kSectionLineWidth = 90;
inline constexpr size_t kDayLineWidth = 99;

struct SavedMonth {
  int month = 1, year = 2000;
  std::string chartName;
  std::array<Lines, 7> sections;
  // Group d - 1 holds day d; there is no limit on the lines a section or group keeps.
  std::array<std::vector<Lines>, 3> blocks;
  std::string lunarCoordinates, solarCoordinates, timeBase;
  std::array<HouseSystem, 4> systems{};
  std::string region;

  Lines& section(MonthSection s) { return sections[static_cast<int>(s)]; }
  const Lines& section(MonthSection s) const { return sections[static_cast<int>(s)]; }
  std::vector<Lines>& block(MonthBlock b) { return blocks[static_cast<int>(b)]; }
  const std::vector<Lines>& block(MonthBlock b) const { return blocks[static_cast<int>(b)]; }
};

// "Координаты для расчета лунных дней: 55°02'с - 82°55'в  Новосибирск" and its solar twin.
std::string MonthCoordinatesText(const MonthPlace& place, bool lunar);
// "(время местное" or "(время по Гринвичу".
std::string MonthTimeBaseText(MonthTimeBase base);

// A day block from the arc days: the three days before the month tagged "  (29.01" and
// so on into day 1's group, the three days after tagged "  (01.03" into the last group.
std::vector<Lines> ArcDayGroups(const MonthArcDays& days, int month, int year);

// The saved month of a finished run.
SavedMonth BuildSavedMonth(const MonthForecastState& s, const std::array<Lines, 7>& sections,
                           const MonthArcDays& natal, const MonthArcDays& solar,
                           const std::vector<Lines>& transitDays);

// The file's lines and their reading. Reading fails (nothing) only on a file too short to
// hold the three head lines; what follows is taken as it stands.
Lines SavedMonthFileLines(const SavedMonth& m);
std::optional<SavedMonth> ParseSavedMonth(const Lines& lines);

// "DAILY\<name>.<id characters 2-4>", the name made safe for a path.
std::string SavedMonthFolder(const std::string& chartName, const std::string& chartId);
// "2024" + "03" + "   " + "Март      " + "2024" + 19 blanks + ".M" (the year of the visible
// part without leading zeros).
std::string SavedMonthFileName(int month, int year);
// The score cache beside it: "202403.I".
std::string MonthScoreCacheName(int month, int year);
// A file name (Windows-1251) the month forecast writes into a chart's folder of DAILY today:
// a saved month (SavedMonthFileName) or its score cache (MonthScoreCacheName).
bool IsMonthForecastFileName(std::string_view name);
// Month name + " " + year in four places: the text of a recent-month item.
std::string RecentMonthText(int month, int year);

}  // namespace vm
