#include "core/words.h"

#include "core/cp1251.h"

#include "tests/support/filledresult.h"

#include <cmath>

#include <gtest/gtest.h>

namespace vm {
namespace {

using testsupport::filledAfter;
using testsupport::filledBy;
using testsupport::kUntouched;

TEST(Words, WeekdaysAndMonths) {
  EXPECT_EQ(filledBy(WeekdayFullName, 0), ru("Воскресенье"));
  EXPECT_EQ(filledBy(WeekdayFullName, 6), ru("Суббота"));
  EXPECT_EQ(filledBy(WeekdayShortName, 3), ru("Ср"));
  EXPECT_EQ(filledBy(WeekdayShortName, 7), kUntouched);
  EXPECT_EQ(filledBy(WeekdayFullName, -1), kUntouched);
  EXPECT_EQ(filledBy(MonthName, 1), ru("январь"));
  EXPECT_EQ(filledBy(MonthName, 12), ru("декабрь"));
  EXPECT_EQ(filledBy(MonthName, 0), kUntouched);
  EXPECT_EQ(filledBy(MonthNameGenitive, 5), ru("мая"));
  EXPECT_EQ(filledBy(MonthNameGenitive, 13), "");  // the one table that empties first
  EXPECT_EQ(filledBy(MonthNameGenitive, 0), "");
  EXPECT_EQ(filledBy(WeekdayNameAccusative, 3), ru("среду"));
  EXPECT_EQ(filledBy(WeekdayNameAccusative, 6), ru("субботу"));
  EXPECT_EQ(filledBy(WeekdayNameAccusative, 7), kUntouched);
  EXPECT_EQ(filledBy(MonthNamePrepositional, 5), ru("мае"));
  EXPECT_EQ(filledBy(MonthNamePrepositional, 12), ru("декабре"));
  EXPECT_EQ(filledBy(MonthNamePrepositional, 13), kUntouched);
}

TEST(Words, SignsRepeatTheFirstSixUpToEighteen) {
  EXPECT_EQ(filledBy(SignNameIn, 1), ru("в Овне"));
  EXPECT_EQ(filledBy(SignNameIn, 5), ru("во Льве"));
  EXPECT_EQ(filledBy(SignNameIn, 12), ru("в Рыбах"));
  EXPECT_EQ(filledBy(SignNameIn, 13), ru("в Овне"));
  EXPECT_EQ(filledBy(SignNameIn, 18), ru("в Деве"));
  EXPECT_EQ(filledBy(SignNameIn, 19), kUntouched);
  EXPECT_EQ(filledBy(SignNameIn, 0), kUntouched);
  EXPECT_EQ(filledBy(SignNameGenitive, 3), ru("Близнецов"));
  EXPECT_EQ(filledBy(SignNameGenitive, 15), ru("Близнецов"));
  EXPECT_EQ(filledBy(SignNameGenitive, 7), ru("Весов"));
  EXPECT_EQ(filledBy(SignNameGenitive, 20), kUntouched);
}

TEST(Words, SignAbbrevTruncatesTheIndexTowardZero) {
  struct Case {
    double longitude;
    std::string expected;
  };
  const Case cases[] = {
      {0.0, ru("Овн")},
      {29.999, ru("Овн")},
      {30.0, ru("Тел")},
      {185.0, ru("Вес")},
      {359.99, ru("Рыб")},
      {-10.0, ru("Овн")},
      {360.0, kUntouched},
      {-30.0, kUntouched},
      {std::nan(""), kUntouched},
  };
  for (const Case& c : cases)
    EXPECT_EQ(filledAfter(SignAbbrev, c.longitude), c.expected) << c.longitude;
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
    EXPECT_EQ(filledBy(BodyName, c.key), ru(c.nominative)) << c.key;
    EXPECT_EQ(filledBy(BodyNameInstrumental, c.key), ru(c.instrumental)) << c.key;
    EXPECT_EQ(filledBy(BodyNameDative, c.key), ru(c.dative)) << c.key;
    EXPECT_EQ(filledBy(BodyNameGenitive, c.key), ru(c.genitive)) << c.key;
  }
  for (int key : {-8, 14, 20, 22, 90, 99}) {
    EXPECT_EQ(filledBy(BodyName, key), kUntouched) << key;
    EXPECT_EQ(filledBy(BodyNameGenitive, key), kUntouched) << key;
  }
}

TEST(Words, ShortNamesShortenOnlyTheNodes) {
  EXPECT_EQ(filledBy(BodyNameShort, 3), ru("Сев.Узел"));
  EXPECT_EQ(filledBy(BodyNameShort, 4), ru("Южн.Узел"));
  EXPECT_EQ(filledBy(BodyNameShort, 5), ru("Меркурий"));
  EXPECT_EQ(filledBy(BodyNameShort, 21), ru("Парс Фортуны"));
}

TEST(Words, PointGenitiveHasItsOwnKeys) {
  EXPECT_EQ(filledBy(PointNameGenitive, 0), ru(" - Н Е Т -"));
  EXPECT_EQ(filledBy(PointNameGenitive, 3), ru("Северного Лунного Узла"));
  EXPECT_EQ(filledBy(PointNameGenitive, 13), ru("Хирона"));
  EXPECT_EQ(filledBy(BodyNameGenitive, 13), ru("Парса Фортуны"));
  EXPECT_EQ(filledBy(PointNameGenitive, 93), ru("Хирона"));
  EXPECT_EQ(filledBy(PointNameGenitive, 99), ru("Парса Фортуны"));
  EXPECT_EQ(filledBy(PointNameGenitive, -4), ru("Весты"));
  EXPECT_EQ(filledBy(PointNameGenitive, 21), kUntouched);
  EXPECT_EQ(filledBy(PointNameGenitive, 91), kUntouched);
}

TEST(Words, HouseOrdinalsAndSystems) {
  EXPECT_EQ(filledBy(HouseOrdinalGenitive, 1), ru("первого"));
  EXPECT_EQ(filledBy(HouseOrdinalGenitive, 4), ru("четвертого"));
  EXPECT_EQ(filledBy(HouseOrdinalGenitive, 12), ru("двенадцатого"));
  EXPECT_EQ(filledBy(HouseOrdinalGenitive, 13), kUntouched);
  EXPECT_EQ(filledBy(HouseSystemName, 0), ru("космограмма"));
  EXPECT_EQ(filledBy(HouseSystemName, 7), ru("М-Дома"));
  EXPECT_EQ(filledBy(HouseSystemName, 9), ru("Зариэль"));
  EXPECT_EQ(filledBy(HouseSystemName, 10), kUntouched);
  // Placidus in Cyrillic letters only (the last one is the Cyrillic с, 0xF1).
  const std::string placidus = filledBy(HouseSystemName, 1);
  EXPECT_EQ(placidus, ru("Плацидус"));
  EXPECT_EQ(placidus.back(), '\xF1');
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
    EXPECT_EQ(filledBy(c.op, std::string_view(c.text)), c.expected) << c.text;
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
  EXPECT_EQ(TwoDigitText(5), "05");
  EXPECT_EQ(TwoDigitText(59), "59");
  EXPECT_EQ(TwoDigitText(123), "123");
  EXPECT_EQ(ThreePlaceText(7), "007");
  EXPECT_EQ(ThreePlaceText(1234), "1234");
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
  EXPECT_EQ(NounForCount(23, ru("день"), ru("дня"), ru("дней")), ru("дня"));
}

}  // namespace
}  // namespace vm
