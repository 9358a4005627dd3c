#include "core/words.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

const std::string kUntouched = "untouched";

// The result of a name operation that starts from a text it must keep when the key has no word.
template <typename Op>
std::string nameOf(Op op, int key) {
  std::string result = kUntouched;
  op(key, result);
  return result;
}

TEST(Words, WeekdaysAndMonths) {
  EXPECT_EQ(nameOf(WeekdayFullName, 0), ru("Воскресенье"));
  EXPECT_EQ(nameOf(WeekdayFullName, 6), ru("Суббота"));
  EXPECT_EQ(nameOf(WeekdayShortName, 3), ru("Ср"));
  EXPECT_EQ(nameOf(WeekdayShortName, 7), kUntouched);
  EXPECT_EQ(nameOf(WeekdayFullName, -1), kUntouched);
  EXPECT_EQ(nameOf(MonthName, 1), ru("январь"));
  EXPECT_EQ(nameOf(MonthName, 12), ru("декабрь"));
  EXPECT_EQ(nameOf(MonthName, 0), kUntouched);
  EXPECT_EQ(nameOf(MonthNameGenitive, 5), ru("мая"));
  EXPECT_EQ(nameOf(MonthNameGenitive, 13), "");  // the one table that empties first
  EXPECT_EQ(nameOf(MonthNameGenitive, 0), "");
}

TEST(Words, SignsRepeatTheFirstSixUpToEighteen) {
  EXPECT_EQ(nameOf(SignNameIn, 1), ru("в Овне"));
  EXPECT_EQ(nameOf(SignNameIn, 5), ru("во Льве"));
  EXPECT_EQ(nameOf(SignNameIn, 12), ru("в Рыбах"));
  EXPECT_EQ(nameOf(SignNameIn, 13), ru("в Овне"));
  EXPECT_EQ(nameOf(SignNameIn, 18), ru("в Деве"));
  EXPECT_EQ(nameOf(SignNameIn, 19), kUntouched);
  EXPECT_EQ(nameOf(SignNameIn, 0), kUntouched);
  EXPECT_EQ(nameOf(SignNameGenitive, 3), ru("Близнецов"));
  EXPECT_EQ(nameOf(SignNameGenitive, 15), ru("Близнецов"));
  EXPECT_EQ(nameOf(SignNameGenitive, 7), ru("Весов"));
  EXPECT_EQ(nameOf(SignNameGenitive, 20), kUntouched);
}

TEST(Words, SignAbbrevTruncatesTheIndexTowardZero) {
  struct Case { double longitude; std::string expected; };
  const Case cases[] = {
      {0.0, ru("Овн")},    {29.999, ru("Овн")}, {30.0, ru("Тел")},    {185.0, ru("Вес")},
      {359.99, ru("Рыб")}, {-10.0, ru("Овн")},  {360.0, kUntouched},  {-30.0, kUntouched},
      {std::nan(""), kUntouched},
  };
  for (const Case& c : cases) {
    std::string result = kUntouched;
    SignAbbrev(result, c.longitude);
    EXPECT_EQ(result, c.expected) << c.longitude;
  }
}

TEST(Words, BodiesByEveryNumbering) {
  struct Case { int key; const char* nominative; const char* instrumental; const char* dative;
                const char* genitive; };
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
    EXPECT_EQ(nameOf(BodyName, c.key), ru(c.nominative)) << c.key;
    EXPECT_EQ(nameOf(BodyNameInstrumental, c.key), ru(c.instrumental)) << c.key;
    EXPECT_EQ(nameOf(BodyNameDative, c.key), ru(c.dative)) << c.key;
    EXPECT_EQ(nameOf(BodyNameGenitive, c.key), ru(c.genitive)) << c.key;
  }
  for (int key : {-8, 14, 20, 22, 90, 99}) {
    EXPECT_EQ(nameOf(BodyName, key), kUntouched) << key;
    EXPECT_EQ(nameOf(BodyNameGenitive, key), kUntouched) << key;
  }
}

TEST(Words, ShortNamesShortenOnlyTheNodes) {
  EXPECT_EQ(nameOf(BodyNameShort, 3), ru("Сев.Узел"));
  EXPECT_EQ(nameOf(BodyNameShort, 4), ru("Южн.Узел"));
  EXPECT_EQ(nameOf(BodyNameShort, 5), ru("Меркурий"));
  EXPECT_EQ(nameOf(BodyNameShort, 21), ru("Парс Фортуны"));
}

TEST(Words, PointGenitiveHasItsOwnKeys) {
  EXPECT_EQ(nameOf(PointNameGenitive, 0), ru(" - Н Е Т -"));
  EXPECT_EQ(nameOf(PointNameGenitive, 3), ru("Северного Лунного Узла"));
  EXPECT_EQ(nameOf(PointNameGenitive, 13), ru("Хирона"));
  EXPECT_EQ(nameOf(BodyNameGenitive, 13), ru("Парса Фортуны"));
  EXPECT_EQ(nameOf(PointNameGenitive, 93), ru("Хирона"));
  EXPECT_EQ(nameOf(PointNameGenitive, 99), ru("Парса Фортуны"));
  EXPECT_EQ(nameOf(PointNameGenitive, -4), ru("Весты"));
  EXPECT_EQ(nameOf(PointNameGenitive, 21), kUntouched);
  EXPECT_EQ(nameOf(PointNameGenitive, 91), kUntouched);
}

TEST(Words, HouseOrdinalsAndSystems) {
  EXPECT_EQ(nameOf(HouseOrdinalGenitive, 1), ru("первого"));
  EXPECT_EQ(nameOf(HouseOrdinalGenitive, 4), ru("четвертого"));
  EXPECT_EQ(nameOf(HouseOrdinalGenitive, 12), ru("двенадцатого"));
  EXPECT_EQ(nameOf(HouseOrdinalGenitive, 13), kUntouched);
  EXPECT_EQ(nameOf(HouseSystemName, 0), ru("космограмма"));
  EXPECT_EQ(nameOf(HouseSystemName, 7), ru("М-Дома"));
  EXPECT_EQ(nameOf(HouseSystemName, 9), ru("Зариэль"));
  EXPECT_EQ(nameOf(HouseSystemName, 10), kUntouched);
  // Placidus ends in the Latin c.
  std::string placidus = nameOf(HouseSystemName, 1);
  EXPECT_EQ(placidus, ru("Плациду") + "c");
  EXPECT_EQ(placidus.back(), '\x63');
}

TEST(Words, FillOperations) {
  struct Case { void (*op)(std::string_view, std::string&); const char* text; std::string expected; };
  const Case cases[] = {
      {PadTwoDigits, "", "00"},        {PadTwoDigits, "7", "07"},
      {PadTwoDigits, "12", "12"},      {PadTwoDigits, "123", kUntouched},
      {PadThreePlaces, "", "000"},     {PadThreePlaces, "5", "005"},
      {PadThreePlaces, "42", "042"},   {PadThreePlaces, "359", "359"},
      {PadThreePlaces, "-5", " -5"},   {PadThreePlaces, "-12", "-12"},
      {PadThreePlaces, "1000", kUntouched},
      {PadFourPlaces, "", "0000"},     {PadFourPlaces, "12", "0012"},
      {PadFourPlaces, "2024", "2024"}, {PadFourPlaces, "-5", "  -5"},
      {PadFourPlaces, "-123", "-123"}, {PadFourPlaces, "12345", kUntouched},
  };
  for (const Case& c : cases) {
    std::string result = kUntouched;
    c.op(c.text, result);
    EXPECT_EQ(result, c.expected) << c.text;
  }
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

}  // namespace
}  // namespace vm
