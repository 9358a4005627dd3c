#include "chart/techniquehousesystems.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(TechniqueHouseSystems, LinesNameTheSystemsByTheirFirstThreeLetters) {
  EXPECT_EQ(HouseSystemOfText(Ru("Плацидус")), HouseSystem::Placidus);
  EXPECT_EQ(HouseSystemOfText(Ru("Кох")), HouseSystem::Koch);
  EXPECT_EQ(HouseSystemOfText(Ru("Зариэль")), HouseSystem::Zariel);
  EXPECT_EQ(HouseSystemOfText(Ru("космограмма")), HouseSystem::NoHouses);
  EXPECT_EQ(HouseSystemOfText(Ru("М-Дома")), HouseSystem::EqualMc);
  EXPECT_EQ(HouseSystemOfText(Ru("Мор")), HouseSystem::Morinus);
  EXPECT_FALSE(HouseSystemOfText(Ru("Ко")));
  EXPECT_FALSE(HouseSystemOfText("Placidus"));
  EXPECT_EQ(CheckedHouseSystemItem(Ru("Плац")), Ru("Плацидус"));
  EXPECT_EQ(CheckedHouseSystemItem(Ru("Кампанус")), Ru("Кампанус"));
}

TEST(TechniqueHouseSystems, PolarLatitudesTakeThePolarSystemExceptForSolarArcs) {
  struct Case {
    HouseTechnique technique;
    const char* line;
    double latitude;
    HouseSystem system;
  } cases[] = {
      {HouseTechnique::SynastryCusps, "Кох", 70, HouseSystem::Zariel},
      {HouseTechnique::SynastryCusps, "Кох", -70, HouseSystem::Zariel},
      {HouseTechnique::SynastryCusps, "Кох", 66.5, HouseSystem::Koch},
      {HouseTechnique::SolarArcs, "Кох", 70, HouseSystem::Koch},
      {HouseTechnique::NatalArcs, "Моринус", 70, HouseSystem::Morinus},
      {HouseTechnique::PlanetsInHouses, "Птолемей", 80, HouseSystem::Zariel},
      {HouseTechnique::PlanetsInHouses, "что-то", 50, HouseSystem::Campanus},  // unchanged
  };
  for (const Case& c : cases)
    EXPECT_EQ(TechniqueHouseSystem(c.technique, Ru(c.line), c.latitude, HouseSystem::Zariel, HouseSystem::Campanus), c.system) << c.line;
  const Lines file = {Ru("Кох"), Ru("Плацидус")};
  const auto texts = TechniqueHouseSystemTexts(file);
  EXPECT_EQ(texts[1], Ru("Плацидус"));
  EXPECT_TRUE(texts[3].empty());
}

}  // namespace
}  // namespace vm
