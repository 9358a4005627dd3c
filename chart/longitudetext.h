#pragma once
// Texts of longitudes within their sign (the sign itself is drawn as a glyph) and of
// houses as Roman numerals. Every operation assigns the text passed by reference; a key
// outside a table leaves it as it was unless said otherwise.
#include "core/housesystems.h"
#include "core/points.h"

#include <functional>
#include <string>

namespace vm {

// "DD   MM": minutes rounded (60 written as 59); three blanks left for the sign glyph.
void LongitudeInSignText(std::string& result, double longitude);
// "DD°MM'SS\"": minutes cut, seconds rounded (60 written as 59).
void LongitudeDmsText(std::string& result, double longitude);
// "DD   MM'SS\"": eleven characters.
void LongitudeInSignDmsText(std::string& result, double longitude);
// The same eleven characters appended to the caller's text.
void AppendLongitudeInSignDmsText(std::string& out, double longitude);
// The head of a body's row in the tables, appended: the eleven characters above, the motion
// mark and the sign's glyph.
void AppendBodyRowHead(std::string& out, double longitude, char mark);

void RomanNumeral(int house, std::string& result);    // 1..12: "I" .. "XII"
void HouseNumeralAs(int house, std::string& result);  // as RomanNumeral, house I as "Aе"
void HouseRoman(int key, std::string& result);        // 1..30: 13..24 cusp codes, 25..30 I..VI
// "в VII доме", "во II доме" (houses 2 and 14); a house without a numeral gives
// "в  доме".
void InHouseText(int house, std::string& result);

// Finders of the current chart's house, handed in by the chart store's owner.
using HouseOfLongitudeFn = std::function<int(double longitude)>;  // 1..12, 0 when none
using HouseOfBodyFn = std::function<int(BodyIndex)>;              // 1..12, other: none

// Numeral of the house of a longitude; four blanks when the chart has no houses.
void HouseRomanOfLongitude(std::string& result, double longitude, HouseSystem houseSystemInUse,
                           const HouseOfLongitudeFn& houseOfLongitude);
// Four-character planet-table label of the house of a body (" III", "VIII", ...); four
// blanks when the chart has no houses.
void BodyHouseLabel(BodyIndex bodyIndex, std::string& result, HouseSystem houseSystemInUse,
                    const HouseOfBodyFn& houseOfBody);
// The same label of a house already found, appended to the caller's text: four blanks when
// the chart has no houses, nothing for a house outside 1..12.
void AppendHouseLabel(std::string& out, HouseSystem houseSystemInUse, int house);

// "куспид VII дома " for the cusp codes 13..24 (12 + house).
void CuspName(int cuspCode, std::string& result);
// "куспид VII дома (Плацидус)" with the house system set for the month forecast.
void CuspNameWithSystem(int cuspCode, std::string& result, HouseSystem monthHouseSystem);

}  // namespace vm
