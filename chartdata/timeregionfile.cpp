/*
 * Checks, parses, formats and rewrites the text files that hold the time periods of one region
 * each. A line becomes a TimeRegionPeriod by its length class, and formatting turns it back into
 * the same columns. The three editing functions share one path: lock the region's file, read it
 * whole, change the lines in memory and write everything back before the lock goes. Adding or
 * replacing a period also sorts the periods and stamps a new header, while rewriting the header
 * leaves the periods in their order. Validation stands apart: neither the parser nor the writers
 * call it, so a caller with doubtful lines must check them first.
 */
#include "chartdata/timeregionfile.h"

#include "core/calendar.h"
#include "chartdata/columns.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/sharedfilelock.h"

#include <algorithm>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Signed seconds of "Shh?mm?ss" at a 0-based position, or nothing when malformed.
std::optional<int> signedHms(std::string_view line, size_t at) {
  // The caller must have made sure that the line reaches past `at`, since the sign is read without
  // a length check. Separators are skipped unread: "-04:56:02" gives 4*3600 + 56*60 + 2 = 17762,
  // returned as -17762.
  int h = DigitsAt(line, at + 1, 2), m = DigitsAt(line, at + 4, 2), s = DigitsAt(line, at + 7, 2);
  if (h < 0 || m < 0 || s < 0) return std::nullopt;
  int v = h * 3600 + m * 60 + s;
  return line[at] == '-' ? -v : v;
}

// Hours, minutes and seconds of "Shh?mm?ss" at `at`: digits in range; a strict check also
// wants a sign ('+', '-' or blank) and separators of the given kinds.
bool validSignedTime(std::string_view line, size_t at, bool strict, std::string_view separators) {
  if (line.size() < at + 9) return false;
  const bool digits = DigitsAt(line, at + 1, 2) >= 0 && InRange(DigitsAt(line, at + 4, 2), 0, 59) &&
                      InRange(DigitsAt(line, at + 7, 2), 0, 59);
  if (!digits || !strict) return digits;
  const auto separator = [&](size_t i) { return separators.find(line[at + i]) != std::string_view::npos; };
  const char sign = line[at];
  return (sign == '+' || sign == '-' || sign == ' ') && separator(3) && separator(6);
}

// A daylight rule of 10 characters at `at`: a day kind with its digit, a month, a time.
// The editor writes a rule month never chosen as "00" (December of the year before to the
// readers); a strict check wants a month of the year.
bool validRule(std::string_view line, size_t at, bool strict) {
  // The start is clamped to the line's length because substr throws when it lies beyond the end; a
  // line that is too short then fails the size test instead.
  const std::string_view r = line.substr(std::min(at, line.size()), 10);
  if (r.size() < 10 || DigitsAt(r, 1, 9) < 0) return false;
  const int digit = r[1] - '0';
  // Kinds '0' to '3' are the tens of a fixed day, so '3' with digit 1 is day 31 while "32" and
  // "00" fail. For the weekday kinds the second digit is a weekday from 0 to 7.
  const bool day = r[0] >= '0' && r[0] <= '3'                    ? InRange((r[0] - '0') * 10 + digit, 1, 31)
                   : (r[0] >= '4' && r[0] <= '9') || r[0] == 'L' ? digit <= 7
                                                                 : false;
  return day && InRange(DigitsAt(r, 2, 2), strict ? 1 : 0, 12) && InRange(DigitsAt(r, 6, 2), 0, 59) &&
         InRange(DigitsAt(r, 8, 2), 0, 59);
}

// A period line whose every used field reads. A strict check (a file from outside) also
// wants one of the lengths the writers write and the signs and separators in place.
bool validPeriodLine(std::string_view line, bool strict) {
  if (!IsValidTimeKey(line)) return false;
  const std::string_view rest = line.substr(kTimeKeyLength);
  // One '?' after the key settles the matter before any length or digit test, because the parser
  // ignores the rest of such a line too. The strict check still limits which characters may stand
  // there; 'L' is among them since a rule may begin with it.
  if (rest.find('?') != std::string_view::npos) {
    return !strict || std::all_of(rest.begin(), rest.end(), [](char c) {
      return c == '?' || c == 'L' || c == ' ' || c == '+' || c == '-' || c == ':' || c == '~' || isDigit(c);
    });
  }
  if (strict && line.size() != kTimeKeyLength && line.size() != kPeriodOffsetOnlyLength &&
      line.size() != kPeriodRulesLength && line.size() != kPeriodFullLength)
    return false;
  // From here each length class checks only the fields it holds. For the Reader check a line
  // between two classes counts as the shorter one: with 30 characters only its offset is looked
  // at, and the surplus is passed over.
  if (line.size() < kPeriodOffsetOnlyLength) return true;  // undetermined
  if (!validSignedTime(line, 14, strict, ":~")) return false;
  if (line.size() < kPeriodRulesLength) return true;
  if (!validRule(line, 23, strict) || !validRule(line, 33, strict)) return false;
  return line.size() < kPeriodFullLength || validSignedTime(line, 43, strict, ":");
}

// The sign is taken off first so that the divisions and remainders work on a positive number:
// -17762 becomes "-04:56:02". Zero gets '+'.
std::string hms(int seconds, char separator) {
  int a = seconds < 0 ? -seconds : seconds;
  return std::string(1, seconds < 0 ? '-' : '+') + ZeroPadded(a / 3600, 2) + separator +
         ZeroPadded(a / 60 % 60, 2) + separator + ZeroPadded(a % 60, 2);
}

// The region's lines, none for a region without a file; nothing when its file cannot be
// read, which the writers then leave as it is.
std::optional<Lines> readRegionLines(std::string_view region) {
  return ReadLinesForRewrite(TimeRegionPath(region));
}

// The present header of a change, then the period lines sorted as texts.
bool writeSortedPeriods(std::string_view region, Lines periods) {
  // Start keys have a fixed width and run from year down to second, so sorting the lines as text
  // also puts them in order of time.
  std::stable_sort(periods.begin(), periods.end());
  Lines out;
  out.reserve(periods.size() + 1);
  out.push_back(TimeRegionHeader(CurrentUtcTimeKey(), ReadSignature().forChange()));
  for (auto& p : periods) out.push_back(std::move(p));
  return WriteTimeRegionFile(region, out);
}

// The first line is dropped as the header whatever it holds. The test for an empty file is needed
// because begin() + 1 would step past the end.
Lines periodLinesOf(const Lines& file) {
  return file.empty() ? Lines{} : Lines(file.begin() + 1, file.end());
}

}  // namespace

// Only the first 14 characters count, so a header with its signature text behind the key passes,
// as does a whole period line.
bool IsValidTimeKey(std::string_view text) {
  if (text.size() < kTimeKeyLength ||
      !std::all_of(text.begin(), text.begin() + kTimeKeyLength, isDigit))
    return false;
  return DigitsAt(text, 0, 4) >= 1 && InRange(DigitsAt(text, 4, 2), 1, 12) && InRange(DigitsAt(text, 6, 2), 1, 31) &&
         InRange(DigitsAt(text, 8, 2), 0, 23) && InRange(DigitsAt(text, 10, 2), 0, 59) &&
         InRange(DigitsAt(text, 12, 2), 0, 59);
}

int FirstBadTimeRegionLine(const Lines& lines, RegionFileCheck kind) {
  const bool strict = kind == RegionFileCheck::Strict;
  if (strict && (lines.empty() || !IsValidTimeKey(lines[0]))) return 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (HoldsControlCharacter(lines[i])) return static_cast<int>(i + 1);
    if (i == 0) continue;
    // The strict check allows a blank line only as the last one; the Reader check allows it
    // anywhere after the header.
    if (Trim(lines[i]).empty() && (!strict || i + 1 == lines.size())) continue;  // a blank line
    if (!strict && lines[i].size() < kTimeKeyLength) continue;                   // no period line: the readers pass it over
    if (!validPeriodLine(lines[i], strict)) return static_cast<int>(i + 1);
  }
  return 0;
}

// Kind '4' gives 4 - 3 = 1, the first such weekday of the month, and '9' the sixth. A fixed day is
// put together from both characters, so '2' with digit 5 is the 25th, whatever the month.
int DaylightRule::dayIn(int year) const {
  if (kind == 'L') return LastWeekdayOfMonth(digit, month, year);
  if (kind >= '0' && kind <= '3') return (kind - '0') * 10 + digit;
  return NthWeekdayOfMonth(kind - '0' - 3, digit, month, year);
}

std::optional<DaylightRule> ParseDaylightRule(std::string_view text) {
  if (text.size() < 10 || !(isDigit(text[0]) || text[0] == 'L') || !isDigit(text[1]))
    return std::nullopt;
  DaylightRule r;
  r.kind = text[0];
  r.digit = text[1] - '0';
  r.month = DigitsAt(text, 2, 2);
  r.hour = DigitsAt(text, 4, 2);
  r.minute = DigitsAt(text, 6, 2);
  r.second = DigitsAt(text, 8, 2);
  // Only the digits are tested here, not their ranges; a month 00 or a minute 75 comes through as
  // written. Range checks belong to FirstBadTimeRegionLine.
  if (r.month < 0 || r.hour < 0 || r.minute < 0 || r.second < 0) return std::nullopt;
  return r;
}

std::string FormatDaylightRule(const DaylightRule& r) {
  return std::string(1, r.kind) + static_cast<char>('0' + r.digit % 10) + ZeroPadded(r.month, 2) +
         ZeroPadded(r.hour, 2) + ZeroPadded(r.minute, 2) + ZeroPadded(r.second, 2);
}

// TimeKey takes day, month and year in that order, while the line stores year, month and day,
// hence the crossed column positions.
std::string PeriodLineKey(std::string_view line) {
  return TimeKey(ColumnInt(line, 6, 2), ColumnInt(line, 4, 2), ColumnInt(line, 0, 4),
                 ColumnInt(line, 8, 2), ColumnInt(line, 10, 2), ColumnInt(line, 12, 2));
}

std::optional<TimeRegionPeriod> ParseTimeRegionPeriod(std::string_view line) {
  if (line.size() < kTimeKeyLength) return std::nullopt;
  // `p` keeps nothing but the start key and is what every malformed line returns. The fields are
  // gathered in `result`, so a bad rule or shift cannot leave a half-filled period with an offset
  // already set.
  TimeRegionPeriod p;
  p.startKey = std::string(line.substr(0, kTimeKeyLength));
  if (line.size() < kPeriodOffsetOnlyLength || line.find('?', kTimeKeyLength) != line.npos)
    return p;
  auto offset = signedHms(line, 14);
  if (!offset) return p;
  TimeRegionPeriod result = p;
  result.standardOffset = *offset;
  result.localMeanTime = line[17] == '~';
  result.determined = true;
  if (line.size() < kPeriodRulesLength) return result;
  auto start = ParseDaylightRule(line.substr(23, 10));
  auto end = ParseDaylightRule(line.substr(33, 10));
  if (!start || !end) return p;
  // A line with rules but no room for a shift keeps the default of 3600 seconds from the struct.
  if (line.size() >= kPeriodFullLength) {
    auto shift = signedHms(line, 43);
    if (!shift) return p;
    result.shift = *shift;
  }
  result.hasDaylight = true;
  result.start = *start;
  result.end = *end;
  return result;
}

// Offset and shift are written in the columns the parser reads, which makes 14 + 9 = 23 characters
// without daylight time and 23 + 10 + 10 + 9 = 52 with it.
std::string FormatTimeRegionPeriod(const TimeRegionPeriod& p) {
  std::string line = PadRight(p.startKey, kTimeKeyLength);
  if (!p.determined) return line + "?????????";
  line += hms(p.standardOffset, p.localMeanTime ? '~' : ':');
  if (!p.hasDaylight) return line;
  return line + FormatDaylightRule(p.start) + FormatDaylightRule(p.end) + hms(p.shift, ':');
}

fs::path TimeRegionPath(std::string_view region) {
  return ProgramFolder::path("TR\\" + SafePathComponent(region) + ".tr");
}

// An error while looking at the file is taken as "not there"; the error_code overload keeps it
// from throwing.
bool TimeRegionFileExists(std::string_view region) {
  if (region.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(TimeRegionPath(region), ec);
}

Signature ReadSignature() {
  Signature s;
  auto lines = ReadLines(ProgramFolder::path("Signature"));
  if (!lines) return s;
  if (lines->size() > 0) s.text = (*lines)[0];
  if (lines->size() > 1) s.signEveryChange = ToLong((*lines)[1]) == 1;
  return s;
}

bool WriteSignature(const Signature& s) {
  return WriteLines(ProgramFolder::path("Signature"), {s.text, s.signEveryChange ? "1" : "0"});
}

std::string TimeRegionHeader(std::string_view stampKey, std::string_view signatureText) {
  return std::string(stampKey) + std::string(signatureText);
}

bool AddTimeRegionPeriod(std::string_view region, std::string_view line) {
  // The lock spans the read and the write, so that another copy of the program honouring it cannot
  // change the file in between and have its change overwritten.
  const SharedFileLock lock(TimeRegionPath(region));
  if (!lock.held()) return false;
  const auto file = readRegionLines(region);
  // A file that exists but cannot be read must end the change here; going on as if it were empty
  // would replace its periods with the single new one.
  if (!file) return false;
  Lines periods = periodLinesOf(*file);
  std::string_view key = line.substr(0, kTimeKeyLength);
  // Keys are compared as the 14 characters written, and every match goes, so duplicates left in
  // the file by earlier edits collapse into the one new line.
  std::erase_if(periods, [&](const std::string& p) { return p.substr(0, kTimeKeyLength) == key; });
  periods.emplace_back(line);
  return writeSortedPeriods(region, std::move(periods));
}

bool ReplaceTimeRegionPeriod(std::string_view region, std::string_view oldLine,
                             std::string_view newLine) {
  const SharedFileLock lock(TimeRegionPath(region));
  if (!lock.held()) return false;
  const auto file = readRegionLines(region);
  if (!file) return false;
  Lines periods = periodLinesOf(*file);
  auto old = std::find(periods.begin(), periods.end(), oldLine);
  // If the old line is no longer in the file, the new one is added instead, so the edit is not
  // lost.
  if (old != periods.end())
    *old = std::string(newLine);
  else
    periods.emplace_back(newLine);
  return writeSortedPeriods(region, std::move(periods));
}

bool RewriteTimeRegionHeader(std::string_view region, std::string_view stampKey,
                             std::string_view signatureText) {
  const SharedFileLock lock(TimeRegionPath(region));
  if (!lock.held()) return false;
  const auto read = readRegionLines(region);
  if (!read) return false;
  Lines file = *read;
  std::string header = TimeRegionHeader(stampKey, signatureText);
  if (file.empty())
    file.push_back(header);
  else
    file[0] = header;
  return WriteTimeRegionFile(region, file);
}

// It takes no lock itself; the editing functions above call it while holding theirs. An error in
// creating the folder is not tested, as the write that follows then fails and reports it.
bool WriteTimeRegionFile(std::string_view region, const Lines& lines) {
  if (region.empty()) return false;
  fs::path path = TimeRegionPath(region);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return WriteLines(path, lines);
}

int CreateMissingTimeRegionFiles(const Lines& atlasLines, NewRegionFile kind) {
  // Without the folder TR every region would get a file without periods, and every place
  // would silently read offset 0: a missing folder is reported, not refilled.
  std::error_code ec;
  if (!fs::is_directory(ProgramFolder::path("TR"), ec)) return -1;
  int created = 0;
  for (const auto& line : atlasLines) {
    std::string_view field40 = Field(line, 26, 14);
    if (Trim(field40.substr(0, std::min<size_t>(11, field40.size()))).empty()) continue;
    if (field40.substr(0, 2) == "--") continue;
    std::string region = Trim(field40);
    // Many places can share a region: the first one creates the file, and later ones find it here,
    // so each new region is counted once.
    if (TimeRegionFileExists(region)) continue;
    Lines content;
    // The signature text goes in whether or not every change is signed, unlike the header of an
    // edit, which uses forChange(). With the kind Empty the file is written without lines.
    if (kind == NewRegionFile::HeaderOnly)
      content.push_back(TimeRegionHeader(CurrentUtcTimeKey(), ReadSignature().text));
    // Files created before the failing one stay on disk; a later call skips them and goes on with
    // the rest.
    if (!WriteTimeRegionFile(region, content)) return -1;
    ++created;
  }
  return created;
}

}  // namespace vm
