/*
 * Finds the offset a region's file gives for a moment. A table is built from the checked lines of
 * the file; a query turns the moment into a TimeKey, takes the period line for it, parses that
 * line and lays its daylight rules into the asked year. The free functions load the table from
 * disk at every call, so a caller with many questions about one region does better to hold a
 * table. The table does not change after it is built.
 */
#include "chartdata/timeregionoffset.h"

#include "core/calendar.h"
#include "chartdata/timeregionfile.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/timebase.h"

namespace vm {
namespace {

struct RuleMoment {
  int day, month, hour, minute, second;
};

// The day comes from dayIn(year), so a rule has to be placed anew for the year in question.
RuleMoment momentOf(const DaylightRule& r, int year) {
  return {r.dayIn(year), r.month, r.hour, r.minute, r.second};
}

std::string keyOf(const RuleMoment& m, int year) {
  return TimeKey(m.day, m.month, year, m.hour, m.minute, m.second);
}

long long secondsOf(const RuleMoment& m, int year) {
  return SecondsSince1900(m.day, m.month, year, m.hour, m.minute, m.second);
}

// The determined period of a line, or nothing.
std::optional<TimeRegionPeriod> determinedPeriod(const std::string* line) {
  // Accepts null so that the result of periodLineAt can be passed on unchecked.
  if (!line) return std::nullopt;
  auto p = ParseTimeRegionPeriod(*line);
  if (!p || !p->determined) return std::nullopt;
  return p;
}

}  // namespace

TimeRegionTable TimeRegionTable::fromLines(const Lines& fileLines) {
  TimeRegionTable t;
  // One bad line leaves the whole table without periods, since a wrong neighbour could otherwise
  // be chosen in place of the bad one.
  t.damagedLine_ = FirstBadTimeRegionLine(fileLines, RegionFileCheck::Reader);
  if (t.damaged()) return t;
  for (size_t i = 1; i < fileLines.size(); ++i) {
    const auto& line = fileLines[i];
    if (line.size() < kTimeKeyLength) continue;
    t.entries_.push_back({PeriodLineKey(line), line});
  }
  return t;
}

std::optional<TimeRegionTable> TimeRegionTable::load(std::string_view region) {
  if (!TimeRegionFileExists(region)) return std::nullopt;
  auto lines = ReadLines(TimeRegionPath(region));
  if (!lines) {
    TimeRegionTable unread;
    unread.damagedLine_ = -1;
    return unread;
  }
  return fromLines(*lines);
}

std::string TimeRegionDamageText(std::string_view region, int damagedLine) {
  const std::string file = Ru("Файл таблицы часовой зоны TR\\") + SafePathComponent(region) + ".tr";
  if (damagedLine < 0) return file + Ru(" не удается прочитать.");
  return file + Ru(" поврежден (строка ") + std::to_string(damagedLine) + ").";
}

std::string TimeRegionProblemText(std::string_view region) {
  const auto table = TimeRegionTable::load(region);
  if (!table)
    return Ru("Файл таблицы часовой зоны TR\\") + SafePathComponent(region) + Ru(".tr не найден.");
  return table->damaged() ? TimeRegionDamageText(region, table->damagedLine()) : std::string();
}

// The scan goes on after a match, so a later entry with a fitting key wins even if the keys are
// out of order. The pointer leads into entries_ and is valid only while the table lives.
const std::string* TimeRegionTable::periodLineAt(std::string_view key) const {
  const std::string* chosen = nullptr;
  for (const auto& e : entries_)
    if (e.key <= key) chosen = &e.line;
  return chosen;
}

RegionOffset TimeRegionTable::atUniversal(int day, int month, int year, int hour, int minute,
                                          int second) const {
  RegionOffset r;
  auto p = determinedPeriod(periodLineAt(TimeKey(day, month, year, hour, minute, second)));
  if (!p) return r;
  r.determined = true;
  r.standard = p->standardOffset;
  if (!p->hasDaylight) return r;
  RuleMoment start = momentOf(p->start, year), end = momentOf(p->end, year);
  std::string s = keyOf(start, year), e = keyOf(end, year);
  // All three times are put on the region's standard clock. The end rule is written in daylight
  // time, hence the shift taken from b. With standard 10800, shift 3600 and an end at 03:00, b is
  // 02:00: universal 22:59:59 the day before gives u 01:59:59, still daylight, and 23:00:00 gives
  // 02:00:00, which is not.
  long long u = SecondsSince1900(day, month, year, hour, minute, second) + p->standardOffset;
  long long a = secondsOf(start, year);
  long long b = secondsOf(end, year) - p->shift;
  // When the start falls after the end in the year, daylight time runs over New Year, so the test
  // is for being outside the gap between b and a. Equal keys mean no daylight time.
  bool daylight = s < e ? (a <= u && u < b) : s > e ? !(b <= u && u < a)
                                                    : false;
  if (daylight) r.daylight = p->shift;
  return r;
}

RegionOffset TimeRegionTable::atClock(int day, int month, int year, int hour, int minute,
                                      int second) const {
  RegionOffset r;
  std::string t = TimeKey(day, month, year, hour, minute, second);
  auto p = determinedPeriod(periodLineAt(t));
  if (!p) return r;
  r.determined = true;
  r.standard = p->standardOffset;
  if (!p->hasDaylight) return r;
  std::string s = keyOf(momentOf(p->start, year), year);
  std::string e = keyOf(momentOf(p->end, year), year);
  // The start key itself counts as daylight time and the end key does not: with an end at
  // 03:00:00, 02:59:59 still has the shift.
  bool daylight = s < e ? (s <= t && t < e) : s > e ? !(e <= t && t < s)
                                                    : false;
  if (daylight) r.daylight = p->shift;
  return r;
}

int TimeRegionOffset(std::string_view region, int day, int month, int year, int hour,
                     int minute, int second) {
  auto table = TimeRegionTable::load(region);
  // A missing file gives 0, the same as a region with no offset; TimeRegionProblemText tells a
  // missing or damaged file apart.
  return table ? table->atUniversal(day, month, year, hour, minute, second).total() : 0;
}

int LocalTimeRegionOffset(std::string_view region, int day, int month, int year, int hour,
                          int minute, int second) {
  auto table = TimeRegionTable::load(region);
  return table ? table->atClock(day, month, year, hour, minute, second).total() : 0;
}

RegionOffset RegionOffsetAtClock(std::string_view region, int day, int month, int year,
                                 int hour, int minute, int second) {
  // The two functions above pass their fields on as given; here they are carried first, because
  // both the key and the year of the rules are taken from them.
  NormalizeDateTime(day, month, year, hour, minute, second);
  auto table = TimeRegionTable::load(region);
  return table ? table->atClock(day, month, year, hour, minute, second) : RegionOffset{};
}

std::string RegionOffsetText(int day, int month, int year, int hour, int minute, int second,
                             std::string_view region) {
  RegionOffset r = RegionOffsetAtClock(region, day, month, year, hour, minute, second);
  return std::to_string(r.standard) + "~" + std::to_string(r.daylight);
}

}  // namespace vm
