#include "core/rounding.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace vm {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Whole parts worked out by hand: the cut toward zero, the halves to the even neighbour, the
// ends of the int range and the numbers beyond it.
TEST(Rounding, WholePartsOfNumbers) {
  const struct {
    double x;
    int truncated, rounded;
  } cases[] = {
      {0.0, 0, 0},
      {-0.0, 0, 0},
      {0.49999999999999994, 0, 0},  // the double below a half
      {0.5, 0, 0},
      {1.5, 1, 2},
      {2.5, 2, 2},
      {2.5000000000000004, 2, 3},
      {-0.5, 0, 0},
      {-1.5, -1, -2},
      {-2.5, -2, -2},
      {-2.7, -2, -3},
      {59.99, 59, 60},
      {359.99, 359, 360},
      {4503599627370495.5, 2147483647, 2147483647},  // beyond the int range: the largest int
      {2147483646.5, 2147483646, 2147483646},
      {2147483646.9, 2147483646, 2147483647},
      {2147483647.0, 2147483647, 2147483647},
      {2147483647.5, 2147483647, 2147483647},
      {2147483648.0, 2147483647, 2147483647},
      {-2147483647.5, -2147483647, -2147483648},
      {-2147483648.0, -2147483647 - 1, -2147483647 - 1},
      {-2147483648.9, -2147483647 - 1, -2147483647 - 1},
      {-1e300, -2147483647 - 1, -2147483647 - 1},
      {1e300, 2147483647, 2147483647},
      {kInf, 2147483647, 2147483647},
      {-kInf, -2147483647 - 1, -2147483647 - 1},
      {kNaN, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncToInt(c.x), c.truncated) << c.x;
    EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
  }
}

// The whole parts in line against the library's trunc and nearbyint, held to the int range,
// over random doubles of every size up to beyond the range and the halves of every size.
TEST(Rounding, WholePartsAgreeWithTheLibrary) {
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  auto held = [](double whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483647.0) return 2147483647;
    if (whole <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(whole);
  };
  std::mt19937_64 random(18122026);
  int failed = 0;
  auto check = [&](double x) {
    if (TruncToInt(x) != held(std::trunc(x)) && ++failed <= 10) ADD_FAILURE() << "trunc " << x;
    if (RoundHalfEven(x) != held(std::nearbyint(x)) && ++failed <= 10) ADD_FAILURE() << "round " << x;
  };
  for (int i = 0; i < 1000000; ++i) {
    const double unit = std::ldexp(1.0 + std::ldexp(static_cast<double>(random() >> 11), -53),
                                   static_cast<int>(random() % 40) - 8);
    const double x = (random() & 1) ? -unit : unit;
    check(x);
    check(std::trunc(x) + 0.5);
    check(std::nextafter(std::trunc(x) + 0.5, 0.0));
    check(std::nextafter(std::trunc(x) + 0.5, 1e300));
  }
  EXPECT_EQ(failed, 0);
}

}  // namespace
}  // namespace vm
