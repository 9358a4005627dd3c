/*
 * Picks lines out of fixed-width point tables by the numbers in set columns, and turns typed
 * search text into the angles they are compared with. Each search reads a line through its own
 * column reader and passes over lines that yield no number. Text is Windows-1251, one byte per
 * character, which the column positions rely on.
 */
#include "chart/tablesearch.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

struct Columns {
  size_t degrees, sign, minutes;  // 1-based first columns
};

// In every layout the sign starts 3 columns after the degrees and the minutes 7 after; a change to
// one start must keep to what the table's lines hold.
Columns columnsOf(PointTableKind kind) {
  switch (kind) {
    case PointTableKind::Asteroids: return {25, 28, 32};
    case PointTableKind::MidpointsByLongitude: return {24, 27, 31};
    case PointTableKind::FixedStars: return {33, 36, 40};
    default: return {30, 33, 37};
  }
}

// Needs both characters of the field to be present. A blank-padded " 5" reads as 5, while a blank
// field or one with any other character, such as "-5", gives nothing.
std::optional<int> twoDigitField(const std::string& line, size_t column) {
  if (line.size() < column + 1) return std::nullopt;
  const std::string field = Trim(line.substr(column - 1, 2));
  if (field.empty()) return std::nullopt;
  for (char c : field)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::atoi(field.c_str());
}

}  // namespace

std::optional<double> TableLineLongitude(PointTableKind kind, const std::string& line) {
  const Columns c = columnsOf(kind);
  const auto degrees = twoDigitField(line, c.degrees);
  const auto minutes = twoDigitField(line, c.minutes);
  if (!degrees || !minutes) return std::nullopt;
  // This cannot run past the end: the minutes, which lie further right, have already been read.
  const std::string sign = line.substr(c.sign - 1, 3);
  int k = 0;
  for (int s = 0; s < 12; ++s) {
    std::string abbrev;
    // The step of 30.1 lands between 0 and 1.1 degrees inside sign s, clear of the boundary with
    // the sign before.
    SignAbbrev(abbrev, s * 30.1);
    if (abbrev == sign) k = s;
  }
  // 15 degrees 30 minutes in the third sign (k = 2) gives 15 + 0.5 + 60 = 75.5.
  return *degrees + *minutes / 60.0 + 30.0 * k;
}

std::optional<double> TableLineDeclination(const std::string& line) {
  const auto degrees = twoDigitField(line, 20);
  const auto minutes = twoDigitField(line, 23);
  if (!degrees || !minutes) return std::nullopt;
  const double d = *degrees + *minutes / 60.0;
  // Column 26 holds the letter ю (0xFE) for a negative declination; a line that ends earlier
  // counts as positive.
  return line.size() >= 26 && line[25] == '\xFE' ? -d : d;
}

std::optional<double> TypedNumber(const std::string& text, double limit) {
  std::string t = Trim(text);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole text must be a number, so "12x" is refused, as are infinities and NaN; a magnitude
  // equal to the limit passes.
  if (end == t.c_str() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > limit) return std::nullopt;
  return v;
}

double AspectOfText(const std::string& cp1251) {
  static const std::pair<const char*, double> kWords[5] = {
      {"соединении", 0}, {"трине", 120}, {"секстиле", 60}, {"квадрате", 90}, {"оппозиции", 180}};
  const std::string t = Trim(cp1251);
  for (const auto& [word, value] : kWords)
    if (t == Ru(word)) return value;
  // Text that is neither a known word nor starts with a digit or sign gives 0, the same value as a
  // conjunction.
  if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '+' || t[0] == '-')) return 0;
  return AngularDistance(TypedNumber(t, 1000).value_or(0));
}

// Unlike the aspect box this takes no leading sign, so "-5" gives 0, and the number is not
// wrapped: 400 stays 400.
double TypedDegree(const std::string& cp1251) {
  const std::string t = Trim(cp1251);
  if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) return 0;
  return TypedNumber(t, 1000).value_or(0);
}

TableLines SearchByLongitude(PointTableKind kind, const TableLines& lines, double point,
                             double aspect, int orb) {
  TableLines found;
  std::string heading;
  for (const std::string& line : lines) {
    if (kind == PointTableKind::ArabicParts && Trim(line).size() <= 25) {
      heading = line;
      continue;
    }
    const auto longitude = TableLineLongitude(kind, line);
    // The separation is taken the short way round the circle: longitude 80 and point 350 are 90
    // apart, an exact square. The bound is strict, so with orb 1 a deviation of 1.5 is already
    // out.
    if (longitude && std::fabs(AngularDistance(*longitude - point) - aspect) < orb + 0.5) {
      if (!heading.empty()) found.push_back(heading);
      found.push_back(line);
    }
    heading.clear();
  }
  return found;
}

TableLines SearchByDeclination(const TableLines& lines, double point, bool parallel) {
  TableLines found;
  for (const std::string& line : lines) {
    const auto d = TableLineDeclination(line);
    if (!d) continue;
    // The parallel test compares signed values, so 0.3 and -0.4 match across the equator. The
    // contraparallel test needs a negative product, so a declination of exactly 0 never matches;
    // 20.5 and -20 do.
    const bool match = parallel ? std::fabs(*d - point) < 1
                                : std::fabs(std::fabs(*d) - std::fabs(point)) < 1 && *d * point < 0;
    if (match) found.push_back(line);
  }
  return found;
}

TableLines ShownSearchResult(const TableLines& found) {
  TableLines shown;
  for (const std::string& line : found)
    if (!line.empty()) shown.push_back(line);
  // Tested after the empty lines are dropped, so a result made only of empty lines also shows the
  // placeholder.
  if (shown.empty()) shown = {"", "", "", Ru("                             - Н Е Т -")};
  return shown;
}

TableLines SavedTableHeader(PointTableKind kind) {
  // 0x97 is the long dash in Windows-1251.
  const std::string dash(1, '\x97');
  auto rule = [&](int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += dash;
    return r;
  };
  switch (kind) {
    case PointTableKind::Asteroids:
      return {Ru("Название        Номер    Долгота        Широта    Соединение с планетами"), rule(74)};
    // The rule's parts of 27 and 22 dashes put its bars under those of the heading.
    case PointTableKind::MidpointsByDeclination:
      return {Ru("   Мидпойнт          Скл.  |     Параллель        | Контрпараллель"),
              rule(27) + "|" + rule(22) + "|" + rule(32)};
    case PointTableKind::MidpointsByLongitude:
      return {Ru(" Мидпойнт               Долгота    Дом   Соединение с планетами"), rule(71)};
    case PointTableKind::FixedStars:
      return {Ru("Название        Код      Ярк.      Долгота        Широта         ПВ      Склонение"),
              rule(83)};
    case PointTableKind::ArabicParts:
      return {Ru("Мидпойнт                       Долгота       Дом      Формула"), rule(72)};
  }
  return {};
}

}  // namespace vm
