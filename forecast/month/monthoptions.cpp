/*
 * Turns two stored option files into typed option sets and back, builds the paths of calendar
 * documents and makes the clock correction for a time region. The stored readers fetch lines from
 * OptionFiles and pass them to the plain parsers, while the stored writers format lines and hand
 * them over, so parsing and formatting work without any file. The region correction loads its
 * table once and returns a callable that keeps it.
 */
#include "forecast/month/monthoptions.h"

#include "core/programfolder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "chartdata/timeregionoffset.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "core/words.h"

namespace vm {
namespace {

bool ticked(const Lines& lines, std::size_t i, bool missing) {
  if (i >= lines.size()) return missing;
  return lines[i] == "1";
}

}  // namespace

MonthOptions ReadMonthOptions(const Lines& contM) {
  MonthOptions o;
  for (std::size_t i = 0; i < kMonthOptionLines.size(); ++i)
    o.*kMonthOptionLines[i] = ticked(contM, i, i == 10);
  return o;
}

Lines MonthOptionsLines(const MonthOptions& options) {
  Lines out;
  for (bool MonthOptions::*option : kMonthOptionLines) out.push_back(options.*option ? "1" : "0");
  return out;
}

MonthOptions ReadStoredMonthOptions(OptionFiles& files) {
  // An absent CONT-M gives the struct's own defaults, whereas a present but empty one is parsed
  // and comes out with the eleventh option ticked.
  const LinesRead& read = files.optionLines("CONT-M");
  return read ? ReadMonthOptions(read.lines) : MonthOptions{};
}

bool WriteStoredMonthOptions(OptionFiles& files, const MonthOptions& options) {
  return files.changeOptionLines("CONT-M", MonthOptionsLines(options));
}

ElectionOptions ReadElectionOptions(const Lines& lines) {
  ElectionOptions o{};
  for (std::size_t i = 0; i < o.size(); ++i) o[i] = ticked(lines, i, false);
  return o;
}

Lines ElectionOptionsLines(const ElectionOptions& options) {
  Lines out;
  for (bool b : options) out.push_back(b ? "1" : "0");
  return out;
}

bool ElectionOptionsLinesWhole(const Lines& lines) {
  // The length test has to come first, because it keeps begin() + 8 inside the list. Lines after
  // the eighth are not examined.
  return lines.size() >= std::tuple_size_v<ElectionOptions> &&
         std::all_of(lines.begin(), lines.begin() + std::tuple_size_v<ElectionOptions>,
                     [](const std::string& l) { return l == "0" || l == "1"; });
}

ElectionOptions ReadStoredElectionOptions(OptionFiles& files) {
  const LinesRead& read = files.optionLines("ELECT");
  return read ? ReadElectionOptions(read.lines) : ElectionOptions{};
}

bool WriteStoredElectionOptions(OptionFiles& files, const ElectionOptions& options) {
  return files.changeOptionLines("ELECT", ElectionOptionsLines(options));
}

std::string CalendarDocumentPath(CalendarKind kind, int month, int year) {
  std::string folder;
  switch (kind) {
    case CalendarKind::AspectsAndIngresses: folder = Ru("Аспекты и ингрессии\\"); break;
    case CalendarKind::Marriage: folder = Ru("Элекция\\Брак\\"); break;
    case CalendarKind::Business: folder = Ru("Элекция\\Бизнес\\"); break;
    case CalendarKind::RealEstate: folder = Ru("Элекция\\Недвижимость\\"); break;
  }
  std::string name;
  if (month >= 1 && month <= 12) {
    MonthName(month, name);
    if (!name.empty()) name[0] = static_cast<char>(Cp1251Upper(static_cast<unsigned char>(name[0])));
    name += " ";
  }
  // The folder is prefixed after SavedFileName has run, so its separators do not pass through that
  // call.
  return folder + SavedFileName(name + std::to_string(year), "rtf");
}

RegionCorrection MakeRegionCorrection(bool localTime, const std::string& region) {
  if (!localTime || region.empty()) return [](int, int, int, int, int) { return 0; };
  auto table = TimeRegionTable::load(region);
  if (!table) return [](int, int, int, int, int) { return 0; };
  // Copies of the returned callable share one table through this pointer, which keeps it alive as
  // long as any of them.
  auto shared = std::make_shared<TimeRegionTable>(std::move(*table));
  return [shared](int day, int month, int year, int hour, int minute) {
    int second = 0;
    NormalizeDateTime(day, month, year, hour, minute, second);
    // The offset is negated and turned from seconds into whole minutes: a total of 10800 gives
    // -180.
    return static_cast<int>(std::lround(-shared->atClock(day, month, year, hour, minute, 0).total() / 60.0));
  };
}

}  // namespace vm
