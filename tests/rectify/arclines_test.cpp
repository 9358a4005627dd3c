/*
 * Pins down the texts and rule tables behind rectification by natal and solar arcs, from one
 * formatted number up to the full result for one event. Expected lines are compared byte for byte
 * in CP1251, and event lines are also parsed back to show that date, number and place survive.
 * Recipes are reached in two stages: an event number gives its words and a recipe number, and that
 * number gives the steps of cusps and bodies. The last test puts a fixed birth through the whole
 * computation and holds its tables against its records.
 */
#include "rectify/arctables.h"
#include "rectify/eventlines.h"
#include "rectify/natalsolarrecipes.h"
#include "rectify/natalsolarstage.h"

#include "core/cp1251.h"
#include "core/timebase.h"
#include "rectify/significators.h"

#include <gtest/gtest.h>

#include <set>

namespace vm {
namespace {

// Sign or blank, one digit, point, 14 decimals, E, exponent sign and four exponent digits:
// 1+1+1+14+1+1+4 = 23. Zero takes the blank, like a positive value.
TEST(ArcTables, RealsHaveTheTwentyThreeCharacterForm) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{3.4, " 3.40000000000000E+0000"}, Case{-7, "-7.00000000000000E+0000"},
                        Case{0, " 0.00000000000000E+0000"}, Case{-0.05, "-5.00000000000000E-0002"},
                        Case{12.5, " 1.25000000000000E+0001"}}) {
    EXPECT_EQ(ArcTableReal(c.value), c.text);
    EXPECT_EQ(ArcTableReal(c.value).size(), 23u);
  }
  // The table number comes first as one digit, then the second argument padded to two: 3 and 1
  // give 301.
  EXPECT_EQ(ArcTableName(3, 1), "DOLUT\\301");
  EXPECT_EQ(ArcTableName(7, 30), "DOLUT\\730");
}

TEST(ArcLines, NatalAndSolarLines) {
  // Arcs are cut to one decimal, not rounded: -3.96 gives -3.9. The sign outlives the digits, so
  // -0.05 gives -0.0, while zero itself gets a plus.
  EXPECT_EQ(NatalArcLine(4, '*', body::Moon, -3.96), "NIV *_(-3.9\xB0");
  EXPECT_EQ(NatalArcLine(1, '.', body::Saturn, 0), "NA\xE5 .m(+0.0\xB0");
  EXPECT_EQ(NatalArcLine(10, '*', body::Sun, -0.05), "N X *[(-0.0\xB0");
  // The literal is split because a hex escape takes in every hex digit after it: B0 followed
  // directly by 05 would be read as one escape.
  EXPECT_EQ(SolarArcLine(5, ':', body::Venus, 12.34, 5),
            "* V :b(+12.3\xB0"
            "05");
  // With 12 as the last argument the line ends at the degree sign, where 5 above adds 05.
  EXPECT_EQ(SolarArcLine(8, '*', body::NorthNode, 1.0, 12), "*VIII *\x94(+1.0\xB0");
}

TEST(NatalSolarStage, GapDecidesRangeValuesAndConjunctionLines) {
  struct Case {
    double gap;
    bool table3, table4, nearLine;
  };
  // The two sides of the circle treat their outer limits differently: 4.0 is already outside table
  // 4 and 5.5 has no near line, yet 356.0 and 354.5, just as far from zero, are still inside. At
  // 2.5 and 357.5 the range belongs to table 4, no longer to table 3.
  for (const Case& c : {Case{0.0, true, false, false}, Case{2.49, true, false, false},
                        Case{2.5, false, true, true}, Case{3.99, false, true, true},
                        Case{4.0, false, false, true}, Case{5.5, false, false, false},
                        Case{354.5, false, false, true}, Case{356.0, false, true, true},
                        Case{357.5, false, true, true}, Case{357.51, true, false, false},
                        Case{180.0, false, false, false}}) {
    const auto m = SolarReturnGapMarksOf(c.gap);
    EXPECT_EQ(m.rangeInTable3, c.table3) << c.gap;
    EXPECT_EQ(m.rangeInTable4, c.table4) << c.gap;
    EXPECT_EQ(m.nearLine, c.nearLine) << c.gap;
  }
  // Fifteen lines from -7 to 7 fit steps of one with both ends included; 30 widens the range to 21
  // lines starting at -10.
  const Lines u0 = SolarReturnRangeLines(0), u30 = SolarReturnRangeLines(30);
  ASSERT_EQ(u0.size(), 15u);
  EXPECT_EQ(u0.front(), "-7.00000000000000E+0000");
  EXPECT_EQ(u0.back(), " 7.00000000000000E+0000");
  ASSERT_EQ(u30.size(), 21u);
  EXPECT_EQ(u30.front(), "-1.00000000000000E+0001");
}

TEST(EventLines, EquatorialLineAndWords) {
  const ChartSex man = ChartSex::Male, woman = ChartSex::Female;
  EXPECT_EQ(EquatorialEventLine(3, 1990, 1, man), Ru("03.1990  Бракосочетание 01"));
  EXPECT_EQ(EquatorialEventLine(3, 1990, 2, man), Ru("03.1990  Развод 02"));
  // These words run straight into the two-digit number, so a parser cannot rely on a space before
  // it. The comparison cuts off the last two bytes.
  const std::string widow = EquatorialEventLine(11, 2001, 19, woman);
  EXPECT_EQ(widow.substr(0, widow.size() - 2), Ru("11.2001  Смерть мужа (любовника)"));
  EXPECT_EQ(EquatorialEventLine(11, 2001, 19, man), Ru("11.2001  Смерть жены (любовницы)19"));
  const auto parsed = ParseEquatorialEventLine(widow);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->month, 11);
  EXPECT_EQ(parsed->year, 2001);
  EXPECT_EQ(parsed->number, 19);
  EXPECT_FALSE(ParseEquatorialEventLine("03.19"));
}

TEST(EventLines, NatalSolarLineCarriesPlaceAndTail) {
  NatalSolarEvent e;
  e.day = 5;
  e.month = 3;
  e.year = 1990;
  e.hour = 14;
  e.number = 33;
  SolarReturnPlace giza{{30, 0, 31, 7}, Ru("Гиза, Египет")};
  // The last 13 bytes carry place and event: 3000с is 30°00' north, 03107в is 31°07' east, 33 is
  // the event number. The coordinates read back below come from there, as the name holds none.
  const std::string line = RectificationEventLine(e, giza, ChartSex::Male);
  EXPECT_EQ(line, Ru("05.03.1990 14:00  Гиза, Египет") + std::string(12, ' ') + " " + "  " +
                      Ru("Травма, операция3000с03107в33"));
  const auto back = ParseRectificationEventLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->day, 5);
  EXPECT_EQ(back->month, 3);
  EXPECT_EQ(back->year, 1990);
  EXPECT_EQ(back->hour, 14);
  EXPECT_EQ(back->number, 33);
  EXPECT_EQ(back->solarReturnPlace.latDeg, 30);
  EXPECT_EQ(back->solarReturnPlace.lonMin, 7);

  // A blank name gives the coordinates; south and west come back negative.
  SolarReturnPlace rio{{-22, -54, -43, -12}, "   "};
  e.number = 32;
  const std::string southern = RectificationEventLine(e, rio, ChartSex::Male);
  EXPECT_NE(southern.find(Ru("22°54'ю-043°12'з  Болезнь ")), std::string::npos) << southern;
  const auto s = ParseRectificationEventLine(southern);
  ASSERT_TRUE(s);
  // Degrees and minutes both carry the sign: 22°54' south is -22, -54.
  EXPECT_EQ(s->solarReturnPlace, (EarthPlace{-22, -54, -43, -12}));
}

TEST(NatalSolarRecipes, WordsDependOnTheSexOnlyWhereTheyShould) {
  const ChartSex man = ChartSex::Male, woman = ChartSex::Female;
  EXPECT_EQ(NatalSolarEventWords(13, woman).word1, Ru("^Рождение мужа"));
  EXPECT_EQ(NatalSolarEventWords(13, man).word1, Ru("^Рождение жены"));
  EXPECT_EQ(NatalSolarEventWords(14, woman).word2, Ru("^любовника"));
  EXPECT_EQ(NatalSolarEventWords(29, man).word2, Ru("^любовницы"));
  EXPECT_EQ(NatalSolarEventWords(28, woman).word1, Ru("^Смерть мужа"));
  // Sex may change the words but not the recipe.
  for (int e = 1; e <= kNatalSolarEventKinds; ++e)
    EXPECT_EQ(NatalSolarEventWords(e, man).recipe, NatalSolarEventWords(e, woman).recipe);
  EXPECT_EQ(NatalSolarEventWords(0, man).recipe, 0);
  EXPECT_EQ(NatalSolarEventWords(44, man).recipe, 0);
}

TEST(NatalSolarRecipes, EquivalentEventsShareTheirRecipe) {
  const std::vector<std::vector<int>> same = {{5, 6, 7}, {8, 9}, {13, 14}, {16, 18}, {17, 19}, {20, 21, 22, 23, 24, 31}, {25, 26}, {28, 29}};
  for (const auto& group : same)
    for (int e : group)
      EXPECT_EQ(NatalSolarEventWords(e, ChartSex::Male).recipe, NatalSolarEventWords(group[0], ChartSex::Male).recipe)
          << e;
}

// Flattens a recipe to its cusp and body pairs. Step order is lost, and a pair named by several
// steps counts once.
std::set<std::pair<int, int>> directedPairs(int recipe) {
  std::set<std::pair<int, int>> pairs;
  for (const auto& step : NatalSolarRecipeOf(recipe).steps)
    for (int c : step.cusps)
      for (BodyIndex b : step.bodies) pairs.insert({c, b.value});
  return pairs;
}

TEST(NatalSolarRecipes, RecipeTableHoldsItsExceptions) {
  // "Болезнь" (recipe 19): cusp 6 to all twelve, cusp 1 only to the five.
  const auto illness = directedPairs(NatalSolarEventWords(32, ChartSex::Male).recipe);
  for (int b = 1; b <= 12; ++b) EXPECT_TRUE(illness.count({6, b})) << b;
  std::set<int> toAscendant;
  for (const auto& [c, b] : illness)
    if (c == 1) toAscendant.insert(b);
  // Comparing the whole set makes an extra body fail as well as a missing one.
  EXPECT_EQ(toAscendant, (std::set<int>{4, 7, 9, 10, 12}));
  EXPECT_EQ(NatalSolarRecipeOf(19).houseA, 6);
  EXPECT_EQ(NatalSolarRecipeOf(19).houseB, 12);
  for (const auto& [c, b] : directedPairs(30)) EXPECT_NE(b, 9);
  for (const auto& [c, b] : directedPairs(23)) {
    EXPECT_NE(b, 9);
    EXPECT_NE(b, 4);
  }
  for (int r = 1; r <= kNatalSolarRecipes; ++r) EXPECT_FALSE(NatalSolarRecipeOf(r).steps.empty()) << r;
  // A number past the last recipe is answered with an empty recipe.
  EXPECT_TRUE(NatalSolarRecipeOf(31).steps.empty());
}

RectificationBirth moscowBirth(ChartSex sex) {
  RectificationBirth b;
  b.moment.day = 14;
  b.moment.month = 7;
  b.moment.year = 1965;
  b.moment.hour = 6;
  b.moment.minute = 30;
  b.T = JulianCenturiesET(14, 7, 1965, 6, 30, 0);
  b.coordinates.latDeg = 55;
  b.coordinates.latMin = 45;
  b.coordinates.lonDeg = 37;
  b.coordinates.lonMin = 37;
  // Needs the coordinates and T set above; changing the birth moment means changing the arguments
  // of T too, or the two disagree.
  b.armc = ArmcOfCenturies(b.coordinates, b.T);
  b.chartSun = 111.6;
  b.sex = sex;
  return b;
}

TEST(NatalSolarStage, SectionAndTablesOfOneEvent) {
  const RectificationBirth birth = moscowBirth(ChartSex::Male);
  NatalSolarEvent e;
  e.day = 5;
  e.month = 3;
  e.year = 1990;
  e.hour = 12;
  e.number = 17;  // "Смерть отца"
  e.solarReturnPlace = EarthPlace{55, 45, 37, 37};
  const auto out = ComputeNatalSolarEvent(birth, e, 10, Ru("Плацидус"), Ru("Кох"), HouseSystem::Zariel);
  ASSERT_GE(out.section.size(), 3u);
  EXPECT_EQ(out.section[0], Ru("^Смерть отца"));
  EXPECT_EQ(out.section[1], "~5.03.1990");
  EXPECT_EQ(out.section.back(), "#");
  // Table 3 opens with the event number, which is why its size is compared less one and the loop
  // over its arcs starts at 1.
  EXPECT_EQ(out.tables[3].front(), "17");
  // Far from the birthday: no range values.
  EXPECT_TRUE(out.tables[4].size() == out.records.tables[4].size());
  // Every arc line lies inside its window and is counted in its table.
  EXPECT_EQ(out.tables[3].size() - 1, out.records.nat1.size());
  EXPECT_EQ(out.tables[4].size(), out.records.nat2.size());
  EXPECT_EQ(out.tables[5].size(), out.records.sol1.size());
  EXPECT_EQ(out.tables[6].size(), 5 * out.records.sol2.size());
  EXPECT_EQ(out.tables[7].size(), out.records.sol3.size());
  // The size comparisons would also hold for empty tables, so at least one natal arc must be
  // found.
  EXPECT_FALSE(out.records.nat1.empty() && out.records.nat2.empty());
  for (size_t i = 1; i < out.tables[3].size(); ++i)
    EXPECT_LE(std::fabs(std::stod(out.tables[3][i])), 10 / 4.0 + 8);
  for (const auto& line : out.records.sol2) EXPECT_EQ(line.substr(line.size() - 2), "13");

  // A woman's chart with the same data gives the same arcs.
  const auto hers = ComputeNatalSolarEvent(moscowBirth(ChartSex::Female), e, 10, Ru("Плацидус"), Ru("Кох"), HouseSystem::Zariel);
  // The sections can match too because the words for a father's death do not depend on the sex of
  // the chart.
  EXPECT_EQ(hers.tables, out.tables);
  EXPECT_EQ(hers.section, out.section);
}

}  // namespace
}  // namespace vm
