#include "core/fields.h"

#include <gtest/gtest.h>
#include <limits>

namespace vm {
namespace {

// A number field is a number or it is refused: the fallback comes back for trailing junk,
// numbers beyond the range of long, and no number at all; blanks around it are allowed.
TEST(FieldNumbers, AreReadWholeOrNotAtAll) {
  struct Case {
    const char* text;
    long value;  // -1: the fallback
  } cases[] = {
      {"199", 199},
      {" 42 ", 42},
      {"+7", 7},
      {"-18000", -18000},
      {"600 ", 600},
      {"199x", -1},
      {"12.5", -1},
      {"1 2", -1},
      {"", -1},
      {"x", -1},
      {"99999999999999999999", -1},
      {"--1", -1},
      {"0x10", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ToLong(c.text, -1), c.value) << c.text;
  EXPECT_DOUBLE_EQ(ToDouble("12.5", -1), 12.5);
  EXPECT_DOUBLE_EQ(ToDouble(" -0.25 ", -1), -0.25);
  EXPECT_DOUBLE_EQ(ToDouble("12.5x", -1), -1);
  EXPECT_DOUBLE_EQ(ToDouble("1e999", -1), -1);
  EXPECT_DOUBLE_EQ(ToDouble("inf", -1), -1);
  EXPECT_DOUBLE_EQ(ToDouble("nan", -1), -1);
}

}  // namespace
}  // namespace vm
