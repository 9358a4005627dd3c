/*
 * Checks the Windows-1251 texts made for longitudes, houses and cusps against strings written out
 * by hand. Most formatters run through FilledAfter or FilledBy, whose text begins as kUntouched,
 * so one comparison tells whether a call replaced that text, appended to it or left it alone. The
 * remaining checks set up the string themselves, and some pass one string through several calls to
 * show that a refused code keeps the previous result, so those calls depend on their order. The
 * house labels are also fed to the lookups that parse them, which ties the written form to the
 * read one.
 */
#include "chart/longitudetext.h"

#include "core/angletext.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/utf8text.h"

#include "tests/support/filledresult.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vm {
namespace {

using testsupport::FilledAfter;
using testsupport::FilledBy;
using testsupport::kUntouched;

// These forms replace the caller's text, so the expected strings stand without kUntouched. Degrees
// count from the start of the 30-degree sign: 61°02'03" is written with 01 degrees, since 61 - 60
// = 1.
TEST(LongitudeText, WithinTheSign) {
  struct Case {
    void (*op)(std::string&, double);
    double longitude;
    const char* expected;
  };
  const Case cases[] = {
      {LongitudeInSignText, 45.9999, "15   59"},  // 60 minutes written as 59
      {LongitudeInSignText, 30.0, "00   00"},
      {LongitudeInSignText, 0.25, "00   15"},
      {LongitudeInSignText, 359.5, "29   30"},
      {LongitudeInSignText, 10.375, "10   22"},  // 22.5 minutes go to the even 22
      {LongitudeDmsText, 12.5, "12°30'00\""},
      {LongitudeDmsText, 359.99999, "29°59'59\""},  // 60 seconds written as 59
      {LongitudeDmsText, 61.0 + 2.0 / 60 + 3.0 / 3600, "01°02'03\""},
      {LongitudeInSignDmsText, 123.456, "03   27'22\""},
      {LongitudeInSignDmsText, 0.0, "00   00'00\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilledAfter(c.op, c.longitude), Ru(c.expected)) << c.longitude << " " << c.expected;
  // The width is counted in bytes: 200.123 is 20.123 degrees into its sign, written as 20, three
  // blanks, 07'23", which makes 11. A two-byte character in the text would break the count.
  EXPECT_EQ(FilledAfter(LongitudeInSignDmsText, 200.123).size(), 11u);
}

// The forms the body rows are written with, appended after the caller's text, each worked
// out by hand: degrees cut, minutes rounded (half to even) or cut with the seconds rounded,
// never carried (60 written as 59); a non-number reads as 0 and north.
TEST(LongitudeText, RowFormsAppendToTheCallersText) {
  using Append = void (*)(std::string&, double);
  // AppendBodyRowHead takes the mark as a third argument; these captureless lambdas fix it, so
  // that the call fits the same function pointer type as the other rows of the table.
  const Append rowHeadR = [](std::string& out, double x) { AppendBodyRowHead(out, x, 'R'); };
  const Append rowHeadBlank = [](std::string& out, double x) { AppendBodyRowHead(out, x, ' '); };
  const struct {
    Append op;
    double x;
    std::string expected;  // after the caller's text (Windows-1251)
  } cases[] = {
      {AppendAngleTextDegMinNS, -23.44, Ru("23°26'ю")},        // 26.4 minutes
      {AppendAngleTextDegMinNS, 0.0, Ru("00°00'с")},
      {AppendAngleTextDegMinNS, 12.99999, Ru("12°59'с")},      // 59.9994 minutes round to 60: 59
      {AppendAngleTextDegMinNS, 359.99, Ru("359°59'с")},       // 59.4 minutes
      {AppendAngleTextDegMinNS, NAN, Ru("00°00'с")},
      {AppendAngleTextDddMin, -7.5, Ru("007°30'")},
      {AppendAngleTextDddMin, 0.0, Ru("000°00'")},
      {AppendAngleTextDddMin, 359.9999, Ru("359°59'")},        // 59.994 minutes
      {AppendAngleTextDddMin, 1000.25, Ru("1000°15'")},        // a longer number stays whole
      {AppendAngleTextDddMin, NAN, Ru("000°00'")},
      {AppendAngleTextDegMinSecNS, -0.5, Ru("00°30'00\"ю")},
      {AppendAngleTextDegMinSecNS, 359.99, Ru("359°59'24\"с")},   // 59.4 minutes: 59 and 24 seconds
      {AppendAngleTextDegMinSecNS, 12.9999999, Ru("12°59'59\"с")},  // 59.9996 seconds: 59
      {AppendAngleTextDegMinSecNS, NAN, Ru("00°00'00\"с")},
      {AppendAngleTextDegMinSec, -7.5, Ru("7°30'00\"")},
      {AppendAngleTextDegMinSec, 0.0, Ru("0°00'00\"")},
      {AppendAngleTextDegMinSec, NAN, Ru("0°00'00\"")},
      {AppendAngleTextDddMinSec, 359.99, Ru("359°59'24\"")},
      {AppendAngleTextDddMinSec, -0.25, Ru("000°15'00\"")},
      {AppendLongitudeInSignDmsText, 359.99, Ru("29   59'24\"")},  // 29.99 in Pisces
      {AppendLongitudeInSignDmsText, 45.999999, Ru("15   59'59\"")},  // 59.9964 seconds: 59
      {AppendLongitudeInSignDmsText, 0.0, Ru("00   00'00\"")},
      {AppendLongitudeInSignDmsText, NAN, Ru("00   00'00\"")},
      // Below 0 the parts keep their sign: -10.5 is -10 degrees and -30 minutes.
      {AppendLongitudeInSignDmsText, -10.5, Ru("-10   -30'00\"")},
      // 3.456 in Leo, 27.36 minutes, 21.6 seconds; then the mark and Leo's glyph.
      {rowHeadR, 123.456, std::string("03   27'22\"R\xAF")},
      {rowHeadBlank, 359.99, std::string("29   59'24\" \xC5")},  // Pisces
      {rowHeadBlank, 0.0, std::string("00   00'00\" \xA5")},     // Aries
      {rowHeadR, NAN, std::string("00   00'00\"R ")},           // no sign: a blank
  };
  // The comparison is made on the Windows-1251 bytes; the conversion to UTF-8 serves only the
  // failure message.
  for (const auto& c : cases)
    EXPECT_EQ(FilledAfter(c.op, c.x), kUntouched + c.expected) << c.x << " " << Utf8FromCp1251(c.expected).utf8();
}

// RomanNumeral takes 1 to 12 and leaves the text alone outside that range. HouseNumeralAs differs
// at house 1, where it writes a mark in place of the numeral. HouseRoman also folds higher codes
// back to houses: 14 - 12 = 2 and 26 - 24 = 2 both give II, and 30 is the last code accepted.
TEST(HouseText, Numerals) {
  EXPECT_EQ(FilledBy(RomanNumeral, 1), "I");
  EXPECT_EQ(FilledBy(RomanNumeral, 9), "IX");
  EXPECT_EQ(FilledBy(RomanNumeral, 12), "XII");
  EXPECT_EQ(FilledBy(RomanNumeral, 0), kUntouched);
  EXPECT_EQ(FilledBy(RomanNumeral, 13), kUntouched);
  EXPECT_EQ(FilledBy(HouseNumeralAs, 1), "A\xE5");
  EXPECT_EQ(FilledBy(HouseNumeralAs, 7), "VII");
  EXPECT_EQ(FilledBy(HouseNumeralAs, 13), kUntouched);
  EXPECT_EQ(FilledBy(HouseRoman, 14), "II");
  EXPECT_EQ(FilledBy(HouseRoman, 24), "XII");
  EXPECT_EQ(FilledBy(HouseRoman, 25), "I");
  EXPECT_EQ(FilledBy(HouseRoman, 26), "II");
  EXPECT_EQ(FilledBy(HouseRoman, 30), "VI");
  EXPECT_EQ(FilledBy(HouseRoman, 31), kUntouched);
  EXPECT_EQ(FilledBy(HouseRoman, 0), kUntouched);
}

// The labels written here are the ones the glyph lookups read back.
TEST(HouseText, NumeralsReadBackAsHousesAndCusps) {
  for (int house = 1; house <= 12; ++house) {
    std::string label = FilledBy(HouseNumeralAs, house);
    EXPECT_EQ(HouseOfText(label), house) << house;
    EXPECT_EQ(HouseOfText("[ " + label + " _"), house) << house;
    // The leading 12 and the closing blank must not disturb the reading: for house 7 the text is
    // "12VII " and the code is 12 + 7 = 19.
    EXPECT_EQ(CuspCodeFromNumeral("12" + label + " "), 12 + house) << house;
  }
}

// The preposition follows the code and not the numeral: 2 and 14 take the longer form, while 26
// gives the same II with the short one. A code without a numeral still yields the phrase, with
// nothing between its two blanks.
TEST(HouseText, InHouse) {
  EXPECT_EQ(FilledBy(InHouseText, 14), Ru("во II доме"));
  EXPECT_EQ(FilledBy(InHouseText, 2), Ru("во II доме"));
  EXPECT_EQ(FilledBy(InHouseText, 7), Ru("в VII доме"));
  EXPECT_EQ(FilledBy(InHouseText, 26), Ru("в II доме"));
  EXPECT_EQ(FilledBy(InHouseText, 0), Ru("в  доме"));
  EXPECT_EQ(FilledBy(InHouseText, 31), Ru("в  доме"));
}

TEST(HouseText, HouseOfLongitudeAndBodyLabels) {
  // Stands in for the chart's cusps with equal houses from 0 degrees: 100 / 30 is cut to 3, so the
  // house is 4. The remainder by 12 brings 360 back to house 1, and a longitude outside 0 to 360
  // gives 0, meaning no house.
  auto houseOfLongitude = [](double longitude) {
    return longitude < 0 || longitude > 360 ? 0 : static_cast<int>(longitude / 30) % 12 + 1;
  };
  std::string result = kUntouched;
  HouseRomanOfLongitude(result, 100.0, HouseSystem::NoHouses, houseOfLongitude);
  EXPECT_EQ(result, "    ");
  HouseRomanOfLongitude(result, 100.0, HouseSystem::Placidus, houseOfLongitude);
  EXPECT_EQ(result, "IV");
  HouseRomanOfLongitude(result, 400.0, HouseSystem::Placidus, houseOfLongitude);
  EXPECT_EQ(result, "IV");  // house 0 leaves the text as it was

  // Labels are padded to four characters, the width of VIII, so that columns stay aligned; the
  // four blanks written without a house system keep the same width.
  const char* labels[] = {"  I ", " II ", " III", " IV ", " V  ", " VI ",
                          "VII ", "VIII", " IX ", " X  ", " XI ", "XII "};
  for (int house = 1; house <= 12; ++house) {
    std::string label = kUntouched;
    BodyHouseLabel(BodyIndex(5), label, HouseSystem::Regiomontanus, [house](BodyIndex) { return house; });
    EXPECT_EQ(label, labels[house - 1]);
    EXPECT_EQ(label.size(), 4u);
  }
  // Without a house system the label is blank whatever the body, even though the callback offers
  // the valid house 3.
  for (int body = -7; body <= 13; ++body) {
    std::string label = kUntouched;
    BodyHouseLabel(BodyIndex(body), label, HouseSystem::NoHouses, [](BodyIndex) { return 3; });
    EXPECT_EQ(label, "    ") << body;
  }
  // With a house system in use, a house outside 1 to 12 writes nothing, not even blanks, so the
  // caller's text survives.
  for (int house : {0, -30, 13}) {
    std::string label = kUntouched;
    BodyHouseLabel(BodyIndex(22), label, HouseSystem::Placidus, [house](BodyIndex) { return house; });
    EXPECT_EQ(label, kUntouched) << house;
  }
  // The label of a house already found, appended after the caller's text.
  for (int house = 1; house <= 12; ++house) {
    std::string out = kUntouched;
    AppendHouseLabel(out, HouseSystem::Koch, house);
    EXPECT_EQ(out, kUntouched + labels[house - 1]);
  }
  for (int house : {0, -30, 13, 3}) {
    std::string out = kUntouched;
    AppendHouseLabel(out, HouseSystem::NoHouses, house);
    EXPECT_EQ(out, kUntouched + "    ") << house;
    out = kUntouched;
    // House 3 is in the list only for the check without a house system. Under EqualAsc it is a
    // valid house and would append its label, so it is skipped here and the text stays as reset.
    if (house != 3) AppendHouseLabel(out, HouseSystem::EqualAsc, house);
    EXPECT_EQ(out, kUntouched) << house;
  }
}

// Cusp codes run from 13 to 24, the house being the code less 12: 19 gives VII. The name ends in a
// blank, after which the house system follows in brackets.
TEST(HouseText, CuspNames) {
  EXPECT_EQ(FilledBy(CuspName, 13), Ru("куспид I дома "));
  EXPECT_EQ(FilledBy(CuspName, 19), Ru("куспид VII дома "));
  EXPECT_EQ(FilledBy(CuspName, 24), Ru("куспид XII дома "));
  EXPECT_EQ(FilledBy(CuspName, 12), kUntouched);
  EXPECT_EQ(FilledBy(CuspName, 25), kUntouched);
  std::string result = kUntouched;
  CuspNameWithSystem(22, result, HouseSystem::Placidus);
  EXPECT_EQ(result, Ru("куспид X дома (Плацидус)"));
  CuspNameWithSystem(14, result, HouseSystem::EqualMc);
  EXPECT_EQ(result, Ru("куспид II дома (М-Дома)"));
  // Code 30 lies beyond the cusps, so the string must still hold the name written for 14;
  // resetting it before this call would remove what is being checked.
  CuspNameWithSystem(30, result, HouseSystem::Placidus);
  EXPECT_EQ(result, Ru("куспид II дома (М-Дома)"));
}

}  // namespace
}  // namespace vm
