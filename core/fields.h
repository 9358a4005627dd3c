#pragma once
// Fixed-column fields of the system's data lines (archive, atlas, time regions).
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// Characters [start, start+length) of a line (0-based), shorter where the line ends.
std::string_view Field(std::string_view line, size_t start, size_t length);
// The same with blanks trimmed from both ends.
std::string TrimmedField(std::string_view line, size_t start, size_t length);
std::string Trim(std::string_view text);
// True when the text holds a control character (bytes 0-31 and 127: line breaks, tabs ...),
// which never belongs in a field of a fixed-column file.
bool HoldsControlCharacter(std::string_view text);
// The text without its control characters.
std::string WithoutControlCharacters(std::string_view text);
std::string TrimRight(std::string_view text);
// Text padded with blanks (or cut) to exactly width characters.
std::string PadRight(std::string_view text, size_t width);
std::string PadLeft(std::string_view text, size_t width, char fill = ' ');
// A number zero-padded to width digits ("0042"); the sign, if any, stands first.
std::string ZeroPadded(long value, size_t width);
// The number of `length` (at most 9) digits at `at`, or -1 when the text ends first or one
// of them is no digit: the fixed-width digit fields of the data lines.
int DigitsAt(std::string_view text, size_t at, size_t length);
inline bool InRange(int value, int low, int high) { return value >= low && value <= high; }
// Integer of a field; fallback when it holds no number, or anything after the number
// ("199x"), or a number beyond the range of long. Blanks around it and a sign are allowed.
long ToLong(std::string_view text, long fallback = 0);
// The whole number of a settings line: blanks and tabs around it, an optional sign and
// decimal digits, within int. Anything else ("199x", "7 30", an empty line) is none.
std::optional<int> ParseSettingsInteger(std::string_view text);
// Real number with '.' as the decimal separator whatever the locale; fallback as above,
// also for an infinite value or no number.
double ToDouble(std::string_view text, double fallback = 0.0);
std::string FormatDouble(double value, int decimals);

}  // namespace vm
