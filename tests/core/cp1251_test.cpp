/*
 * Checks that text keeps its characters between Windows-1251 bytes, UTF-8 and QString, and that
 * letter case folds within the code page. Characters the page lacks are followed through
 * replacement by '?', listing and removal.
 */
#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Starting at byte 0, the string also shows that an embedded NUL does not end the conversion.
  EXPECT_EQ(FromQString(ToQString(all)), all);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, KnownLettersAndMarks) {
  struct Case {
    unsigned char byte;
    char32_t code;
  };
  // Windows-1251 leaves 0x98 unassigned; mapping it to U+0098 keeps the table reversible.
  const Case cases[] = {
      {0xF1, U'с'},
      {0xFE, U'ю'},
      {0xE2, U'в'},
      {0xE7, U'з'},
      {0xC0, U'А'},
      {0xFF, U'я'},
      {0xA8, U'Ё'},
      {0xB8, U'ё'},
      {0xB9, U'№'},
      {0xB0, U'°'},
      {0x96, U'–'},
      {0x98, 0x98},
      {'A', U'A'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251ToUnicode(c.byte), c.code) << int(c.byte);
    EXPECT_EQ(UnicodeToCp1251(c.code), c.byte) << int(c.byte);
  }
}

TEST(Cp1251, RuLiteralAndUnknownCharacters) {
  EXPECT_EQ(Ru("сюв"), std::string("\xF1\xFE\xE2"));
  EXPECT_EQ(Ru("Ёж"), std::string("\xA8\xE6"));
  // One '?' stands for the whole character, not for each of its three UTF-8 bytes.
  EXPECT_EQ(Utf8ToCp1251("日"), "?");
  EXPECT_EQ(Utf8ToCp1251(std::string("a\xD0", 2)), "a?");  // cut sequence
  EXPECT_EQ(ToQString(Ru("Радикс")), QStringLiteral("Радикс"));
}

// The characters a text holds beyond the code page, each once; '?' itself is in it.
TEST(Cp1251, CharactersOutsideTheCodePage) {
  EXPECT_EQ(CharactersOutsideCp1251(QStringLiteral("Москва? №5 «ёлки» €")), QString());
  EXPECT_EQ(CharactersOutsideCp1251(QStringLiteral("Өскемен")), QStringLiteral("Ө"));
  // U+1F600 takes two QString units, a surrogate pair, yet must be listed and removed as one
  // character; U+5F20 occurs twice but is listed once.
  const QString pasted = QString::fromUtf8("Тест\U0001F600\u5f20\u4f1f\u5f20/x");
  EXPECT_EQ(CharactersOutsideCp1251(pasted), QString::fromUtf8("\U0001F600\u5f20\u4f1f"));
  EXPECT_EQ(WithoutCharactersOutsideCp1251(pasted), QStringLiteral("Тест/x"));
  EXPECT_FALSE(InCp1251(U'Ө'));
  EXPECT_TRUE(InCp1251(U'?'));
}

TEST(Cp1251, CaseFolding) {
  // Ё needs its own case: it folds from 0xA8 to 0xB8, 0x10 apart, while А to Я lie 0x20 from their
  // small letters.
  EXPECT_EQ(Cp1251Lower(Ru("МОСКВА Ёлки ABC")), Ru("москва ёлки abc"));
  EXPECT_EQ(Cp1251Upper(Ru("тверь ё")), Ru("ТВЕРЬ Ё"));
}

}  // namespace
}  // namespace vm
