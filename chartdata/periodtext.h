#pragma once
// How the time-region window shows a region's period lines: one row per line with the
// start of the period, the standard offset, the daylight shift and the two daylight rules
// in words ("Последнее Вс марта 02:00:00"). Texts are Windows-1251.
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The ordinal of a weekday in the gender of the weekday's Russian name: neuter for 0
// (Sunday), feminine for 3, 5 and 6, masculine for 1, 2 and 4. Index 0 is "Последн…",
// 1 to 5 "Перв…" to "Пят…". An index above 5 or a weekday above 6 gives "".
std::string OrdinalWord(int index, int weekday);

// A DaylightRule (10 characters) in words: the day part, the month in the genitive and
// the time. The day part is the fixed day ("5", "15"), or the ordinal and the weekday's
// short name for the kinds '4' to '9' and 'L'; an unknown kind gives an empty day part.
std::string DaylightRuleText(std::string_view rule);

// One row of the period list.
struct PeriodRow {
  std::string key;   // columns 1-14, the order of the rows
  std::string text;  // what the row shows
  std::string line;  // the period line itself
};
// The row of a period line; lines of 20 characters or fewer give none.
std::optional<PeriodRow> ReadPeriodRow(std::string_view line);

}  // namespace vm
