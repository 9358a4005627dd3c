#pragma once
// How the offset tables colour an arc entry against the manual offsets, and the arc value a
// run-file line carries.
#include <optional>
#include <string>

namespace vm {

// The manual offsets are "none" at this value.
inline constexpr double kNoManualOffset = 1000.0;

enum class ArcEntryColour {
  Black,  // agrees with the offsets, or no offsets are set
  Grey,   // far from them
  Red,    // close to them
};

// The signed number between the first "(" and the first "°" of a line (at most 9
// characters); nothing when the line holds none.
std::optional<double> ArcValueOfLine(const std::string& line);

// Colour of an equatorial ("+", "-"), natal ("N") or solar ("*") arc line.
ArcEntryColour ArcEntryColourOf(const std::string& line, double natalOffset, double solarOffset);

}  // namespace vm
