#include "chart/horaryresults.h"

#include "chart/chartresults.h"
#include "chartfixture.h"
#include "core/cp1251.h"

namespace vm {
namespace {

// glyph, blank, aspect glyph, '0' to come or '-' past, six digits
std::string entry(char point, char aspect, bool coming, int number) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%06d", number);
  return std::string{point, ' ', aspect, coming ? '0' : '-'} + digits;
}

TEST(MoonAspectSequence, PastAspectsFirstThenTheComingOnes) {
  struct Case {
    std::string entries, expected;
  } cases[] = {
      {entry('[', 'a', true, 120) + entry('b', 'c', false, 500), "b c" + Ru("Сх ") + "[ a"},
      {entry('[', 'a', true, 300) + entry('f', 'd', true, 20) + entry('j', 'e', false, 10) +
           entry('l', 'g', false, 900),
       "l gj e" + Ru("Сх ") + "f d[ a"},
      {entry('j', 'e', false, 10) + entry('l', 'g', false, 900), "l gj e" + Ru("б/к")},
      {"", Ru("б/к")},
  };
  for (const Case& c : cases) EXPECT_EQ(MoonAspectSequence(c.entries), c.expected);
}

TEST(MoonAspectSequence, SplitForTheHoraryPanel) {
  using V = std::vector<std::string>;
  struct Case {
    std::string sequence;
    V separating, applying;
    bool voidOfCourse;
  } cases[] = {
      {"l gj e" + Ru("Сх ") + "f d[ a", V{"l g", "j e"}, V{"f d", "[ a"}, false},
      {Ru("Сх ") + "[ a", V{}, V{"[ a"}, false},
      {"l gj e" + Ru("б/к"), V{"l g", "j e"}, V{}, true},
      {Ru("б/к"), V{}, V{}, true},
      {"", V{}, V{}, false},
  };
  for (const Case& c : cases) {
    const MoonAspectLists lists = SplitMoonAspectSequence(c.sequence);
    EXPECT_EQ(lists.separating, c.separating);
    EXPECT_EQ(lists.applying, c.applying);
    EXPECT_EQ(lists.voidOfCourse, c.voidOfCourse);
  }
}

TEST(MoonAspectSequence, TheLargestBeyondTwentyDropOut) {
  std::string entries, expected = Ru("Сх ");
  for (int i = 20; i >= 0; --i) entries += entry(char('A' + i), 'a', true, 100 + i);
  for (int i = 0; i < 20; ++i) expected += std::string{char('A' + i), ' ', 'a'};
  EXPECT_EQ(MoonAspectSequence(entries), expected);
}

using HoraryResults = fixture::ChartFixture;

TEST_F(HoraryResults, PlanetsWithTheSameTopDignityAreBothMarked) {
  store().settings.strength.line[1] = 5;  // a planet in its own sign
  setEqualCusps(0);
  spreadPlanets();
  place({{body::Sun, 125}, {body::Mars, 10}, {body::Moon, 200}, {body::Mercury, 100}, {body::Venus, 160}, {body::Jupiter, 40}, {body::Saturn, 70}});
  FindStrongestPlanets(context());
  const auto& best = results().bestDignityPlanet;
  for (BodyIndex b : {body::Sun, body::Moon, body::Mercury, body::Venus, body::Mars,
                      body::Jupiter, body::Saturn})
    EXPECT_EQ(best[b], b == body::Sun || b == body::Mars) << b.value;
  EXPECT_FALSE(best[body::NorthNode]);
}

TEST_F(HoraryResults, HousesOfSignificatorsCountFromTheQuesited) {
  setEqualCusps(0);
  spreadPlanets();
  place(body::Moon, 185);  // house VII
  store().settings.find.line[20] = 9;
  ScoreSearchSignificators(context(), 7);
  const auto& scores = results().searchScores;
  EXPECT_EQ(scores[3], 9);  // the Moon counts as angular
  EXPECT_EQ(scores[4], 0);
  EXPECT_EQ(scores[5], 0);
  ScoreSearchSignificators(context(), 1);
  EXPECT_EQ(scores[3], 9);  // house VII itself is angular
  ScoreSearchSignificators(context(), 2);
  EXPECT_EQ(scores[3], 0);
  EXPECT_EQ(scores[4], 9);  // VIII succedent
}

// The first score places the lost thing's own significator, the planet the question judges
// it by; without one it is the ruler of house II.
TEST_F(HoraryResults, TheThingsSignificatorIsTheFirstScore) {
  setEqualCusps(0);  // Aries on the Ascendant: Taurus on house II, Venus its ruler
  spreadPlanets();
  place({{body::Venus, 255}, {body::Mercury, 275}});  // houses IX and X
  store().settings.find.line[19] = 3;
  auto classOfFirst = [&] {
    const auto& s = results().searchScores;
    for (int q = 0; q < 3; ++q)
      if (s[q] == 3) return "ASC"[q];  // angular, succedent, cadent
    return '?';
  };
  ScoreSearchSignificators(context(), 1, body::Mercury);
  EXPECT_EQ(classOfFirst(), 'A');  // Mercury in the tenth
  ScoreSearchSignificators(context(), 1);
  EXPECT_EQ(classOfFirst(), 'C');  // Venus in the ninth
}

TEST_F(HoraryResults, LostObjectFollowsTheMoonsLatestConjunction) {
  setEqualCusps(0);
  spreadPlanets();
  place(body::PartOfFortune, 95);  // Cancer, house IV
  ChartResults& r = results();
  r.moonConjunctionText = std::string("[0000500") +
                          "\xC5"
                          "0000100" +
                          "b0000100";
  PlaceLostObject(context());
  EXPECT_EQ(r.lostObjectSignText, Ru("в Раке"));
  EXPECT_EQ(r.lostObjectHouse, 4);

  r.moonConjunctionText.clear();  // nothing: the previous answer stays
  PlaceLostObject(context());
  EXPECT_EQ(r.lostObjectHouse, 4);
}

}  // namespace
}  // namespace vm
