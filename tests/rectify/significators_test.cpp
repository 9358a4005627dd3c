#include "rectify/significators.h"

#include "core/houses.h"
#include "core/housesystems.h"
#include "core/timebase.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

const EarthPlace kMoscow{55, 45, 37, 37};

TEST(SolveArc, BringsTheCuspOntoTheTargetInEverySystem) {
  const double T = 0.9, armc0 = 123.4;
  for (const HouseSystemRow& row : kHouseSystems) {
    const HouseSystem system = row.system;
    if (!HasHouses(system)) continue;
    for (int cusp : {1, 4, 5, 8, 10, 11}) {
      const double target = Norm360(HouseCusp(ChartObliquity(T), kMoscow, cusp, armc0, system) + 3.3);
      const auto arc = SolveArc(cusp, system, kMoscow, T, armc0, target);
      ASSERT_TRUE(arc) << system << " " << cusp;
      EXPECT_NEAR(Norm180(HouseCusp(ChartObliquity(T), kMoscow, cusp, armc0 + *arc, system) - target),
                  0, system == HouseSystem::Placidus ? 0.02 : 0.011)
          << system << " " << cusp;
      EXPECT_GT(*arc, 0) << system << " " << cusp;
      EXPECT_LT(*arc, 10) << system << " " << cusp;
    }
  }
}

TEST(SolveArc, ReturnsZeroWhenTheCuspIsAlreadyThere) {
  const double T = 0.9;
  const double cusp = HouseCusp(ChartObliquity(T), kMoscow, 2, 200, HouseSystem::Koch);
  EXPECT_EQ(SolveArc(2, HouseSystem::Koch, kMoscow, T, 200, cusp + 0.005), 0.0);
}

TEST(SolveArc, AFlatCuspGivesNoArcInsteadOfLoopingForever) {
  // Without houses every cusp stands still: the slope is zero.
  EXPECT_FALSE(SolveArc(1, HouseSystem::NoHouses, kMoscow, 0.9, 100, 200));
}

class RectificationMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    s.T = 0.9;
    s.birthPlace = EarthPlace{55, 45};
    s.natalSystem = HouseSystem::Porphyry;
    for (int n = 1; n <= 12; ++n) {
      s.early[n] = 30.0 * (n - 1);
      s.late[n] = Norm360(30.0 * (n - 1) + 15);
    }
    s.birth = s.early;
    for (BodyIndex b : body::Planets()) s.bodies[b] = 5.0 + 2 * b.value;
  }
  RectificationNatalState s;
};

TEST_F(RectificationMarks, HousesAndRulersSignify) {
  s.bodies[body::Uranus] = 220;  // Uranus in house 8 early, house 7 late
  EXPECT_EQ(RectificationHouseOfBody(s.bodies, body::Uranus, s.early), 8);
  EXPECT_EQ(RectificationHouseOfBody(s.bodies, body::Uranus, s.late), 7);
  s.bodies[body::Uranus] = 120;  // exactly on cusp 5: house 5, not 4
  EXPECT_EQ(RectificationHouseOfBody(s.bodies, body::Uranus, s.early), 5);
  for (BodyIndex b : body::Planets()) {
    EXPECT_TRUE(RectificationSignifiesHouse(s.bodies, 0, b, s.early));
    EXPECT_FALSE(RectificationSignifiesHouse(s.bodies, 13, b, s.early));
  }
  // Cusp 8 at 210 (Scorpio): Mars and Pluto rule it.
  EXPECT_TRUE(RectificationSignifiesHouse(s.bodies, 8, body::Mars, s.early));
  EXPECT_TRUE(RectificationSignifiesHouse(s.bodies, 8, body::Pluto, s.early));
  EXPECT_FALSE(RectificationSignifiesHouse(s.bodies, 8, body::Venus, s.early));
}

TEST_F(RectificationMarks, SolarMarkTellsTheTwoExtremeBirthTimesApart) {
  s.bodies[body::Uranus] = 220;
  // Death recipe 13, cusp 4: Uranus counts by house 8, which it holds only early.
  EXPECT_EQ(SolarArcMark(s, 13, 4, 8, 8, body::Uranus), ':');
  EXPECT_EQ(SolarArcMark(s, 13, 4, 8, 8, body::Saturn), '*');   // Saturn always
  EXPECT_EQ(SolarArcMark(s, 13, 8, 8, 8, body::Uranus), '*');  // cusp 8: the malefics always
  s.bodies[body::Uranus] = 300;
  EXPECT_EQ(SolarArcMark(s, 13, 4, 8, 8, body::Uranus), '.');
  // Group 1: the lights, Venus and Jupiter always; the South Node never.
  EXPECT_EQ(SolarArcMark(s, 1, 4, 4, 10, body::Sun), '*');
  EXPECT_EQ(SolarArcMark(s, 1, 4, 4, 10, body::SouthNode), '.');
}

TEST_F(RectificationMarks, NatalMarkGroups) {
  EXPECT_EQ(RecipeMarkGroup(9), 1);
  EXPECT_EQ(RecipeMarkGroup(10), 2);
  EXPECT_EQ(RecipeMarkGroup(11), 3);
  EXPECT_EQ(RecipeMarkGroup(18), 4);
  EXPECT_EQ(RecipeMarkGroup(7), 5);
  EXPECT_EQ(RecipeMarkGroup(30), 5);
  EXPECT_EQ(RecipeMarkGroup(31), 0);
  EXPECT_EQ(NatalArcMark(s, 3, 4, 1, 7, body::Venus, 100), '*');   // Venus in group 1
  EXPECT_EQ(NatalArcMark(s, 3, 4, 1, 7, body::Saturn, 100), '.');   // Saturn in group 1
  EXPECT_EQ(NatalArcMark(s, 12, 4, 8, 8, body::Saturn, 100), '*');  // Saturn in the death group
  EXPECT_EQ(NatalArcMark(s, 12, 8, 8, 8, body::Mars, 100), '*');  // Mars on cusp 8
}

}  // namespace
}  // namespace vm
