#pragma once
// The writing side of the time-region files: a period line composed from the fields of
// the period editor, the checks that keep a wrong line out of a region, and the two
// writers, each a function of the region file and the line. Texts are Windows-1251.
#include "core/textfile.h"
#include "core/sharedfilelock.h"
#include "core/utf8text.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// One daylight rule as the editor's fields hold it.
struct RuleFields {
  bool weekdayMode = false;  // "День недели"; otherwise "Число месяца"
  int ordinal = 5;           // 0..4 the first to fifth, 5 "Посл."; -1 none chosen
  int weekday = 7;           // 1 Monday .. 7 Sunday
  std::string day = "01";    // the typed day of "Число месяца"
  int month = 0;             // 1..12, 0 never chosen
  std::string hour = "00", minute = "00", second = "00";
};

// The fields of the period editor, texts as typed.
struct PeriodFields {
  std::string day = "01", month = "01", year = "0001";
  std::string hour = "00", minute = "00", second = "00";
  bool differenceFromUtc = true;  // "Разница с GMT"; otherwise the capital's local mean time
  char offsetSign = '+';
  std::string offsetHours = "00", offsetMinutes = "00", offsetSeconds = "00";
  // The chosen item of the capital list (columns 1-25 of its atlas line, two blanks and
  // DDD°MM'L); empty when none is chosen.
  std::string capitalItem;
  bool daylight = false;  // "Летнее время"
  char shiftSign = '+';
  std::string shiftHours = "01", shiftMinutes = "00", shiftSeconds = "00";
  std::array<RuleFields, 2> rules;  // start, end
};

// The seconds of a capital item's longitude (degrees x 240 + minutes x 4, negative west),
// or nothing for an item shorter than 38 characters.
std::optional<int> CapitalOffsetSeconds(std::string_view item);
// The offset fields of a capital: h, m and the rounded seconds (60 becomes 59).
struct OffsetParts {
  char sign = '+';
  int hours = 0, minutes = 0, seconds = 0;
};
OffsetParts CapitalOffsetParts(int seconds);

// The line as the editor composes it: 23 characters without daylight time, 52 with it.
// A day beyond its month is lowered to the month's last day; an empty day reads "01";
// a rule shorter than it should be (an empty field) leaves the period without daylight
// time; an unchosen capital gives the undetermined offset "?????????".
std::string ComposePeriodLine(const PeriodFields& f);

// What keeps the fields from becoming a line: a month 00, a day beyond its month, a year
// outside 1..3000, a daylight rule left incomplete, an offset or shift out of range.
// The message says what to correct; nothing when the fields are sound.
std::optional<Utf8Text> PeriodFieldsProblem(const PeriodFields& f);

inline constexpr int kMaxStandardOffset = 16 * 3600;  // seconds either side of Greenwich
inline constexpr int kMaxDaylightShift = 3 * 3600;

// The lines of a region file as the writers see them.
bool PeriodLineExists(const Lines& file, std::string_view line);  // header included
bool PeriodKeyTaken(const Lines& file, std::string_view line);    // same columns 1-14

// A second period that would start at the same moment as another one: in a change, the
// new start equals that of a line other than the one changed. Nothing when it is free.
std::optional<std::string> OverlappingPeriodLine(const Lines& file, std::string_view oldLine,
                                                 std::string_view newLine);

enum class PeriodWrite {
  Written,
  Missing,      // the change writer found no region file
  NotFound,     // the changed line is no longer in the file
  WriteFailed,  // the file could not be rewritten; the old one stays
  Busy,         // another copy of the program held the file beyond the wait; unchanged
};

// The add writer: the header, then every period line of the file (a missing file counts
// as empty) whose start differs from the new line's, and the new line, in text order.
PeriodWrite AddPeriodLine(const std::filesystem::path& file, std::string_view line,
                          std::string_view header, std::chrono::milliseconds lockWait = kSharedFileWait);
// The change writer: every line equal to oldLine becomes newLine; the others stay. The
// file must exist and hold oldLine.
PeriodWrite ChangePeriodLine(const std::filesystem::path& file, std::string_view oldLine,
                             std::string_view newLine, std::string_view header, std::chrono::milliseconds lockWait = kSharedFileWait);

// The header of a change: the present UTC TimeKey and the signature when every change is
// signed.
std::string ChangeHeader();

}  // namespace vm
