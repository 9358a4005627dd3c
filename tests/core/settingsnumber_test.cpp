// The one reading of a whole number in the settings files: blanks around it allowed, and
// anything else refused rather than read as far as it goes.
#include "core/fields.h"

#include <gtest/gtest.h>

#include <optional>

namespace vm {
namespace {

TEST(SettingsNumber, AWholeNumberOrNothing) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"600", 600},
      {"600 ", 600},
      {" -7\t", -7},
      {"+15", 15},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
      {"199x", std::nullopt},
      {"7 30", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"x", std::nullopt},
      {"+-5", std::nullopt},
      {"2147483648", std::nullopt},
      {"1.5", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseSettingsInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vm
