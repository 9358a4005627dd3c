/*
 * Checks the Russian ordering of strings, RussianLess through a sort and RussianCompare through
 * the sign of its result. Letters are compared without regard to case first, and bytes settle what
 * is still equal.
 */
#include "core/collate.h"
#include "core/cp1251.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace vm {
namespace {

TEST(RussianOrder, AlphabeticalIgnoringCaseWithYoBesideYe) {
  std::vector<std::string> names = {Ru("Ялта"), Ru("ёлка"), Ru("Жуков"), Ru("елово"),
                                    Ru("Абакан"), Ru("Ежевика"), Ru("абакан"), "Zurich", "Athens"};
  std::sort(names.begin(), names.end(), RussianLess());
  // Latin names come first. ё is a letter of its own between е and ж: ёлка follows елово although
  // к precedes о.
  std::vector<std::string> expected = {"Athens", "Zurich", Ru("Абакан"), Ru("абакан"), Ru("Ежевика"),
                                       Ru("елово"), Ru("ёлка"), Ru("Жуков"), Ru("Ялта")};
  EXPECT_EQ(names, expected);
}

TEST(RussianOrder, PrefixFirstThenBytes) {
  EXPECT_LT(RussianCompare(Ru("Тверь"), Ru("Тверьская")), 0);
  EXPECT_EQ(RussianCompare(Ru("Тверь"), Ru("Тверь")), 0);
  EXPECT_LT(RussianCompare(Ru("ТВЕРЬ"), Ru("тверь")), 0);  // equal but for case: bytes decide
}

}  // namespace
}  // namespace vm
