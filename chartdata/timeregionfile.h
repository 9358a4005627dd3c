#pragma once
// The time-region file: one file per region in the folder TR, named by the region with
// the extension ".tr". Windows-1251, CR LF.
//
//   header        columns 1-14 TimeKey (UTC) of the last change, then the signature text
//   period line   columns 1-14  start TimeKey
//                 15 sign ('-' west, anything else east), 16-17 hours, 18 ':' or '~',
//                 19-20 minutes, 21 ':' or '~', 22-23 seconds of the standard offset
//                 ("?????????" in 15-23: undetermined offset; '~' marks local mean time)
//                 24-33 daylight start rule, 34-43 daylight end rule (DaylightRule)
//                 44 sign, 45-46 hours, 47 ':', 48-49 minutes, 50 ':', 51-52 seconds
//                 of the daylight shift
//
// Length classes of a period line: under 14 not a period line; 14-22 undetermined;
// 23-42 standard offset only; 43-51 daylight rules with a one-hour shift; 52 and more
// with the explicit shift. A '?' anywhere from column 15 on makes the line undetermined.
// Readers take only the digit pairs; the separators are never read.
//
// DaylightRule (10 characters): 1 day kind ('0'-'3' first digit of a fixed day, '4'-'9'
// the first to sixth given weekday, 'L' the last one), 2 second digit of the fixed day or
// the weekday (1 Monday .. 7 Sunday, 0 Sunday too), 3-4 month, 5-6 hour, 7-8 minute,
// 9-10 second. The start time is on the standard clock, the end time on the daylight
// clock; a start later in the year than the end is daylight time across the new year.
#include "core/textfile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

inline constexpr size_t kTimeKeyLength = 14;
inline constexpr size_t kPeriodOffsetOnlyLength = 23;
inline constexpr size_t kPeriodRulesLength = 43;
inline constexpr size_t kPeriodFullLength = 52;
inline constexpr int kDefaultDaylightShift = 3600;
// The first line the time-region window proposes for an empty region.
inline constexpr std::string_view kUndeterminedFirstPeriod = "00010101000000?????????";

struct DaylightRule {
  char kind = '0';  // '0'..'3' fixed day, '4'..'9' n-th weekday (kind - 3), 'L' last weekday
  int digit = 0;    // second digit: of the fixed day, or the weekday (0 and 7 are Sunday)
  int month = 1, hour = 0, minute = 0, second = 0;

  // Day of the month in the given year; an n-th weekday the month lacks lies past its end.
  int dayIn(int year) const;
  bool operator==(const DaylightRule&) const = default;
};

// One period line read by the length rules above.
struct TimeRegionPeriod {
  std::string startKey;        // columns 1-14 as written
  bool determined = false;     // false: undetermined (offset 0, no daylight time)
  int standardOffset = 0;      // seconds, positive east of Greenwich
  bool localMeanTime = false;  // written with '~' separators
  bool hasDaylight = false;
  DaylightRule start, end;
  int shift = kDefaultDaylightShift;  // seconds
};

// Reads one period line. A line whose used digit positions hold anything but digits
// (and no '?') is malformed and reads as undetermined. Lines under 14 characters give
// nothing.
std::optional<TimeRegionPeriod> ParseTimeRegionPeriod(std::string_view line);
// Fourteen digits at the start of the text that name a valid date and time (year 1 on).
bool IsValidTimeKey(std::string_view text);
// How closely a region file is checked.
enum class RegionFileCheck {
  Strict,  // a file from outside (a download, an import): a header starting with a valid
           // key, then period lines of the lengths 14, 23, 43 or 52 that the writers write,
           // with their signs and separators
  Reader,  // a file of the folder TR as the readers take it: no control character, and
           // every period line's used fields read (a valid start key, offset, rules and
           // shift digits in range, a rule month 00 included); the header is free text, and
           // lines under 14 characters are no period lines
};
// The first line of a region file that does not read (1-based), or 0 when it reads whole.
int FirstBadTimeRegionLine(const Lines& lines, RegionFileCheck kind);
// The start key of a period line rebuilt from its six numbers (year, month, day, hour,
// minute, second of columns 1-14), as the readers compare it.
std::string PeriodLineKey(std::string_view line);

// The line of a period: 23 characters without daylight time (with "?????????" when
// undetermined), 52 with it. The shift is always written out.
std::string FormatTimeRegionPeriod(const TimeRegionPeriod& period);
std::string FormatDaylightRule(const DaylightRule& rule);
std::optional<DaylightRule> ParseDaylightRule(std::string_view text);

// Path of a region's file ("TR\<region>.tr"); the region name is made safe as one path
// component. An empty region has no file.
std::filesystem::path TimeRegionPath(std::string_view region);
bool TimeRegionFileExists(std::string_view region);

// The file Signature: line 1 the signature text, line 2 1 when every change is signed.
struct Signature {
  std::string text;
  bool signEveryChange = false;
  // The text a change writes into the header: the signature only when every change is signed.
  std::string forChange() const { return signEveryChange ? text : std::string(); }
};
// A missing or short file reads as an empty signature that signs nothing.
[[nodiscard]] Signature ReadSignature();
[[nodiscard]] bool WriteSignature(const Signature& signature);

std::string TimeRegionHeader(std::string_view stampKey, std::string_view signatureText);

// Writers. Each reads the whole file (a missing one counts as empty), rewrites it whole
// through writeLines and returns false when it cannot be written. The header they write
// is the present UTC TimeKey followed by the signature of a change, unless said otherwise.
//
// Adds a period: every line with the same start key is replaced by it; the period lines
// are sorted as texts.
bool AddTimeRegionPeriod(std::string_view region, std::string_view line);
// Changes a period: the first line equal to oldLine is replaced by newLine (other lines
// with the new key stay); sorted as texts.
bool ReplaceTimeRegionPeriod(std::string_view region, std::string_view oldLine,
                             std::string_view newLine);
// A new header with the given stamp and signature text; the period lines are kept.
[[nodiscard]] bool RewriteTimeRegionHeader(std::string_view region, std::string_view stampKey,
                                           std::string_view signatureText);
// The whole file as given (header first, or nothing for an empty region).
[[nodiscard]] bool WriteTimeRegionFile(std::string_view region, const Lines& lines);

enum class NewRegionFile { Empty,
                           HeaderOnly };
// Creates the file of every region named in the atlas lines that has none: a region
// field (columns 27-40) not blank in its first 11 characters and not starting with "--".
// HeaderOnly writes the present UTC TimeKey and line 1 of Signature. Returns the number
// of files created, or -1 when one could not be written or the folder TR is missing
// (nothing is created then).
int CreateMissingTimeRegionFiles(const Lines& atlasLines, NewRegionFile kind);

}  // namespace vm
