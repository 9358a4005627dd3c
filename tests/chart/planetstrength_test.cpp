#include "chart/planetstrength.h"

#include "chart/chartaccessors.h"
#include "chart/dignities.h"
#include "core/bodytables.h"
#include "core/fixedstars.h"
#include "tests/chart/chartfixture.h"

#include <set>

namespace vm {
namespace {

using fixture::ChartFixture;
using namespace body;

TEST(EgyptianTerms, BoundsBelongToTheTermTheyClose) {
  struct Case {
    double longitude;
    BodyIndex ruler;
  } cases[] = {{-1.0, Jupiter}, {0.0, Jupiter}, {6.0, Jupiter}, {6.01, Venus}, {30.0, Saturn}, {30.5, Venus}, {160.0, Venus}, {166.0, Venus}, {166.5, Jupiter}, {356.0, Mars}, {356.5, Saturn}, {400.0, Saturn}};
  for (auto c : cases) EXPECT_EQ(EgyptianTermRulerOfLongitude(c.longitude), c.ruler) << c.longitude;
}

TEST(ChaldeanFaces, StepsFollowTheChaldeanOrder) {
  EXPECT_EQ(FaceRulerGlyph(FaceStep(5)), 'f');    // Aries I: Mars
  EXPECT_EQ(FaceRulerGlyph(FaceStep(15)), '[');   // Aries II: Sun
  EXPECT_EQ(FaceRulerGlyph(FaceStep(25)), 'b');   // Aries III: Venus
  EXPECT_EQ(FaceRulerGlyph(FaceStep(35)), '`');   // Taurus I: Mercury
  EXPECT_EQ(FaceRulerGlyph(FaceStep(45)), '_');   // Taurus II: Moon
  EXPECT_EQ(FaceRulerGlyph(FaceStep(335)), 'm');  // Pisces I: Saturn
  EXPECT_EQ(FaceRulerGlyph(FaceStep(355)), 'f');  // Pisces III: Mars
  EXPECT_EQ(FaceRulerGlyph(7), '_');
  EXPECT_EQ(FaceRulerBody(FaceStep(35)), Mercury);
  EXPECT_EQ(FaceRulerGlyph(8), ' ');
}

TEST(PlanetWeightScale, TotalsToWeights) {
  struct Case {
    double total, weight;
  } cases[] = {{-0.5, 1.0}, {0, 2.0}, {1.5, 3.5}, {3, 4.0}, {3.1, 4.589}, {20, 5.9}};
  for (auto c : cases) EXPECT_NEAR(PlanetWeightOfTotal(c.total), c.weight, 1e-12) << c.total;
}

// A chart whose Jupiter (Cancer, house 4, no contacts) is scored by hand: exaltation 3,
// house analogy 1, contacts -3; and whose North Node (Aries, no contacts) gets +1.
class WeightChart : public ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    setEqualCusps(0.0);
    place({{Sun, 200}, {Moon, 215}, {NorthNode, 15}, {SouthNode, 195}, {Mercury, 195}, {Venus, 210}, {Mars, 330}, {Jupiter, 100}, {Saturn, 20}, {Uranus, 35}, {Neptune, 300}, {Pluto, 240}});
    for (BodyIndex b : body::Planets()) L[b] = pos().longitude[b];
  }
  PlanetLongitudes L;
};

TEST_F(WeightChart, ScoresOfAPlanetAndANode) {
  EXPECT_EQ(PlanetConjunctionScore(Jupiter, L), 0.0);
  EXPECT_NEAR(PlanetWeight(Jupiter, 0, L, pos().cusp), 1.0 / 3 + 3, 1e-12);
  EXPECT_EQ(PlanetConjunctionScore(NorthNode, L), 0.0);
  EXPECT_NEAR(PlanetWeight(NorthNode, 0, L, pos().cusp), 1.0 / 3 + 3, 1e-12);
}

TEST_F(WeightChart, AStarOfItsOwnNatureAddsThree) {
  // Jupiter in Scorpio (house VIII, no dignity, no contacts): on Acrux, a star of Jupiter's
  // nature, its total is 3 - 3; half a degree further on, -3.
  L[Moon] = 260;
  L[Jupiter] = 220.5;
  EXPECT_EQ(PlanetStarMark(Jupiter, 220.5, 0), '*');
  EXPECT_NEAR(PlanetWeight(Jupiter, 0, L, pos().cusp), 2.0, 1e-12);
  L[Jupiter] = 221.0;
  EXPECT_EQ(PlanetStarMark(Jupiter, 221.0, 0), ' ');
  EXPECT_NEAR(PlanetWeight(Jupiter, 0, L, pos().cusp), 1.0, 1e-12);
}

TEST_F(WeightChart, StrengthTextOutsideHoraryShowsAndStoresTheWeight) {
  std::string text;
  PlanetStrengthText(store(), Jupiter, text);
  EXPECT_EQ(text, " 3.3 ");
  EXPECT_NEAR(pos().planetWeight[Jupiter], 3.3333333, 1e-6);
}

// The column from the house and star mark a table has found: Jupiter's total of 1 (exaltation
// 3, the analogy of house 4 with Cancer 1, no contacts -3) takes 3 for a star mark; in house
// 10 (Capricorn, its fall) the analogy turns to -1. Without the facts the same column comes
// from the chart itself.
TEST_F(WeightChart, StrengthTextFromTheFactsOfTheRow) {
  const struct {
    PlanetRowFacts facts;
    const char* text;
    double weight;
  } cases[] = {
      {{4, ' '}, " 3.3 ", 1.0 / 3 + 3},
      {{4, '*'}, " 4.7 ", 4.0 / 10 * 1.9 + 4},  // total 4
      {{10, ' '}, " 1.0 ", 1.0},                 // total -1
      {{10, '*'}, " 3.6 ", 2.0 / 3 + 3},         // total 2
  };
  for (const auto& c : cases) {
    std::string text;
    PlanetStrengthText(store(), Jupiter, text, c.facts);
    EXPECT_EQ(text, c.text) << c.facts.house << c.facts.starMark;
    EXPECT_NEAR(pos().planetWeight[Jupiter], c.weight, 1e-12) << c.facts.house << c.facts.starMark;
  }
}

TEST(ConjunctionScore, ConjunctionsAndTrinesWithoutOtherContacts) {
  PlanetLongitudes L = BodyValuesFrom<double>(Sun, {100, 3, 200, 20, 250, 170, 0, 70, 120, 215, 260, 305});
  // Mars at 0: the Moon 3 degrees away gives (cos 90 + 1) * 2, Saturn's exact trine
  // (cos 0 + 1) * 1.5.
  EXPECT_NEAR(PlanetConjunctionScore(Mars, L), 5.0, 1e-12);
  L[Sun] = 203;  // 3 degrees from the North Node
  EXPECT_NEAR(PlanetConjunctionScore(NorthNode, L), 2.0, 1e-12);
  EXPECT_EQ(PlanetConjunctionScore(BodyIndex(13), L), 0.0);
}

// One partner at distance d from the planet, every other body on the planet itself (distance
// 0 adds nothing): the score is the partner's term alone. Terms by hand: a conjunction
// (cos(width * d) + 1) * factor below its limit, an aspect window (cos((d - centre) * width)
// + 1) * factor strictly inside it; the edges themselves add nothing.
TEST(ConjunctionScore, TermOfEachWindowAndItsEdges) {
  struct Case {
    BodyIndex planet, partner;
    double at, d, score;
  } cases[] = {
      {Mars, Venus, 100, 0, 0},
      {Mars, Venus, 100, 2.5, 1.5},            // (cos 90 + 1) * 1.5
      {Mars, Venus, 100, 4.5, 0.0734152256},   // (cos 162 + 1) * 1.5
      {Mars, Venus, 100, 5, 0},                // a planet's limit
      {Mars, Sun, 100, 3, 2},                  // (cos 90 + 1) * 2
      {Mars, Sun, 100, 5.5, 0.0681483474},     // (cos 165 + 1) * 2
      {Mars, Moon, 100, 6, 0},                 // the lights' limit
      {Mars, NorthNode, 100, 2, 1.9635254916},  // (cos 72 + 1) * 1.5
      {Mars, NorthNode, 100, 4, 0},            // a node's limit
      {Mars, Venus, 359, 2, 1.9635254916},     // across 0 Aries
      {Mars, Venus, 100, 29, 0},
      {Mars, Venus, 100, 29.5, 0.75},          // (cos -90 + 1) * 0.75
      {Mars, Venus, 100, 30, 1.5},
      {Mars, Venus, 100, 30.99, 0.0003700797},  // (cos 178.2 + 1) * 0.75
      {Mars, Venus, 100, 31, 0},
      {Mars, Venus, 100, 44.5, 0.75},
      {Mars, Venus, 100, 46, 0},
      {Mars, Venus, 100, 56.5, 0},
      {Mars, Venus, 100, 56.6, 0.1634902137},  // (cos -153 + 1) * 1.5
      {Mars, Venus, 100, 58, 1.5},             // (cos -90 + 1) * 1.5
      {Mars, Venus, 100, 60, 3},
      {Mars, Venus, 100, 63.4, 0.1634902137},  // (cos 153 + 1) * 1.5
      {Mars, Venus, 100, 63.5, 0},
      {Mars, Venus, 100, 86.5, 0},
      {Mars, Venus, 100, 90, 3},
      {Mars, Venus, 100, 92, 1.5},
      {Mars, Venus, 100, 93.5, 0},
      {Mars, Venus, 100, 116, 0},
      {Mars, Venus, 100, 118, 1.5},
      {Mars, Venus, 100, 120, 3},
      {Mars, Venus, 100, 124, 0},
      {Mars, Venus, 100, 134.5, 0.75},
      {Mars, Venus, 100, 135, 1.5},
      {Mars, Venus, 100, 136, 0},
      {Mars, Venus, 100, 149.5, 0.75},
      {Mars, Venus, 100, 150, 1.5},
      {Mars, Venus, 100, 151, 0},
      {Mars, Venus, 100, 175.5, 0},
      {Mars, Venus, 100, 175.6, 0.1053352712},  // (cos -158.4 + 1) * 1.5
      {Mars, Venus, 100, 177.5, 1.5},           // (cos -90 + 1) * 1.5
      {Mars, Venus, 100, 180, 3},
      {Mars, NorthNode, 100, 90, 3},  // a planet's windows take the nodes too
      {NorthNode, Mars, 100, 90, 0},  // a node's contacts are conjunctions only
      {NorthNode, Moon, 100, 3, 2},
      {NorthNode, Mars, 100, 2.5, 1.5},
      {NorthNode, SouthNode, 100, 2, 0},
  };
  for (const Case& c : cases) {
    PlanetLongitudes L;
    for (BodyIndex b : body::Planets()) L[b] = c.at;
    L[c.partner] = Norm360(c.at + c.d);
    EXPECT_NEAR(PlanetConjunctionScore(c.planet, L), c.score, 1e-9)
        << int(c.planet) << " " << int(c.partner) << " " << c.d;
  }
}

class Besiegement : public ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    place({{Mars, 10}, {Saturn, 40}, {Sun, 100}, {Moon, 150}, {Mercury, 200}, {Jupiter, 300}});
  }
};

TEST_F(Besiegement, BetweenMarsAndSaturnWithoutCompanions) {
  place(Venus, 20);
  EXPECT_EQ(IsBesieged(store(), Venus), 1);
  EXPECT_EQ(IsBesieged(store(), Uranus), 0);  // Uranus at 0 shares the long arc with the others
  place(Sun, 40);                             // on Saturn: the start of the other arc
  EXPECT_EQ(IsBesieged(store(), Venus), 1);
  place(Sun, 10);  // on Mars: the start of Venus's arc
  EXPECT_EQ(IsBesieged(store(), Venus), 0);
  EXPECT_EQ(IsBesieged(store(), Mars), 0);
  EXPECT_EQ(IsBesieged(store(), Saturn), 0);
}

TEST_F(Besiegement, OnTheLongArc) {
  place(Venus, 200);
  EXPECT_EQ(IsBesieged(store(), Venus), 0);
  place({{Sun, 15}, {Moon, 20}, {Mercury, 25}, {Jupiter, 39}});
  EXPECT_EQ(IsBesieged(store(), Venus), 1);
  place(Saturn, 190);  // exactly opposite Mars
  EXPECT_EQ(IsBesieged(store(), Venus), 0);
}

using Combustion = ChartFixture;

TEST_F(Combustion, CombustionAndTheBeams) {
  place(Sun, 100);
  struct Case {
    double x;
    bool cazimi, combustSame, combustOther, beamsSame, beamsOther;
  } cases[] = {{100.2, true, false, false, false, false}, {104, false, true, false, false, false}, {108.5, false, false, false, false, false}, {112, false, false, false, true, false}, {85, false, false, false, false, true}, {117, false, false, false, false, false}, {91.6, false, true, false, false, false}};
  for (auto c : cases) {
    place(Mercury, c.x);
    EXPECT_EQ(IsCazimi(store(), Mercury), c.cazimi) << c.x;
    EXPECT_EQ(IsCombustSameSign(store(), Mercury), c.combustSame) << c.x;
    EXPECT_EQ(IsCombustOtherSign(store(), Mercury), c.combustOther) << c.x;
    EXPECT_EQ(IsUnderBeamsSameSign(store(), Mercury), c.beamsSame) << c.x;
    EXPECT_EQ(IsUnderBeamsOtherSign(store(), Mercury), c.beamsOther) << c.x;
  }
  place(Sun, 92);
  place(Mercury, 88);
  EXPECT_TRUE(IsCombustOtherSign(store(), Mercury));
}

// Horary strength: which STRENGTH lines a body earns, found by raising one line at a time
// over a set where every line is worth 1 (the distance lines stay 30 arc minutes).
class HoraryStrength : public ChartFixture {
 protected:
  void SetUp() override {
    ChartFixture::SetUp();
    setHorary();
    points.line.fill(1);
    points.line[57] = points.line[58] = points.line[62] = 30;
  }
  int strengthWith(const StrengthPoints& p, BodyIndex b) {
    store().settings.strength = p;
    return PlanetStrength(store(), b);
  }
  std::set<int> firedLines(BodyIndex b) {
    int base = strengthWith(points, b);
    std::set<int> fired;
    for (int n = 1; n <= 63; ++n) {
      if (n == 57 || n == 58 || n == 62) continue;
      StrengthPoints raised = points;
      raised.line[n] = 1001;
      int gain = strengthWith(raised, b) - base;
      if (gain != 0) {
        EXPECT_EQ(gain, 1000) << "line " << n << " counted more than once";
        fired.insert(n);
      }
    }
    store().settings.strength = points;
    return fired;
  }
  StrengthPoints points;
};

TEST_F(HoraryStrength, VenusInTaurusByDay) {
  setEqualCusps(90.0);
  place({{Sun, 60}, {Moon, 340}, {NorthNode, 200}, {SouthNode, 20}, {Mercury, 10}, {Mars, 250}, {Jupiter, 157.5}, {Saturn, 300}, {Uranus, 130}, {Neptune, 280}, {Pluto, 225}});
  place(Venus, 37.2, 1.2);
  // Domicile, mutual exaltation with the Moon in Pisces, day triplicity, own term,
  // house XI, fast, oriental, direct, free of the Sun, partile trine with Jupiter.
  EXPECT_EQ(firedLines(Venus), (std::set<int>{1, 4, 5, 6, 18, 21, 24, 34, 41, 44}));
  EXPECT_EQ(EssentialDignityPoints(store(), Venus), 4);
  EXPECT_EQ(EssentialDebilityPoints(store(), Venus), 0);
}

TEST_F(HoraryStrength, RetrogradeCombustMarsInDetriment) {
  setEqualCusps(0.0);
  place({{Sun, 190}, {Moon, 100}, {NorthNode, 50}, {SouthNode, 230}, {Mercury, 175}, {Jupiter, 300}, {Saturn, 260}, {Uranus, 10}, {Neptune, 280}, {Pluto, 320}});
  place(Venus, 250);
  place(Mars, 185.3, -0.3);
  // House VII, retrograde, oriental, slow, combust in the Sun's sign, detriment, peregrine.
  EXPECT_EQ(firedLines(Mars), (std::set<int>{14, 20, 25, 35, 36, 38, 40}));
  EXPECT_EQ(EssentialDebilityPoints(store(), Mars), 2);

  // Without points for combustion in one sign the body counts as free of the Sun.
  points.line[36] = 0;
  EXPECT_TRUE(firedLines(Mars).count(41));

  // Eight and a half degrees from the Sun: neither combust nor under the beams.
  points.line[36] = 1;
  place(Mars, 181.5, -0.3);
  EXPECT_TRUE(firedLines(Mars).count(41));
}

TEST_F(HoraryStrength, PartileContactsAndStars) {
  setEqualCusps(0.0);
  place({{Sun, 300}, {Moon, 250}, {NorthNode, 170}, {SouthNode, 350}, {Mercury, 280}, {Venus, 140}, {Jupiter, 320}, {Saturn, 260.9}, {Uranus, 10}, {Neptune, 40}, {Pluto, 80}});
  place(Mars, 170.4, 0.5);  // on the North Node, Saturn's square less than a degree away
  std::set<int> fired = firedLines(Mars);
  EXPECT_TRUE(fired.count(49));
  EXPECT_TRUE(fired.count(48));
  EXPECT_FALSE(fired.count(50));
  place(Mars, 202.7, 0.5);  // within 30' of Spica at T = 0
  fired = firedLines(Mars);
  EXPECT_TRUE(fired.count(53));
  EXPECT_TRUE(fired.count(55));
}

TEST_F(HoraryStrength, StrengthColumnText) {
  spreadPlanets();
  setEqualCusps(0.0);
  store().settings.strength = StrengthPoints{};
  std::string text;
  PlanetStrengthText(store(), Venus, text);
  EXPECT_EQ(text, "    0[ 0 ]");

  store().settings.strength = points;
  int n = PlanetStrength(store(), Venus);
  PlanetStrengthText(store(), Venus, text);
  ASSERT_GT(n, 0);
  std::string expected = "+" + std::to_string(n);
  if (n < 10) expected = "  " + expected;
  int e = EssentialDignityPoints(store(), Venus);
  expected += e > 0 ? "[ +" + std::to_string(e) + " ]" : e < 0 ? "[ " + std::to_string(e) + " ]"
                                                               : "[ 0 ]";
  EXPECT_EQ(text, expected);

  PlanetStrengthText(store(), NorthNode, text);
  EXPECT_EQ(text, std::string(12, ' '));
  PlanetStrengthText(store(), Uranus, text);
  EXPECT_EQ(text, std::string(12, ' '));
  store().settings.kind.rulershipSystem = 1;
  PlanetStrengthText(store(), Uranus, text);
  EXPECT_NE(text, std::string(12, ' '));
  PlanetStrengthText(store(), SouthNode, text);
  EXPECT_EQ(text, std::string(12, ' '));
}

TEST_F(HoraryStrength, NegativeStrengthText) {
  spreadPlanets();
  setEqualCusps(0.0);
  StrengthPoints p;
  p.line[38] = -5;  // detriment
  p.line[40] = -4;  // peregrine
  p.line[64] = 1;   // the bracket counts debilities too
  store().settings.strength = p;
  place(Mars, 185.0, 0.5);  // Libra: detriment, peregrine
  std::string text;
  PlanetStrengthText(store(), Mars, text);
  EXPECT_EQ(text, "  -9[ -9 ]");
}

}  // namespace
}  // namespace vm
