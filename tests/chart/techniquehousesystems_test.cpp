/*
 * Checks how house systems are read from text, written to the settings lines and chosen for a
 * latitude. Text becomes a system either by its opening letters or by a numeric code, and the
 * tests follow it both ways: name to code line, code line back to name. The last test then feeds
 * such text, with a technique and a latitude, to the choice of the system to use.
 */
#include "chart/techniquehousesystems.h"

#include "core/cp1251.h"

#include <gtest/gtest.h>
#include <string>

namespace vm {
namespace {

TEST(TechniqueHouseSystems, LinesNameTheSystemsByTheirFirstThreeLetters) {
  EXPECT_EQ(HouseSystemOfText(Ru("Плацидус")), HouseSystem::Placidus);
  EXPECT_EQ(HouseSystemOfText(Ru("Кох")), HouseSystem::Koch);
  EXPECT_EQ(HouseSystemOfText(Ru("Зариэль")), HouseSystem::Zariel);
  EXPECT_EQ(HouseSystemOfText(Ru("космограмма")), HouseSystem::NoHouses);
  EXPECT_EQ(HouseSystemOfText(Ru("М-Дома")), HouseSystem::EqualMc);
  EXPECT_EQ(HouseSystemOfText(Ru("Мор")), HouseSystem::Morinus);
  // Two letters are too few to match, and the Latin spelling does not match the Cyrillic names.
  EXPECT_FALSE(HouseSystemOfText(Ru("Ко")));
  EXPECT_FALSE(HouseSystemOfText("Placidus"));
  EXPECT_EQ(CheckedHouseSystemItem(Ru("Плац")), Ru("Плацидус"));
  EXPECT_EQ(CheckedHouseSystemItem(Ru("Кампанус")), Ru("Кампанус"));
}

// The file stores each system by its code, which no two systems share, and reads back every
// system it stored; an older file that names them still reads.
TEST(TechniqueHouseSystems, TheFileStoresCodesAndStillReadsNames) {
  for (const HouseSystemRow& row : kHouseSystems) {
    SCOPED_TRACE(row.name);
    const std::string name = Ru(row.name);
    const Lines lines = TechniqueHouseSystemLines({name, name, name, name});
    // Stops the test here on a wrong count, since the indexing below would run past the end.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], std::to_string(HouseSystemCode(row.system)));
    EXPECT_EQ(HouseSystemOfText(lines[0]), row.system);
    EXPECT_EQ(TechniqueHouseSystemTexts(lines)[2], name);
    EXPECT_EQ(HouseSystemOfText(name), row.system);  // an older file
  }
  // Codes and names may be mixed within one file.
  EXPECT_TRUE(HouseSystemLinesWhole({"1", "9", "0", Ru("Кох")}));
  EXPECT_FALSE(HouseSystemLinesWhole({"1", std::to_string(kHouseSystemCount), "0", "2"}));  // no system's code
  EXPECT_FALSE(HouseSystemOfText("-1"));
  EXPECT_FALSE(HouseSystemOfText("1x"));
  // A text that names no system is kept as it is.
  EXPECT_EQ(TechniqueHouseSystemLines({"", Ru("что-то"), "", ""})[1], Ru("что-то"));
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
  // The polar system passed in is Zariel and the fallback is Campanus, so the result shows which
  // path was taken: Koch at 70 or -70 gives Zariel, at 66.5 it stays Koch, and unknown text gives
  // Campanus.
  for (const Case& c : cases)
    EXPECT_EQ(TechniqueHouseSystem(c.technique, Ru(c.line), c.latitude, 1.0, HouseSystem::Zariel, HouseSystem::Campanus), c.system) << c.line;
  // A file with only two lines still yields four texts, the absent ones empty.
  const Lines file = {Ru("Кох"), Ru("Плацидус")};
  const auto texts = TechniqueHouseSystemTexts(file);
  EXPECT_EQ(texts[1], Ru("Плацидус"));
  EXPECT_TRUE(texts[3].empty());
}

}  // namespace
}  // namespace vm
