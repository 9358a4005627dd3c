/*
 * Cuts fixed-column text into fields and converts fields to numbers and back. The number readers
 * strip the surrounding blanks, then pass the rest to numberFilling, which accepts a text only
 * when the whole of it is a number; each reader turns a refusal into its fallback or an empty
 * optional. Field returns a view into the caller's line, which must outlive it.
 */
#include "core/fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vm {

std::string_view Field(std::string_view line, size_t start, size_t length) {
  // substr throws for a start beyond the end, so a short line is answered here with an empty
  // field.
  if (start >= line.size()) return {};
  return line.substr(start, length);
}

std::string Trim(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

std::string TrimRight(std::string_view text) {
  size_t e = text.find_last_not_of(' ');
  if (e == std::string_view::npos) return {};
  return std::string(text.substr(0, e + 1));
}

std::string TrimmedField(std::string_view line, size_t start, size_t length) {
  return Trim(Field(line, start, length));
}

std::string PadRight(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string PadLeft(std::string_view text, size_t width, char fill) {
  // A longer text is returned whole, where PadRight would cut it.
  if (text.size() >= width) return std::string(text);
  return std::string(width - text.size(), fill) + std::string(text);
}

std::string ZeroPadded(long value, size_t width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  std::string sign = value < 0 ? "-" : "";
  // The sign takes one place of the width: -42 at width 5 leaves 4 for the digits and gives
  // "-0042".
  size_t w = width > sign.size() ? width - sign.size() : 0;
  return sign + PadLeft(digits, w, '0');
}

int DigitsAt(std::string_view text, size_t at, size_t length) {
  // Nine digits stay within int; ten could overflow it.
  if (length > 9 || text.size() < at + length) return -1;
  int value = 0;
  for (size_t i = at; i < at + length; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

namespace {

// A number of type T filling the whole of `t` ("199x" is none), one leading '+' allowed.
template <class T>
std::optional<T> numberFilling(std::string_view t) {
  // from_chars reads a leading minus but refuses a plus.
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  T v{};
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || p == t.data() || p != t.data() + t.size()) return std::nullopt;
  return v;
}

}  // namespace

long ToLong(std::string_view text, long fallback) {
  return numberFilling<long>(Trim(text)).value_or(fallback);
}

std::optional<int> ParseSettingsInteger(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
  const std::string_view t = text.substr(first, last - first);
  // numberFilling would drop the plus and read "+-5" as -5.
  if (t.starts_with("+-")) return std::nullopt;
  return numberFilling<int>(t);
}

double ToDouble(std::string_view text, double fallback) {
  const std::optional<double> v = numberFilling<double>(Trim(text));
  // from_chars also reads "inf" and "nan" as numbers.
  return v && std::isfinite(*v) ? *v : fallback;
}

std::string FormatDouble(double value, int decimals) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  // Fixed notation of a huge value outgrows the buffer: 1e70 needs 71 digits.
  if (ec != std::errc()) return "0";
  return std::string(buf, p);
}

namespace {
bool isControlByte(char c) {
  // Where char is signed, bytes from 0x80 up are negative and would pass for control bytes without
  // the cast.
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}
}  // namespace

bool HoldsControlCharacter(std::string_view text) {
  for (char c : text)
    if (isControlByte(c)) return true;
  return false;
}

std::string WithoutControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!isControlByte(c)) out += c;
  return out;
}

}  // namespace vm
