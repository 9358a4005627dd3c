/*
 * Turns the results of a finished month run into a SavedMonth, writes that as a flat list of lines
 * and reads the list back, and builds the folder and file names that go with it. The list has no
 * field names: "$", "#" and "!" mark the ends of its parts, and ParseSavedMonth walks it with one
 * running index in the order SavedMonthFileLines wrote it, so the two must change together. Lines
 * are cut to the same widths when a month is built and when it is read.
 */
#include "forecast/month/savedmonth.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/placetext.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cstdlib>

namespace vm {
namespace {

std::string cut(const std::string& line, size_t width) { return line.substr(0, width); }

std::string placeText(const EarthPlace& p) { return PlaceText(p, " - ", DegreeWidth::Plain); }

bool startsWith(const std::string& line, char c) { return !line.empty() && line[0] == c; }

}  // namespace

std::string MonthCoordinatesText(const MonthPlace& place, bool lunar) {
  // The wording is part of the file format: ParseSavedMonth tells the two texts apart by the
  // letter at index 23, the "л" of "лунных" or the "с" of "солярных", with the opening "К" as a
  // first check.
  std::string text = Ru(lunar ? "Координаты для расчета лунных дней: "
                              : "Координаты для расчета солярных дуг: ");
  text += placeText(place.coordinates);
  if (!lunar && !place.letters.empty()) text += "  " + place.letters;
  text += "  " + place.name;
  return text;
}

std::string MonthTimeBaseText(MonthTimeBase base) {
  // Both texts contain "время", the word ParseSavedMonth looks for to recognise this line.
  return Ru(base == MonthTimeBase::Local ? "(время местное" : "(время по Гринвичу");
}

// Days are asked for by an index from 0, so day(0) is the 1st, day(-1) the last day of the month
// before and day(N) the 1st of the next. The result has one group for each day of the month; the
// neighbouring days get none of their own and share the first and the last.
std::vector<Lines> ArcDayGroups(const MonthArcDays& days, int month, int year) {
  const int N = days.dayCount();
  std::vector<Lines> groups(N);
  // The first and last groups are addressed below, and neither exists in a month without days.
  if (N == 0) return groups;
  const int previousMonth = month == 1 ? 12 : month - 1;
  // January looks back to December of the year before, so the year moves along with the month.
  const int previousLength = DaysInMonth(previousMonth, month == 1 ? year - 1 : year);
  const int nextMonth = month == 12 ? 1 : month + 1;
  // Runs before the month's own days, so these lines stand at the top of day 1's group. For March
  // 2024 the previous length is 29, and k = -3, -2, -1 give the tags 27.02, 28.02 and 29.02. The
  // cut comes after the tag, so line and tag together stay within kDayLineWidth.
  for (int k = -3; k <= -1; ++k)
    for (const std::string& line : days.day(k))
      groups[0].push_back(cut(line + "  (" + std::to_string(previousLength + k + 1) + "." +
                                  TwoDigitText(previousMonth),
                              kDayLineWidth));
  for (int d = 0; d < N; ++d)
    for (const std::string& line : days.day(d)) groups[d].push_back(cut(line, kDayLineWidth));
  // The day number is only ever 1 to 3, which is why a fixed "0" in front is enough. These lines
  // follow the last day's own.
  for (int k = 0; k < 3; ++k)
    for (const std::string& line : days.day(N + k))
      groups[N - 1].push_back(
          cut(line + "  (0" + std::to_string(k + 1) + "." + TwoDigitText(nextMonth), kDayLineWidth));
  return groups;
}

SavedMonth BuildSavedMonth(const MonthForecastState& s, const std::array<Lines, 7>& sections,
                           const MonthArcDays& natal, const MonthArcDays& solar,
                           const std::vector<Lines>& transitDays) {
  SavedMonth m;
  m.month = s.month;
  m.year = s.year;
  m.chartName = s.chartName.substr(0, 24);
  for (int i = 0; i < 7; ++i)
    for (const std::string& line : sections[i]) m.sections[i].push_back(cut(line, kSectionLineWidth));
  m.block(MonthBlock::NatalArcs) = ArcDayGroups(natal, s.month, s.year);
  m.block(MonthBlock::SolarArcs) = ArcDayGroups(solar, s.month, s.year);
  // A day without transits still gets an empty group; skipping it would move all later days one
  // place forward.
  for (const Lines& day : transitDays) {
    Lines group;
    for (const std::string& line : day) group.push_back(cut(line, kDayLineWidth));
    m.block(MonthBlock::Transits).push_back(group);
  }
  m.lunarCoordinates = MonthCoordinatesText(s.lunarDayPlace, true);
  m.solarCoordinates = MonthCoordinatesText(s.monthPlace, false);
  m.timeBase = MonthTimeBaseText(s.timeBase);
  // The page heads each column with the system its cusps were computed with.
  m.systems = {s.systemA, s.systemB, s.systemC, s.solarArcSystemUsed};
  m.region = s.region.substr(0, 24);
  return m;
}

// The seven sections each end with "$"; in the three blocks each group ends with "#" and the block
// with "$". Then come the three texts, "!", the four house system codes and the region.
Lines SavedMonthFileLines(const SavedMonth& m) {
  Lines out{std::to_string(m.month), std::to_string(m.year), m.chartName};
  // A line that would read as a separator is kept apart from one by a leading blank.
  auto keep = [&](const std::string& line) {
    if (line.empty() || line[0] == '$' || line[0] == '#' || line[0] == '!') out.push_back(" " + line);
    else out.push_back(line);
  };
  for (const Lines& section : m.sections) {
    for (const std::string& line : section) keep(line);
    out.push_back("$");
  }
  for (const auto& block : m.blocks) {
    for (const Lines& group : block) {
      for (const std::string& line : group) keep(line);
      // Written for an empty group too, because a day is known only by counting these marks.
      out.push_back("#");
    }
    out.push_back("$");
  }
  out.push_back(m.lunarCoordinates);
  out.push_back(m.solarCoordinates);
  out.push_back(m.timeBase);
  out.push_back("!");
  for (HouseSystem system : m.systems) out.push_back(std::to_string(HouseSystemCode(system)));
  out.push_back(m.region);
  return out;
}

// Gives nothing for fewer than three lines or a month or year out of range. A list that ends early
// later on is accepted: every loop checks the index against the size, and the parts not reached
// keep their defaults. The blank the writer puts before a line that looks like a separator is not
// taken off again.
std::optional<SavedMonth> ParseSavedMonth(const Lines& lines) {
  if (lines.size() < 3) return std::nullopt;
  SavedMonth m;
  // A month and a year out of their ranges are no saved month: every sum over them (the
  // month before January, the days of a month) would run out of range.
  const long month = ToLong(lines[0], 0), year = ToLong(lines[1], 0);
  if (month < 1 || month > 12 || year < 1 || year > 3000) return std::nullopt;
  m.month = static_cast<int>(month);
  m.year = static_cast<int>(year);
  m.chartName = lines[2].substr(0, 24);
  size_t i = 3;
  for (Lines& section : m.sections) {
    for (; i < lines.size() && !startsWith(lines[i], '$'); ++i)
      section.push_back(cut(lines[i], kSectionLineWidth));
    ++i;
  }
  for (auto& block : m.blocks) {
    Lines group;
    for (; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      if (startsWith(line, '#') || startsWith(line, '$')) {
        // "#" closes a group even when it is empty, while "$" adds one only if lines are pending.
        // So "a", "#", "#", "$" gives two groups, the second empty, and "a", "$" still gives one.
        if (startsWith(line, '#') || !group.empty()) block.push_back(group);
        group.clear();
        // Leaves the index on the "$"; the increment after the loop steps over it to the next
        // block.
        if (startsWith(line, '$')) break;
      } else {
        group.push_back(cut(line, kDayLineWidth));
      }
    }
    ++i;
  }
  const std::string lunarKey = Ru("К"), l = Ru("л"), c = Ru("с"), time = Ru("время");
  // These lines are recognised by their content and not by their position, so one of them may be
  // absent. The separator that ends them is stepped over, which leaves the index on the first
  // house system code.
  for (; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (startsWith(line, '!') || startsWith(line, '#') || startsWith(line, '$')) {
      ++i;
      break;
    }
    if (line.size() >= 24 && line[0] == lunarKey[0] && line[23] == l[0]) m.lunarCoordinates = line;
    else if (line.size() >= 24 && line[0] == lunarKey[0] && line[23] == c[0]) m.solarCoordinates = line;
    else if (line.find(time) != std::string::npos) m.timeBase = line;
  }
  for (int k = 0; k < 4 && i < lines.size(); ++k, ++i) {
    const long code = ToLong(lines[i], 0);
    // The range check comes first because the result of HouseSystemOfCode is dereferenced
    // unchecked; a code outside the range becomes NoHouses.
    m.systems[k] = code >= 0 && code <= kLastHouseSystem ? *HouseSystemOfCode(static_cast<int>(code)) : HouseSystem::NoHouses;
  }
  if (i < lines.size()) m.region = lines[i].substr(0, 24);
  return m;
}

std::string SavedMonthFolder(const std::string& chartName, const std::string& chartId) {
  // An id "A1234" gives "123"; one shorter than four characters is used whole.
  const std::string id = chartId.size() >= 4 ? chartId.substr(1, 3) : chartId;
  return "DAILY\\" + SafePathComponent(Trim(chartName) + "." + id);
}

std::string SavedMonthFileName(int month, int year) {
  std::string year4, name;
  PadFourPlaces(std::to_string(year), year4);
  MonthName(month, name);
  // Year, month and three blanks make nine characters, the length SavedMonthListText strips from
  // the front.
  return year4 + TwoDigitText(month) + "   " + PadRight(name, 10) + std::to_string(year) +
         std::string(19, ' ') + ".M";
}

bool IsMonthForecastFileName(std::string_view name) {
  // Six leading digits are required before the conversions below, so std::stoi can neither throw
  // nor overflow on them. Eight characters is the length of a cache name such as "202403.I".
  if (name.size() < 8 || name.substr(0, 6).find_first_not_of("0123456789") != std::string_view::npos) return false;
  const int year = std::stoi(std::string(name.substr(0, 4)));
  const int month = std::stoi(std::string(name.substr(4, 2)));
  if (month < 1 || month > 12) return false;
  // The name is rebuilt from its own year and month and compared whole, so a change to either
  // naming function carries over to this test.
  return name == SavedMonthFileName(month, year) || name == MonthScoreCacheName(month, year);
}

std::string MonthScoreCacheName(int month, int year) {
  std::string year4;
  PadFourPlaces(std::to_string(year), year4);
  return year4 + TwoDigitText(month) + ".I";
}

std::string RecentMonthText(int month, int year) {
  std::string year4, name;
  PadFourPlaces(std::to_string(year), year4);
  MonthName(month, name);
  return name + " " + year4;
}

}  // namespace vm
