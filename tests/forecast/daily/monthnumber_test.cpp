/*
 * Checks that month text becomes a number from 1 to 12: numbers are clamped, so 13 and a long row
 * of nines give 12 while -4 gives 1; names match in any case or ending, and empty text gives 1.
 */
#include "forecast/daily/monthnumber.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace vm {

TEST(MonthNumberOfText, NamesInAnyFormAndNumbers) {
  const struct {
    const char* text;  // UTF-8
    int month;
  } cases[] = {
      {"", 1},
      {"Май", 5},
      {"март", 3},
      {"МАРТА", 3},
      {"13", 12},
      {"0", 1},
      {"-4", 1},
      {"7", 7},
      {"апреля", 4},
      {"августа", 8},
      {"июня", 6},
      {"июля", 7},
      {"Январь", 1},
      {"февраля", 2},
      {"Декабрь", 12},
      {"ноября", 11},
      {"Октябрь", 10},
      {"сентября", 9},
      {"Ю", 1},
      {"мА", 5},
      {"99999999999999999999", 12},
      {"май 2026", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(MonthNumberOfText(Ru(c.text)), c.month) << c.text;
}

}  // namespace vm
