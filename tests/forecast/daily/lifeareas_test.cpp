/*
 * Checks which colour a line of the daily forecast gets when one area of life is highlighted,
 * along with the lookups of a planet's element houses and its natal affliction. The lines are
 * spelled by hand in bytes of the glyph font and passed with a context that holds the area, two
 * colours and the element houses. The answer is black when no area is chosen, grey when the line
 * does not concern the area, and otherwise green or one of the context's two colours. The tests
 * share no changing state, so their order does not matter.
 */
#include "forecast/daily/lifeareas.h"

#include "core/cp1251.h"
#include "core/textfile.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Arbitrary markers in place of real colours: a result of 111 or 222 shows that the colour came
// from the context and which of its two fields supplied it.
constexpr long H = 111, T = 222;

// Aspect glyphs as bytes of the glyph font.
const std::string kConj = "\xCA", kSextile = "\xCB", kSquare = "\xCD", kTrine = "\xCF", kQuincunx = "\xD5";

// Only three planets get element lines, so a rule about house elements can fire for Mercury, Venus
// and Jupiter alone. The sex and the affliction of Mars keep their defaults, and the tests that
// need them set them afterwards.
LifeAreaContext context(int area) {
  LifeAreaContext c;
  c.area = area;
  c.harmonious = H;
  c.tense = T;
  c.elementLines[5] = Ru("` (2.7) — 2,6");   // Mercury: an element of houses 2 and 6
  c.elementLines[6] = Ru("b (3.1) — 5,7");   // Venus: houses 5 and 7
  c.elementLines[8] = Ru("j (4.0) — 10,5");  // Jupiter: houses 10 and 5, not 1
  return c;
}

struct Case {
  const char* what;
  int area;
  DailyLineKind kind;
  std::string line;
  long expected;
};

TEST(LifeAreaColour, TableOfLines) {
  // A transit line gives the moving glyph, the aspect, then the target and the orb; a target in
  // Roman numerals is a house cusp. A house arc names the house first and the planet last, and a
  // retrograde line is a bare glyph. The same arc "VI *[" stands under areas 22 and 1 to show that
  // the area alone can turn harmonious into grey.
  const Case cases[] = {
      {"no area: black", 0, DailyLineKind::Transit, "b" + kSextile + "_(12')", kDailyBlack},
      {"no area: a retrograde glyph black", 0, DailyLineKind::Retrograde, "b", kDailyBlack},
      {"love: Venus sextile the Moon", 1, DailyLineKind::Transit, "b" + kSextile + "_(12')", H},
      {"love: Venus conjunct Neptune turns green", 1, DailyLineKind::Transit, "b" + kConj + "r(1')", kDailyGreen},
      {"love: Saturn square the Sun concerns nothing", 1, DailyLineKind::Transit, "m" + kSquare + "[(5')", kDailyGrey},
      {"love: the quincunx of a house-5 element is green", 1, DailyLineKind::ExtraTransit,
       "j" + kQuincunx + "m(1\xB0)", kDailyGreen},
      {"money: Mercury, element of II, square the Moon", 3, DailyLineKind::Transit, "`" + kSquare + "_(3')", T},
      {"love: Venus arc to house V", 1, DailyLineKind::HouseArc, "V *b", H},
      {"health: an arc to house VI ends tense", 7, DailyLineKind::HouseArc, "VI *b  {4}", T},
      {"work: the Sun's arc to VI stays harmonious", 22, DailyLineKind::HouseArc, "VI *[", H},
      {"love: the Sun's arc to VI... is no rule of love", 1, DailyLineKind::HouseArc, "VI *[", kDailyGrey},
      {"science: Uranus to XI is green", 10, DailyLineKind::HouseArc, "XI .o", kDailyGreen},
      {"sport: Mars to I, not afflicted, is green", 19, DailyLineKind::HouseArc, "A\xE5 *f", kDailyGreen},
      {"entertainment: Mars over cusp V is tense", 2, DailyLineKind::Transit, "f" + kSextile + "V [1]", T},
      {"money: Jupiter over cusp II is harmonious", 3, DailyLineKind::Transit, "j" + kTrine + "II (5')", H},
      {"love: a cusp transit without a cusp rule of love ends grey", 1, DailyLineKind::Transit,
       "b" + kTrine + "II (5')", kDailyGrey},
      {"love: Venus retrograde", 1, DailyLineKind::Retrograde, "b", T},
      {"love: Jupiter retrograde concerns nothing", 1, DailyLineKind::Retrograde, "j", kDailyGrey},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LifeAreaLineColour(context(c.area), c.kind, c.line), c.expected) << c.what;
}

// The two areas are compared with each other and no colour is fixed: six lines under three kinds
// give 18 comparisons, including lines read under a kind they are not shaped for. A rule added to
// one area must go to the other too.
TEST(LifeAreaColour, AreasFourAndSixColourAlike) {
  const std::string lines[] = {"`" + kTrine + "_(3')", "[" + kSquare + "`(3')", "III *`", "IX .j  {4}",
                               "`" + kSextile + "IX (2')", "j" + kConj + "`(1')"};
  for (const std::string& line : lines)
    for (DailyLineKind kind : {DailyLineKind::Transit, DailyLineKind::ExtraTransit, DailyLineKind::HouseArc})
      EXPECT_EQ(LifeAreaLineColour(context(4), kind, line), LifeAreaLineColour(context(6), kind, line)) << line;
}

TEST(LifeAreaColour, GreenNeverSurvivesTheSevereAreas) {
  // A Venus arc to the houses of trouble is green elsewhere, tense in health, danger and confinement.
  EXPECT_EQ(LifeAreaLineColour(context(1), DailyLineKind::HouseArc, "A\xE5 *b"), H);
  for (int area : {7, 8, 9}) {
    for (const char* line : {"VI *b", "VIII *b", "XII *b", "A\xE5 *f", "A\xE5 *m"}) {
      const long colour = LifeAreaLineColour(context(area), DailyLineKind::HouseArc, line);
      EXPECT_NE(colour, kDailyGreen) << area << " " << line;
      // Stricter than the check above: harmonious is ruled out as well, so these arcs may only be
      // tense or grey in the three areas.
      EXPECT_TRUE(colour == T || colour == kDailyGrey) << area << " " << line;
    }
  }
}

TEST(LifeAreaColour, AfflictedMarsAndWomensRules) {
  LifeAreaContext c = context(19);
  EXPECT_EQ(LifeAreaLineColour(c, DailyLineKind::HouseArc, "A\xE5 *f"), kDailyGreen);
  // Nothing but this flag changes between the two checks, so the step from green to tense is its
  // doing.
  c.marsAfflicted = true;
  EXPECT_EQ(LifeAreaLineColour(c, DailyLineKind::HouseArc, "A\xE5 *f"), T);

  // Love reads Mars's arcs to I and a soft transit to Mars only in a woman's chart.
  LifeAreaContext man = context(1), woman = context(1);
  woman.femaleChart = true;
  EXPECT_EQ(LifeAreaLineColour(man, DailyLineKind::HouseArc, "A\xE5 *f"), kDailyGrey);
  EXPECT_EQ(LifeAreaLineColour(woman, DailyLineKind::HouseArc, "A\xE5 *f"), kDailyGreen);
  // The glyph is joined at run time because a hex escape takes in as many hex digits as follow:
  // written as one literal, "\xCFf" would be read as the single escape CFF.
  EXPECT_EQ(LifeAreaLineColour(man, DailyLineKind::Transit, "f" + kTrine + "f(2')"), kDailyGrey);
  EXPECT_EQ(LifeAreaLineColour(woman, DailyLineKind::Transit, "f" + kTrine + "f(2')"), H);
}

TEST(LifeAreaColour, HouseElementsAndAffliction) {
  const LifeAreaContext c = context(1);
  // Both numbers after the dash count: "10,5" makes Jupiter an element of houses 10 and 5.
  EXPECT_TRUE(PlanetIsHouseElement(c, 8, 10));
  EXPECT_TRUE(PlanetIsHouseElement(c, 8, 5));
  EXPECT_FALSE(PlanetIsHouseElement(c, 8, 1));  // "10," is no house 1
  EXPECT_FALSE(PlanetIsHouseElement(c, 8, 0));
  EXPECT_FALSE(PlanetIsHouseElement(c, 93, 5));  // Chiron has no element line

  BodyValues<double> natal;
  // Saturn at 100 and the South Node at 300 stay put while Mars moves, so each position below
  // tests one contact at a time.
  natal[body::Saturn] = 100;
  natal[body::SouthNode] = 300;
  natal[body::Mars] = 192.5;
  EXPECT_TRUE(NatalPlanetAfflicted(natal, body::Mars));  // 2.5° from the square
  // Now 94° from Saturn, 4° off the square, and 106° from the South Node. With the case above,
  // this places the limit for the square between 2.5° and 4°.
  natal[body::Mars] = 194;
  EXPECT_FALSE(NatalPlanetAfflicted(natal, body::Mars));
  natal[body::Mars] = 283.5;
  EXPECT_TRUE(NatalPlanetAfflicted(natal, body::Mars));  // 3.5° from the opposition
  natal[body::Mars] = 145.5;
  EXPECT_TRUE(NatalPlanetAfflicted(natal, body::Mars));  // semisquare within 1°
  natal[body::Mars] = 296;
  EXPECT_TRUE(NatalPlanetAfflicted(natal, body::Mars));  // 4° from the South Node
}

}  // namespace
}  // namespace vm
