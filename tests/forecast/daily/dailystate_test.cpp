#include "forecast/daily/dailystate.h"

#include <gtest/gtest.h>

namespace vm {

TEST(DailyState, PolarRule) {
  const struct {
    int system, latDeg, latMin;
    int expected;
  } cases[] = {
      {1, 70, 0, 9},   // Placidus beyond the circle takes the polar system
      {1, -70, 0, 9},  // south as well
      {6, 66, 34, 9},  // 66.5667
      {1, 66, 33, 1},  // 66.55: not polar
      {8, 80, 0, 8},   // systems from 7 on stay
      {0, 75, 0, 9},   // the cosmogram is below 7 too
  };
  for (const auto& c : cases) {
    EarthPlace place;
    place.latDeg = c.latDeg;
    place.latMin = c.latDeg < 0 ? -c.latMin : c.latMin;
    EXPECT_EQ(PolarRuleHouseSystem(c.system, place, 9), c.expected) << c.latDeg << " " << c.latMin;
  }
}

}  // namespace vm
