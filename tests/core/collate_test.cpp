#include "core/collate.h"
#include "core/cp1251.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace vm {
namespace {

TEST(RussianOrder, AlphabeticalIgnoringCaseWithYoBesideYe) {
  std::vector<std::string> names = {ru("Ялта"), ru("ёлка"), ru("Жуков"), ru("елово"),
                                    ru("Абакан"), ru("Ежевика"), ru("абакан"), "Zurich", "Athens"};
  std::sort(names.begin(), names.end(), RussianLess());
  std::vector<std::string> expected = {"Athens", "Zurich", ru("Абакан"), ru("абакан"), ru("Ежевика"),
                                       ru("елово"), ru("ёлка"), ru("Жуков"), ru("Ялта")};
  EXPECT_EQ(names, expected);
}

TEST(RussianOrder, PrefixFirstThenBytes) {
  EXPECT_LT(russianCompare(ru("Тверь"), ru("Тверьская")), 0);
  EXPECT_EQ(russianCompare(ru("Тверь"), ru("Тверь")), 0);
  EXPECT_LT(russianCompare(ru("ТВЕРЬ"), ru("тверь")), 0);  // equal but for case: bytes decide
}

}  // namespace
}  // namespace vm
