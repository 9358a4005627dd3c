#include "chart/longitudetext.h"

#include "core/cp1251.h"
#include "core/rounding.h"
#include "core/words.h"

#include <cmath>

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

}  // namespace

void LongitudeInSignText(std::string& result, double longitude) {
  InSign p = inSign(longitude);
  int minutes = RoundHalfEven(p.fraction * 60.0);
  if (minutes == 60) minutes = 59;
  result = TwoDigitText(p.degrees) + "   " + TwoDigitText(minutes);
}

void LongitudeDmsText(std::string& result, double longitude) {
  InSign p = inSign(longitude);
  int minutes = 0, seconds = 0;
  minutesAndSeconds(p, minutes, seconds);
  result = TwoDigitText(p.degrees) + '\xB0' + TwoDigitText(minutes) + "'" +
           TwoDigitText(seconds) + '"';
}

void LongitudeInSignDmsText(std::string& result, double longitude) {
  InSign p = inSign(longitude);
  int minutes = 0, seconds = 0;
  minutesAndSeconds(p, minutes, seconds);
  result = TwoDigitText(p.degrees) + "   " + TwoDigitText(minutes) + "'" +
           TwoDigitText(seconds) + '"';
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
  static constexpr std::string_view kLabels[] = {"  I ", " II ", " III", " IV ",
                                                 " V  ", " VI ", "VII ", "VIII",
                                                 " IX ", " X  ", " XI ", "XII "};
  if (!HasHouses(houseSystemInUse)) {
    result = "    ";
    return;
  }
  int house = houseOfBody(bodyIndex);
  if (isHouse(house)) result = kLabels[house - 1];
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
