#include "chart/techniquehousesystems.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(TechniqueHouseSystems, LinesNameTheSystemsByTheirFirstThreeLetters) {
  EXPECT_EQ(houseSystemOfText(ru("Плацидус")), 1);
  EXPECT_EQ(houseSystemOfText(ru("Кох")), 2);
  EXPECT_EQ(houseSystemOfText(ru("Зариэль")), 9);
  EXPECT_EQ(houseSystemOfText(ru("космограмма")), 0);
  EXPECT_EQ(houseSystemOfText(ru("М-Дома")), 7);
  EXPECT_EQ(houseSystemOfText(ru("Мор")), 8);
  EXPECT_FALSE(houseSystemOfText(ru("Ко")));
  EXPECT_FALSE(houseSystemOfText("Placidus"));
  EXPECT_EQ(checkedHouseSystemItem(ru("Плац")), ru("Плацидус"));
  EXPECT_EQ(checkedHouseSystemItem(ru("Кампанус")), ru("Кампанус"));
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
    EXPECT_EQ(techniqueHouseSystem(c.technique, ru(c.line), c.latitude, 9, 4), c.system) << c.line;
  const Lines file = {ru("Кох"), ru("Плацидус")};
  const auto texts = techniqueHouseSystemTexts(file);
  EXPECT_EQ(texts[1], ru("Плацидус"));
  EXPECT_TRUE(texts[3].empty());
}

}  // namespace
}  // namespace vm
