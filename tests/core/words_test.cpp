#include "core/words.h"

#include "core/cp1251.h"

#include "tests/support/filledresult.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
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

// The general format of 15 digits, worked out by hand: the digits rounded at the fifteenth
// (a half to the even digit), the zeros after the last digit left out, the exponent form
// below 1e-4 and from 1e15 on.
TEST(Words, General15TextOfNumbers) {
  const double belowTen = 10 - std::ldexp(1.0, -49);  // 9.99999999999999822...
  const double belowOne = 1 - std::ldexp(1.0, -53);   // 0.99999999999999988...
  const struct {
    double x;
    std::size_t maxChars;
    const char* text;
  } cases[] = {
      {0.9856103, 20, "0.9856103"},
      {0.9856103, 6, "0.9856"},
      {13.176541, 6, "13.176"},
      {1.0, 20, "1"},
      {1.5, 20, "1.5"},
      {1.5, 2, "1."},
      {0.0001111, 20, "0.0001111"},
      {0.0001, 20, "0.0001"},
      {0.1, 20, "0.1"},
      {0.3, 20, "0.3"},  // 0.29999999999999998889...: the nines carry up to the 3
      {59.99, 20, "59.99"},
      {59.99, 6, "59.99"},
      {359.99, 6, "359.99"},
      {1234.5, 20, "1234.5"},
      {9999.5, 20, "9999.5"},
      {belowTen, 20, "10"},  // the carry makes a new first digit and leaves no point
      {belowOne, 6, "1"},
      {0.99999, 6, "0.9999"},
      {1.000030517578125, 20, "1.00003051757812"},  // 1 + 2^-15: a half, to the even 2
      {1.000091552734375, 20, "1.00009155273438"},  // 1 + 3 * 2^-15: a half, up from the odd 7
      {0.00012345678901234567, 20, "0.000123456789012346"},
      {123.456789012345678, 20, "123.456789012346"},
      {0.0000125, 20, "1.25e-05"},  // below 1e-4: the exponent form
      {12345.0, 20, "12345"},
      {1e15, 20, "1e+15"},
      {-0.5, 20, "-0.5"},
      {0.0, 20, "0"},
      {std::numeric_limits<double>::quiet_NaN(), 6, "nan"},
      {std::numeric_limits<double>::infinity(), 6, "inf"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendGeneral15(out, c.x, c.maxChars);
    EXPECT_EQ(out, std::string("x") + c.text) << c.x << " " << c.maxChars;
  }
}

// The whole-number path against the library's general format, whole and cut to a few
// characters, over random doubles of every power of ten it serves, the doubles beside every place a rounding carries up through
// nines, and every kind of half.
TEST(Words, General15TextAgreesWithTheLibrary) {
  auto library = [](double x) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr);
  };
  int compared = 0, failed = 0;
  auto check = [&](double x) {
    for (int ulps = -3; ulps <= 3; ++ulps) {
      double y = x;
      for (int k = 0; k < std::abs(ulps); ++k) y = std::nextafter(y, ulps < 0 ? 0.0 : 1e300);
      const std::string whole = library(y);
      for (const std::size_t maxChars : {std::size_t{3}, std::size_t{6}, std::size_t{7}, std::size_t{64}}) {
        std::string out;
        AppendGeneral15(out, y, maxChars);
        ++compared;
        if (out != whole.substr(0, maxChars) && ++failed <= 10) ADD_FAILURE() << out << " " << whole << " " << maxChars;
      }
    }
  };
  std::mt19937_64 random(20261218);
  // Random doubles, the exponent and the mantissa drawn apart so that each power of two of
  // the range is met as often as the others.
  for (int i = 0; i < 150000; ++i) {
    const double x = std::ldexp(1.0 + std::ldexp(static_cast<double>(random() >> 11), -53),
                                static_cast<int>(random() % 30) - 15);
    check(x);
  }
  // Fifteen digits whose last n are nines, the first 15 - n drawn, followed by the sixteenth
  // digit and more around a half: rounding up carries through all n nines.
  std::uniform_int_distribution<int> digit(0, 9);
  for (int power = -5; power <= 4; ++power)
    for (int nines = 1; nines <= 15; ++nines)
      for (const char* tail : {"5", "49999", "50001", "4", "6", "9"})
        for (int draw = 0; draw < 20; ++draw) {
          std::string digits;
          for (int k = 0; k < 15 - nines; ++k) digits += static_cast<char>('0' + digit(random));
          if (!digits.empty() && digits[0] == '0') digits[0] = '1';
          digits += std::string(static_cast<std::size_t>(nines), '9') + tail;
          const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(power);
          check(std::strtod(text.c_str(), nullptr));
        }
  // Exact halves: n * 2^-(15 - p) with n odd has 15 - p decimals, the last a 5, and so 16
  // significant digits when it lies between 10^p and 10^(p + 1).
  for (int power = -4; power <= 3; ++power) {
    const double low = std::pow(10.0, power), scale = std::ldexp(1.0, power - 15);
    std::uniform_int_distribution<std::int64_t> odd(static_cast<std::int64_t>(low / scale) / 2,
                                                    static_cast<std::int64_t>(10 * low / scale) / 2 - 1);
    for (int draw = 0; draw < 2000; ++draw) check(static_cast<double>(2 * odd(random) + 1) * scale);
  }
  EXPECT_EQ(failed, 0) << "of " << compared;
  EXPECT_GT(compared, 4000000);
}

}  // namespace
}  // namespace vm
