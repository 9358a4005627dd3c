#include "core/words.h"

#include "core/cp1251.h"

#include "tests/support/filledresult.h"

#include <cmath>
#include <utility>

#include <gtest/gtest.h>

namespace vm {
namespace {

using testsupport::FilledAfter;
using testsupport::FilledBy;
using testsupport::kUntouched;

TEST(Words, WeekdaysAndMonths) {
  EXPECT_EQ(FilledBy(WeekdayFullName, 0), Ru("Воскресенье"));
  EXPECT_EQ(FilledBy(WeekdayFullName, 6), Ru("Суббота"));
  EXPECT_EQ(FilledBy(WeekdayShortName, 3), Ru("Ср"));
  EXPECT_EQ(FilledBy(WeekdayShortName, 7), kUntouched);
  EXPECT_EQ(FilledBy(WeekdayFullName, -1), kUntouched);
  EXPECT_EQ(FilledBy(MonthName, 1), Ru("январь"));
  EXPECT_EQ(FilledBy(MonthName, 12), Ru("декабрь"));
  EXPECT_EQ(FilledBy(MonthName, 0), kUntouched);
  EXPECT_EQ(FilledBy(MonthNameGenitive, 5), Ru("мая"));
  EXPECT_EQ(FilledBy(MonthNameGenitive, 13), "");  // the one table that empties first
  EXPECT_EQ(FilledBy(MonthNameGenitive, 0), "");
  EXPECT_EQ(FilledBy(WeekdayNameAccusative, 3), Ru("среду"));
  EXPECT_EQ(FilledBy(WeekdayNameAccusative, 6), Ru("субботу"));
  EXPECT_EQ(FilledBy(WeekdayNameAccusative, 7), kUntouched);
  EXPECT_EQ(FilledBy(MonthNamePrepositional, 5), Ru("мае"));
  EXPECT_EQ(FilledBy(MonthNamePrepositional, 12), Ru("декабре"));
  EXPECT_EQ(FilledBy(MonthNamePrepositional, 13), kUntouched);
}

TEST(Words, SignsRepeatTheFirstSixUpToEighteen) {
  EXPECT_EQ(FilledBy(SignNameIn, 1), Ru("в Овне"));
  EXPECT_EQ(FilledBy(SignNameIn, 5), Ru("во Льве"));
  EXPECT_EQ(FilledBy(SignNameIn, 12), Ru("в Рыбах"));
  EXPECT_EQ(FilledBy(SignNameIn, 13), Ru("в Овне"));
  EXPECT_EQ(FilledBy(SignNameIn, 18), Ru("в Деве"));
  EXPECT_EQ(FilledBy(SignNameIn, 19), kUntouched);
  EXPECT_EQ(FilledBy(SignNameIn, 0), kUntouched);
  EXPECT_EQ(FilledBy(SignNameGenitive, 3), Ru("Близнецов"));
  EXPECT_EQ(FilledBy(SignNameGenitive, 15), Ru("Близнецов"));
  EXPECT_EQ(FilledBy(SignNameGenitive, 7), Ru("Весов"));
  EXPECT_EQ(FilledBy(SignNameGenitive, 20), kUntouched);
}

TEST(Words, SignAbbrevTruncatesTheIndexTowardZero) {
  struct Case {
    double longitude;
    std::string expected;
  };
  const Case cases[] = {
      {0.0, Ru("Овн")},
      {29.999, Ru("Овн")},
      {30.0, Ru("Тел")},
      {185.0, Ru("Вес")},
      {359.99, Ru("Рыб")},
      {-10.0, Ru("Овн")},
      {360.0, kUntouched},
      {-30.0, kUntouched},
      {std::nan(""), kUntouched},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilledAfter(SignAbbrev, c.longitude), c.expected) << c.longitude;
}

TEST(Words, BodiesByEveryNumbering) {
  struct Case {
    int key;
    const char* nominative;
    const char* instrumental;
    const char* dative;
    const char* genitive;
  };
  const Case cases[] = {
      {1, "Солнце", "Солнцем", "Солнцу", "Солнца"},
      {3, "Северный Узел", "Северным Узлом", "Северному Узлу", "Северного Лунного Узла"},
      {4, "Южный Узел", "Южным Узлом", "Южному Узлу", "Южного Лунного Узла"},
      {12, "Плутон", "Плутоном", "Плутону", "Плутона"},
      {0, "Хирон", "Хироном", "Хирону", "Хирона"},
      {93, "Хирон", "Хироном", "Хирону", "Хирона"},
      {13, "Парс Фортуны", "Парсом Фортуны", "Парсу Фортуны", "Парса Фортуны"},
      {21, "Парс Фортуны", "Парсом Фортуны", "Парсу Фортуны", "Парса Фортуны"},
      {-6, "Лилит", "Лилит", "Лилит", "Лилит"},
      {92, "Лилит", "Лилит", "Лилит", "Лилит"},
      {-7, "Прозерпина", "Прозерпиной", "Прозерпине", "Прозерпины"},
      {94, "Прозерпина", "Прозерпиной", "Прозерпине", "Прозерпины"},
      {91, "Селена", "Селеной", "Селене", "Селены"},
      {95, "Церера", "Церерой", "Церере", "Цереры"},
      {96, "Паллада", "Палладой", "Палладе", "Паллады"},
      {-3, "Юнона", "Юноной", "Юноне", "Юноны"},
      {98, "Веста", "Вестой", "Весте", "Весты"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilledBy(BodyName, c.key), Ru(c.nominative)) << c.key;
    EXPECT_EQ(FilledBy(BodyNameInstrumental, c.key), Ru(c.instrumental)) << c.key;
    EXPECT_EQ(FilledBy(BodyNameDative, c.key), Ru(c.dative)) << c.key;
    EXPECT_EQ(FilledBy(BodyNameGenitive, c.key), Ru(c.genitive)) << c.key;
  }
  for (int key : {-8, 14, 20, 22, 90, 99}) {
    EXPECT_EQ(FilledBy(BodyName, key), kUntouched) << key;
    EXPECT_EQ(FilledBy(BodyNameGenitive, key), kUntouched) << key;
  }
}

TEST(Words, ShortNamesShortenOnlyTheNodes) {
  EXPECT_EQ(FilledBy(BodyNameShort, 3), Ru("Сев.Узел"));
  EXPECT_EQ(FilledBy(BodyNameShort, 4), Ru("Южн.Узел"));
  EXPECT_EQ(FilledBy(BodyNameShort, 5), Ru("Меркурий"));
  EXPECT_EQ(FilledBy(BodyNameShort, 21), Ru("Парс Фортуны"));
}

TEST(Words, PointGenitiveHasItsOwnKeys) {
  EXPECT_EQ(FilledBy(PointNameGenitive, 0), Ru(" - Н Е Т -"));
  EXPECT_EQ(FilledBy(PointNameGenitive, 3), Ru("Северного Лунного Узла"));
  EXPECT_EQ(FilledBy(PointNameGenitive, 13), Ru("Хирона"));
  EXPECT_EQ(FilledBy(BodyNameGenitive, 13), Ru("Парса Фортуны"));
  EXPECT_EQ(FilledBy(PointNameGenitive, 93), Ru("Хирона"));
  EXPECT_EQ(FilledBy(PointNameGenitive, 99), Ru("Парса Фортуны"));
  EXPECT_EQ(FilledBy(PointNameGenitive, -4), Ru("Весты"));
  EXPECT_EQ(FilledBy(PointNameGenitive, 21), kUntouched);
  EXPECT_EQ(FilledBy(PointNameGenitive, 91), kUntouched);
}

TEST(Words, HouseOrdinals) {
  EXPECT_EQ(FilledBy(HouseOrdinalGenitive, 1), Ru("первого"));
  EXPECT_EQ(FilledBy(HouseOrdinalGenitive, 4), Ru("четвертого"));
  EXPECT_EQ(FilledBy(HouseOrdinalGenitive, 12), Ru("двенадцатого"));
  EXPECT_EQ(FilledBy(HouseOrdinalGenitive, 13), kUntouched);
}

TEST(Words, FillOperations) {
  struct Case {
    void (*op)(std::string_view, std::string&);
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {PadTwoDigits, "", "00"},
      {PadTwoDigits, "7", "07"},
      {PadTwoDigits, "12", "12"},
      {PadTwoDigits, "123", kUntouched},
      {PadThreePlaces, "", "000"},
      {PadThreePlaces, "5", "005"},
      {PadThreePlaces, "42", "042"},
      {PadThreePlaces, "359", "359"},
      {PadThreePlaces, "-5", " -5"},
      {PadThreePlaces, "-12", "-12"},
      {PadThreePlaces, "1000", kUntouched},
      {PadFourPlaces, "", "0000"},
      {PadFourPlaces, "12", "0012"},
      {PadFourPlaces, "2024", "2024"},
      {PadFourPlaces, "-5", "  -5"},
      {PadFourPlaces, "-123", "-123"},
      {PadFourPlaces, "12345", kUntouched},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilledBy(c.op, std::string_view(c.text)), c.expected) << c.text;
  std::string result = kUntouched;
  ZeroPad("7", 3, result);
  EXPECT_EQ(result, "007");
  ZeroPad("12345", 3, result);
  EXPECT_EQ(result, "12345");
  ZeroPad("", 2, result);
  EXPECT_EQ(result, "00");
  ZeroPad("9", -1, result);
  EXPECT_EQ(result, "9");
}

TEST(Words, NumberTextsKeepLongNumbersWhole) {
  const std::pair<int, const char*> twoDigits[] = {{0, "00"},    {5, "05"},  {9, "09"},    {10, "10"},
                                                   {59, "59"},   {99, "99"}, {100, "100"}, {123, "123"},
                                                   {-5, "-5"},   {-1, "-1"}, {-12, "-12"}};
  for (const auto& [value, text] : twoDigits) EXPECT_EQ(TwoDigitText(value), text) << value;
  // Three places: zeros in front, blanks in front of a negative number, longer ones whole.
  const std::pair<int, const char*> threePlaces[] = {{7, "007"},   {0, "000"},    {45, "045"},  {999, "999"},
                                                     {1234, "1234"}, {-5, " -5"}, {-12, "-12"}, {-123, "-123"}};
  for (const auto& [value, text] : threePlaces) EXPECT_EQ(ThreePlaceText(value), text) << value;
  // Appended after the caller's text.
  std::string out = "x";
  AppendTwoDigits(out, 7);
  AppendThreePlaces(out, -5);
  AppendTwoDigits(out, 123);
  AppendThreePlaces(out, 45);
  EXPECT_EQ(out, "x07 -5123045");
}

// The form of a noun after a count, as Russian grammar has it; the teens take the form for
// many whatever their last digit, in every hundred.
TEST(Words, ACountAgreesWithItsNoun) {
  const struct {
    long long count;
    const char* text;
  } cases[] = {
      {0, "0 строк"},
      {1, "1 строка"},
      {2, "2 строки"},
      {4, "4 строки"},
      {5, "5 строк"},
      {11, "11 строк"},
      {12, "12 строк"},
      {14, "14 строк"},
      {20, "20 строк"},
      {21, "21 строка"},
      {22, "22 строки"},
      {25, "25 строк"},
      {101, "101 строка"},
      {111, "111 строк"},
      {112, "112 строк"},
      {394, "394 строки"},
      {1000, "1000 строк"},
      {1001, "1001 строка"},
      {-3, "-3 строки"},
      {-11, "-11 строк"},
  };
  for (const auto& c : cases) EXPECT_EQ(CountedNoun(c.count, "строка", "строки", "строк"), c.text) << c.count;
  // The words are bytes: Windows-1251 words come back as they were given.
  EXPECT_EQ(NounForCount(23, Ru("день"), Ru("дня"), Ru("дней")), Ru("дня"));
}

}  // namespace
}  // namespace vm
