/*
 * Reads the arc out of a run-file line and picks the colour of that entry by how far the arc lies
 * from the manual offsets. The first character selects the rule: "+", "-" and "N" lines are
 * measured against the natal offset, "*" lines against the solar one. Without a natal offset, or
 * without a readable arc, an entry stays black.
 */
#include "rectify/offsetcolours.h"

#include <cmath>
#include <cstdlib>

namespace vm {

std::optional<double> ArcValueOfLine(const std::string& line) {
  const size_t open = line.find('(');
  const size_t degree = line.find('\xB0');
  // Also turns away a degree sign that stands before the bracket or directly after it, so the
  // length below cannot wrap.
  if (open == std::string::npos || degree == std::string::npos || degree <= open + 1)
    return std::nullopt;
  const std::string number = line.substr(open + 1, std::min<size_t>(degree - open - 1, 9));
  char* end = nullptr;
  const double v = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || !std::isfinite(v)) return std::nullopt;
  return v;
}

ArcEntryColour ArcEntryColourOf(const std::string& line, double N, double S) {
  if (line.empty()) return ArcEntryColour::Black;
  const bool offsets = N != kNoManualOffset;
  const auto value = ArcValueOfLine(line);
  if (!offsets || !value) return ArcEntryColour::Black;
  const double h = *value;
  const char kind = line[0];
  if (kind == '+' || kind == '-') {
    // Conjunctions (the glyph byte of "К") keep a wider tolerance.
    const double g = line.find('\xCA') != std::string::npos ? 1.001 : 0.5001;
    const double d = std::fabs(h - N);
    if (d < g) return ArcEntryColour::Red;
    return d < 2 * g ? ArcEntryColour::Black : ArcEntryColour::Grey;
  }
  // Searched from the second character, since in a solar line the first is itself a star.
  const bool star = line.find('*', 1) != std::string::npos;
  const double g = 2.5001;
  if (kind == 'N') {
    const double d = std::fabs(h - N);
    if (d < g && star) return ArcEntryColour::Red;
    return (d < 2.2 * g && star) || d < g ? ArcEntryColour::Black : ArcEntryColour::Grey;
  }
  if (kind == '*') {
    const double d = std::fabs(h - S);
    if (d < g && star) return ArcEntryColour::Red;
    if (star) return d < 2.2 * g ? ArcEntryColour::Black : ArcEntryColour::Grey;
    return d < g ? ArcEntryColour::Black : ArcEntryColour::Grey;
  }
  return ArcEntryColour::Black;
}

}  // namespace vm
