// Aspect names by angle, the words of a time span and the partner phrases.
#include "horary/aspectwords.h"
#include "core/cp1251.h"
#include "core/utf8text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vm::horary {
namespace {

// Both functions write into the caller's string and touch it only for an angle they know. A caller
// therefore has to set the string beforehand, or it keeps the previous name.
TEST(AspectWords, NamesByAngleLeaveUnnamedAnglesAlone) {
  std::string s = "x";
  AspectNameByAngle(51, s);
  EXPECT_EQ(Utf8FromCp1251(s).utf8(), "септиль");
  AspectNamePrepositionalByAngle(180, s);
  EXPECT_EQ(Utf8FromCp1251(s).utf8(), "оппозиции");
  // 999, 666 and -1 are what AspectGlyphAngle gives for glyphs 230 and 231 and for a character
  // like 'x', so its result can be passed on unchecked. The string is reset to "keep" each round,
  // so that any write would show.
  for (int unnamed : {52, 666, 999, -1}) {
    s = "keep";
    AspectNameByAngle(unnamed, s);
    EXPECT_EQ(s, "keep");
    AspectNamePrepositionalByAngle(unnamed, s);
    EXPECT_EQ(s, "keep");
  }
}

TEST(AspectWords, ClassesOfGlyphs) {
  EXPECT_EQ(AspectClassOfGlyph(202), 0);
  EXPECT_EQ(AspectClassOfGlyph(203), 1);
  EXPECT_EQ(AspectClassOfGlyph(207), 1);
  EXPECT_EQ(AspectClassOfGlyph(205), 2);
  EXPECT_EQ(AspectClassOfGlyph(209), 2);
  EXPECT_EQ(AspectClassOfGlyph(204), -10);
  EXPECT_EQ(AspectGlyphAngle(230), 999);
  EXPECT_EQ(AspectGlyphAngle(231), 666);
  EXPECT_EQ(AspectGlyphAngle('x'), -1);
}

TEST(AspectWords, TimeSpans) {
  struct Case {
    double hours;
    const char* text;
  };
  // Below one hour the minutes are cut to a whole number and one is added: 0.5 h is 30, told as
  // 31, and 0.999 h is 59.94, told as 60, so zero never appears. From one hour on nothing is
  // added, and 21.5 minutes become 21. Days, hours and minutes take their word forms separately,
  // the last two digits deciding: 101 день, but 112 дней.
  const Case cases[] = {
      {0, "1 минуту"},
      {0.5, "31 минуту"},
      {0.999, "60 минут"},
      {11.0 / 60, "12 минут"},
      {1, "1 час 0 минут"},
      {3.25, "3 часа 15 минут"},
      {22.5, "22 часа 30 минут"},
      {21 + 22.0 / 60, "21 час 22 минуты"},
      {24, "1 день 0 часов 0 минут"},
      {54, "2 дня 6 часов 0 минут"},
      {11 * 24 + 2.25, "11 дней 2 часа 15 минут"},
      {21 * 24 + 21 + 21.5 / 60, "21 день 21 час 21 минуту"},
      {112 * 24, "112 дней 0 часов 0 минут"},
      {101 * 24, "101 день 0 часов 0 минут"},
      {114 * 24 + 5, "114 дней 5 часов 0 минут"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8FromCp1251(TimeSpanText(c.hours)).utf8(), c.text) << c.hours;
}

// Angle 0 asks for the instrumental, the other angles here for the dative. With -1 as third
// argument the word for the antiscion takes that case and the planet's name goes into the
// genitive.
TEST(AspectWords, PartnerInItsCase) {
  std::string s;
  PartnerNameText(9, 0, 1, s);
  EXPECT_EQ(Utf8FromCp1251(s).utf8(), "Сатурном");
  PartnerNameText(9, 120, 1, s);
  EXPECT_EQ(Utf8FromCp1251(s).utf8(), "Сатурну");
  PartnerNameText(9, 0, -1, s);
  EXPECT_EQ(Utf8FromCp1251(s).utf8(), "антисом Сатурна");
  PartnerNameText(9, 90, -1, s);
  EXPECT_EQ(Utf8FromCp1251(s).utf8(), "антису Сатурна");
  EXPECT_EQ(Utf8FromCp1251(RowName(5)).utf8(), "Меркурий");
}

// The refranation's «изменил направление» agrees with the point's name: the feminine names of
// the Moon, Venus, the asteroids, Lilith, Selena and Proserpina, the neuter Sun, the rest
// masculine.
TEST(AspectWords, PastTenseAgreesWithThePointsName) {
  const std::set<std::string> feminine = {"Луна",  "Венера", "Прозерпина", "Лилит",  "Селена",
                                          "Веста", "Юнона",  "Паллада",    "Церера"};
  int feminineRows = 0;
  for (int row = 1; row <= 33; ++row) {
    const std::string name = Utf8FromCp1251(RowName(row)).utf8();
    const std::string expected = feminine.count(name) ? "изменила" : name == "Солнце" ? "изменило" : "изменил";
    feminineRows += feminine.count(name) > 0;
    EXPECT_EQ(Utf8FromCp1251(RowPastTense(row, "изменил", "изменила", "изменило")).utf8(), expected) << name;
  }
  // A feminine name that no longer matched any row would otherwise pass unnoticed; the total has
  // to equal the size of the set.
  EXPECT_EQ(feminineRows, 9);
}

}  // namespace
}  // namespace vm::horary
