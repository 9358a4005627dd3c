/*
 * Forms the names of the arc table files and the fixed text forms of arcs, cusps and recipes.
 */
#include "rectify/arctables.h"

#include "core/programfolder.h"
#include "forecast/longterm/housesignificance.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vm {

std::string ArcTableName(int table, int event) {
  return "DOLUT\\" + std::to_string(table * 100 + event);
}

std::filesystem::path ArcTablePath(int table, int event) {
  return ProgramFolder::path(ArcTableName(table, event));
}

std::string BandArcTableName(int table, int event) {
  // Events 1 to 30 of table 3 take the files 301 to 330 and their bands 351 to 380; with 50 events
  // or more the two ranges would meet.
  static_assert(kMaxRectificationEvents < 50, "the band's files follow the range's");
  return ArcTableName(table, 50 + event);
}

std::filesystem::path BandArcTablePath(int table, int event) {
  return ProgramFolder::path(BandArcTableName(table, event));
}

std::string ArcTableReal(double value) {
  // Infinity and NaN print without an 'E', which the search below relies on, so they are written
  // as zero.
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14E", std::fabs(value));
  // buf: "3.40000000000000E+00"; the exponent gets four digits.
  std::string text(buf);
  const size_t e = text.find('E');
  const int exponent = std::atoi(text.c_str() + e + 1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  // A blank takes the place of a plus sign, so positive and negative values are equally long.
  return std::string(value < 0 ? "-" : " ") + text.substr(0, e) + tail;
}

std::string RectificationCuspLabel(int cusp) {
  static const char* const kLabels[13] = {"", "A\xE5 ", "II ", "III ", "IV ",
                                          " V ", "VI ", "VII ", "VIII ", "IX ",
                                          " X ", "XI ", "XII "};
  return cusp >= 1 && cusp <= 12 ? kLabels[cusp] : "";
}

std::string ArcAmountText(double arc) {
  // Tenths are cut off, not rounded, so 3.98 gives 3.9. The sign comes from the arc itself: -0.04
  // gives "(-0.0".
  const double a = std::fabs(arc);
  const double whole = std::trunc(a);
  const int tenth = static_cast<int>(std::trunc((a - whole) * 10));
  return std::string(arc >= 0 ? "(+" : "(-") + std::to_string(static_cast<long long>(whole)) +
         "." + std::to_string(tenth) + "\xB0";
}

std::string NatalArcLine(int cusp, char mark, BodyIndex body, double arc) {
  return "N" + RectificationCuspLabel(cusp) + mark + PlanetGlyph(body) +
         ArcAmountText(arc);
}

std::string SolarArcLine(int cusp, char mark, BodyIndex body, double arc, int recipe) {
  std::string line = "*" + RectificationCuspLabel(cusp) + mark + PlanetGlyph(body) +
                     ArcAmountText(arc);
  if (mark == ':') {
    // Writes the last two digits of the recipe: 5 gives "05", 12 gives "12".
    line += static_cast<char>('0' + recipe / 10 % 10);
    line += static_cast<char>('0' + recipe % 10);
  }
  return line;
}

}  // namespace vm
