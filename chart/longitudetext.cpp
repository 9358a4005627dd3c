#include "chart/longitudetext.h"

#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/rounding.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace vm {
namespace {

constexpr std::string_view kRomanNumerals[] = {"I", "II", "III", "IV", "V", "VI",
                                               "VII", "VIII", "IX", "X", "XI", "XII"};

// Degrees within the sign and the rest of the longitude beyond them.
struct InSign {
  int degrees = 0;
  double fraction = 0;
};

InSign inSign(double longitude) {
  if (!std::isfinite(longitude)) longitude = 0;
  double within = longitude - 30.0 * TruncToInt(longitude / 30.0);
  InSign p;
  p.degrees = TruncToInt(within);
  p.fraction = within - p.degrees;
  return p;
}

// Minutes cut and seconds rounded (60 written as 59).
void minutesAndSeconds(const InSign& p, int& minutes, int& seconds) {
  minutes = TruncToInt(p.fraction * 60.0);
  seconds = RoundHalfEven((p.fraction - minutes / 60.0) * 3600.0);
  if (seconds == 60) seconds = 59;
}

bool isHouse(int house) { return house >= 1 && house <= 12; }

// Room for the longest of the texts below: three numbers, the marks, a motion mark and a glyph.
constexpr std::size_t kRoom = 3 * kNumberRoom + 8;

// Degrees, a mark, minutes, "'", then seconds and '"' when given, written at `at`; answers the
// end. The texts are written into a room on the stack and appended at once: the charts write
// many.
char* putDegreesMinutes(char* at, int degrees, std::string_view mark, int minutes, const int* seconds) {
  at = PutTwoDigits(at, degrees);
  at = std::copy(mark.begin(), mark.end(), at);
  at = PutTwoDigits(at, minutes);
  if (seconds) {
    *at++ = '\'';
    at = PutTwoDigits(at, *seconds);
    *at++ = '"';
  }
  return at;
}

void degreesMinutesText(std::string& result, int degrees, std::string_view mark, int minutes, const int* seconds) {
  char room[kRoom];
  result.assign(room, static_cast<std::size_t>(putDegreesMinutes(room, degrees, mark, minutes, seconds) - room));
}

// "DD   MM'SS\"" of a longitude within its sign.
char* putInSignDms(char* at, double longitude) {
  InSign p = inSign(longitude);
  int minutes = 0, seconds = 0;
  minutesAndSeconds(p, minutes, seconds);
  return putDegreesMinutes(at, p.degrees, "   ", minutes, &seconds);
}

// The planet-table label of a house, four blanks when the chart has no houses; empty for a
// house outside 1..12.
std::string_view houseLabel(HouseSystem houseSystemInUse, int house) {
  static constexpr std::string_view kLabels[] = {"  I ", " II ", " III", " IV ",
                                                 " V  ", " VI ", "VII ", "VIII",
                                                 " IX ", " X  ", " XI ", "XII "};
  if (!HasHouses(houseSystemInUse)) return "    ";
  return isHouse(house) ? kLabels[house - 1] : std::string_view();
}

}  // namespace

void LongitudeInSignText(std::string& result, double longitude) {
  InSign p = inSign(longitude);
  int minutes = RoundHalfEven(p.fraction * 60.0);
  if (minutes == 60) minutes = 59;
  degreesMinutesText(result, p.degrees, "   ", minutes, nullptr);
}

void LongitudeDmsText(std::string& result, double longitude) {
  InSign p = inSign(longitude);
  int minutes = 0, seconds = 0;
  minutesAndSeconds(p, minutes, seconds);
  degreesMinutesText(result, p.degrees, "\xB0", minutes, &seconds);
}

void LongitudeInSignDmsText(std::string& result, double longitude) {
  result.clear();
  AppendLongitudeInSignDmsText(result, longitude);
}

void AppendLongitudeInSignDmsText(std::string& out, double longitude) {
  char room[kRoom];
  out.append(room, static_cast<std::size_t>(putInSignDms(room, longitude) - room));
}

void AppendBodyRowHead(std::string& out, double longitude, char mark) {
  char room[kRoom];
  char* at = putInSignDms(room, longitude);
  *at++ = mark;
  *at++ = static_cast<char>(SignGlyph(longitude));
  out.append(room, static_cast<std::size_t>(at - room));
}

void RomanNumeral(int house, std::string& result) {
  if (isHouse(house)) result = kRomanNumerals[house - 1];
}

void HouseNumeralAs(int house, std::string& result) {
  if (house == 1)
    result = "A\xE5";  // Latin A and the Cyrillic е: the label of the Ascendant's house
  else
    RomanNumeral(house, result);
}

void HouseRoman(int key, std::string& result) {
  if (key >= 1 && key <= 30) RomanNumeral((key - 1) % 12 + 1, result);
}

void InHouseText(int house, std::string& result) {
  static const std::string kIn = Ru("в "), kInO = Ru("во "), kHouse = Ru(" доме");
  std::string numeral;
  HouseRoman(house, numeral);
  result = (house == 2 || house == 14 ? kInO : kIn) + numeral + kHouse;
}

void HouseRomanOfLongitude(std::string& result, double longitude, HouseSystem houseSystemInUse,
                           const HouseOfLongitudeFn& houseOfLongitude) {
  if (!HasHouses(houseSystemInUse)) {
    result = "    ";
    return;
  }
  int house = houseOfLongitude(longitude);
  if (house != 0) HouseRoman(house, result);
}

void BodyHouseLabel(BodyIndex bodyIndex, std::string& result, HouseSystem houseSystemInUse,
                    const HouseOfBodyFn& houseOfBody) {
  const std::string_view label = houseLabel(houseSystemInUse, HasHouses(houseSystemInUse) ? houseOfBody(bodyIndex) : 0);
  if (!label.empty()) result = label;
}

void AppendHouseLabel(std::string& out, HouseSystem houseSystemInUse, int house) {
  out += houseLabel(houseSystemInUse, house);
}

void CuspName(int cuspCode, std::string& result) {
  if (cuspCode < 13 || cuspCode > 24) return;
  static const std::string kCusp = Ru("куспид "), kOfHouse = Ru(" дома ");
  std::string numeral;
  HouseRoman(cuspCode - 12, numeral);
  result = kCusp + numeral + kOfHouse;
}

void CuspNameWithSystem(int cuspCode, std::string& result, HouseSystem monthHouseSystem) {
  if (cuspCode < 13 || cuspCode > 24) return;
  static const std::string kCusp = Ru("куспид "), kOfHouse = Ru(" дома (");
  std::string numeral;
  HouseRoman(cuspCode - 12, numeral);
  result = kCusp + numeral + kOfHouse + HouseSystemText(monthHouseSystem) + ")";
}

}  // namespace vm
