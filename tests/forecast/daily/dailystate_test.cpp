#include "core/earthplace.h"
#include "core/houses.h"
#include "core/housesystems.h"

#include <gtest/gtest.h>

namespace vm {

// The daily forecast's polar rule: the house system it computes with at the birth place.
TEST(DailyState, PolarRule) {
  const struct {
    HouseSystem system;
    int latDeg, latMin;
    HouseSystem expected;
  } cases[] = {
      {HouseSystem::Placidus, 70, 0, HouseSystem::Zariel},   // Placidus beyond the circle takes the polar system
      {HouseSystem::Placidus, -70, 0, HouseSystem::Zariel},  // south as well
      {HouseSystem::EqualAsc, 66, 34, HouseSystem::Zariel},  // 66.5667, beyond 66.561 of the year 2000
      {HouseSystem::Placidus, 66, 33, HouseSystem::Placidus},  // 66.55: not polar
      {HouseSystem::Morinus, 80, 0, HouseSystem::Morinus},     // polar systems stay
      {HouseSystem::NoHouses, 75, 0, HouseSystem::Zariel},     // the cosmogram takes it too
  };
  for (const auto& c : cases) {
    EarthPlace place;
    place.latDeg = c.latDeg;
    place.latMin = c.latDeg < 0 ? -c.latMin : c.latMin;
    EXPECT_EQ(CuspSystemAtLatitude(c.system, place.latitude(), 1.0, HouseSystem::Zariel), c.expected)
        << c.latDeg << " " << c.latMin;
  }
}

}  // namespace vm
