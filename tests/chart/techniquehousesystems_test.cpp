#include "chart/techniquehousesystems.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(TechniqueHouseSystems, LinesNameTheSystemsByTheirFirstThreeLetters) {
  EXPECT_EQ(HouseSystemOfText(Ru("Плацидус")), 1);
  EXPECT_EQ(HouseSystemOfText(Ru("Кох")), 2);
  EXPECT_EQ(HouseSystemOfText(Ru("Зариэль")), 9);
  EXPECT_EQ(HouseSystemOfText(Ru("космограмма")), 0);
  EXPECT_EQ(HouseSystemOfText(Ru("М-Дома")), 7);
  EXPECT_EQ(HouseSystemOfText(Ru("Мор")), 8);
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
    int system;
  } cases[] = {
      {HouseTechnique::SynastryCusps, "Кох", 70, 9},
      {HouseTechnique::SynastryCusps, "Кох", -70, 9},
      {HouseTechnique::SynastryCusps, "Кох", 66.5, 2},
      {HouseTechnique::SolarArcs, "Кох", 70, 2},
      {HouseTechnique::NatalArcs, "Моринус", 70, 8},
      {HouseTechnique::PlanetsInHouses, "Птолемей", 80, 9},
      {HouseTechnique::PlanetsInHouses, "что-то", 50, 4},  // unchanged
  };
  for (const Case& c : cases)
    EXPECT_EQ(TechniqueHouseSystem(c.technique, Ru(c.line), c.latitude, 9, 4), c.system) << c.line;
  const Lines file = {Ru("Кох"), Ru("Плацидус")};
  const auto texts = TechniqueHouseSystemTexts(file);
  EXPECT_EQ(texts[1], Ru("Плацидус"));
  EXPECT_TRUE(texts[3].empty());
}

}  // namespace
}  // namespace vm
