#include "synastry/mutualaspects.h"
#include "synastryfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using namespace synastrytest;

constexpr int kMars = 7, kVenus = 6;

double dms(int deg, int min) { return deg + min / 60.0; }

// Only these points take part; every other point is switched off or parked far away.
struct AspectPair {
  SynastryChart first = ChartWithHouses(), second = ChartWithHouses(RecordKind::Woman);
  KindSettings orbs = UniformOrbSet(60);
  // Every point of the first chart at 0°, of the second at 25°: no angle of the list
  // lies within an orb of 25°; declinations 40° and 10° never meet either.
  AspectPair() {
    first.longitude.fill(0);
    second.longitude.fill(25);
    first.declination.fill(40);
    second.declination.fill(10);
  }
  Lines sv(SynastryAspectFilter filter = {}) const {
    return MutualAspectFile(first, second, orbs, filter);
  }
};

std::string label(int p) { return SynastryPointLabel(p); }

// The synastry points are the planet-table rows (1..21 the bodies, 22..33 the cusps) and
// the Vertex and Antivertex, which take the Ascendant's row of the orb set.
TEST(SynastryOrbClasses, EveryPointTakesTheRowOfItsClass) {
  const int row[36] = {16, 1, 1, 9, 9, 2, 2, 2, 3, 4, 5, 5, 5, 6, 8, 10, 11, 7,
                       7, 7, 7, 17, 12, 16, 16, 15, 16, 16, 13, 16, 16, 14, 16, 16, 12, 12};
  for (int point = 1; point <= 35; ++point) EXPECT_EQ(SynastryOrbClass(point), row[point]) << point;
}

TEST(SynastryTenths, AsTheFileWritesThem) {
  EXPECT_EQ(TenthsText(0), "0.0");
  EXPECT_EQ(TenthsText(3), "0.3");
  EXPECT_EQ(TenthsText(125), "12.5");
  EXPECT_EQ(DegreeInSign(12.67), 12);
  EXPECT_EQ(DegreeInSign(133.08), 13);
  EXPECT_EQ(DegreeInSign(-42.5), 12);
}

TEST(SynastryAspects, AConjunctionIsWrittenOnceWithItsOrbInTenths) {
  AspectPair p;
  p.first.longitude[1] = 140.0;
  p.second.longitude[1] = 140.37;
  const Lines sv = p.sv();
  ASSERT_GE(sv.size(), 2u);
  EXPECT_EQ(sv[0], "0[ \xCA [");
  EXPECT_EQ(sv[1], "0.3\xB0");
  int conjunctions = 0;
  for (size_t i = 0; i < sv.size(); i += 2)
    if (sv[i].find("[ \xCA [") != std::string::npos) ++conjunctions;
  EXPECT_EQ(conjunctions, 1);  // pass 2 does not repeat it
}

TEST(SynastryAspects, LikePointsBeforeUnlikePointsAndTheLettersOfThePasses) {
  AspectPair p;
  p.first.longitude[1] = 10;
  p.second.longitude[1] = 130.5;  // Sun trine Sun: pass 2
  p.second.longitude[2] = 10.2;   // Sun conjunct Moon: pass 1
  p.first.longitude[5] = 255;
  p.second.longitude[6] = 165.1;  // Mercury square Venus: pass 3
  const Lines sv = p.sv();
  std::vector<std::string> firsts;
  for (size_t i = 0; i < sv.size(); i += 2) firsts.push_back(sv[i]);
  const std::vector<std::string> expected = {"0[ \xCA _", "S[ \xCF [", "P` \xCD b"};
  EXPECT_EQ(firsts, expected);
}

// Mars 12°40' Aries and Venus 12°10' Leo: a trine in one degree of their signs; with Venus
// at 13°05' Leo the partile filter drops it.
TEST(SynastryAspects, PartileKeepsOnlyTheSameDegreeOfTheSigns) {
  struct Case {
    double venus;
    bool partile;
    bool trine;
  } cases[] = {
      {dms(120 + 12, 10), true, true},
      {dms(120 + 13, 5), true, false},
      {dms(120 + 13, 5), false, true},
  };
  for (const Case& c : cases) {
    AspectPair p;
    p.first.longitude[kMars] = dms(12, 40);
    p.second.longitude[kVenus] = c.venus;
    SynastryAspectFilter filter;
    filter.partile = c.partile;
    const Lines sv = p.sv(filter);
    const std::string trine = "Pf \xCF b";
    const bool found = std::find(sv.begin(), sv.end(), trine) != sv.end();
    EXPECT_EQ(found, c.trine) << c.venus << " partile " << c.partile;
  }
}

TEST(SynastryAspects, ExactAspectsNarrowEveryOrbByThePercentage) {
  AspectPair p;  // 60' orbs, 50 per cent
  p.first.longitude[kMars] = 10;
  p.second.longitude[kVenus] = 10.7;
  SynastryAspectFilter exact;
  exact.exact = true;
  auto has = [](const Lines& sv, const std::string& l) {
    return std::find(sv.begin(), sv.end(), l) != sv.end();
  };
  EXPECT_TRUE(has(p.sv(), "0f \xCA b"));
  EXPECT_FALSE(has(p.sv(exact), "0f \xCA b"));
  p.second.longitude[kVenus] = 10.4;
  EXPECT_TRUE(has(p.sv(exact), "0f \xCA b"));
}

// A planet with a cusp takes the smaller orb of the two rows, two planets the larger.
TEST(SynastryAspects, PairOrbIsTheSmallerWhenACuspTakesPart) {
  AspectPair p;
  for (int s = 1; s <= 20; ++s) {
    p.orbs.orbTable.at(1, s) = 120;  // the Sun and the Moon: 2°
    p.orbs.orbTable.at(12, s) = 30;  // cusp I, Vertex, Antivertex: 30'
    p.orbs.orbTable.at(2, s) = 30;   // Mercury, Venus, Mars: 30'
  }
  p.first.longitude[1] = 165;
  p.second.longitude[22] = 166.5;      // cusp I 1.5° away: smaller orb 30', none
  p.second.longitude[kVenus] = 166.5;  // Venus 1.5° away: larger orb 2°, a conjunction
  const Lines sv = p.sv();
  EXPECT_EQ(std::find(sv.begin(), sv.end(), "0[ \xCA A\xE5"), sv.end());
  EXPECT_NE(std::find(sv.begin(), sv.end(), "0[ \xCA b"), sv.end());
  // An orb of 0 in either row never yields an aspect.
  p.orbs.orbTable.at(2, 1) = 0;
  const Lines none = p.sv();
  EXPECT_EQ(std::find(none.begin(), none.end(), "0[ \xCA b"), none.end());
}

TEST(SynastryAspects, SeptileIsMeasuredFromASeventhOfTheCircle) {
  AspectPair p;
  p.first.longitude[1] = 210;
  p.second.longitude[1] = 210 + 51.428571 + 0.55;  // 0.55° past the septile, 0.98° past 51°
  const Lines sv = p.sv();
  auto it = std::find(sv.begin(), sv.end(), "S[ 51\xB0 [");
  ASSERT_NE(it, sv.end());
  EXPECT_EQ(*(it + 1), "0.5\xB0");
}

TEST(SynastryAspects, ParallelsIgnoreTheSignsContraparallelsNeedOpposite) {
  AspectPair p;
  p.first.declination[kMars] = 0.2;
  p.second.declination[kMars] = -0.3;
  const Lines sv = p.sv();
  auto it = std::find(sv.begin(), sv.end(), "Sf \xE6 f");
  ASSERT_NE(it, sv.end());
  EXPECT_EQ(*(it + 1), "30'");
  ASSERT_NE(it + 2, sv.end());
  EXPECT_EQ(*(it + 2), "Sf \xE7 f");  // the contraparallel follows the parallel
  EXPECT_EQ(*(it + 3), "6'");

  p.second.declination[kMars] = 0.3;  // same sign: a parallel, no contraparallel
  const Lines same = p.sv();
  EXPECT_NE(std::find(same.begin(), same.end(), "Sf \xE6 f"), same.end());
  EXPECT_EQ(std::find(same.begin(), same.end(), "Sf \xE7 f"), same.end());
}

TEST(SynastryAspects, AChartWithoutHousesHasOnlyItsBodies) {
  AspectPair p;
  p.first.houseSystems.fill(HouseSystem::NoHouses);
  for (int q = 21; q <= 35; ++q) p.first.longitude[q] = p.second.longitude[1];  // would meet
  p.second.longitude[22] = p.first.longitude[1];                                // the partner's cusp I meets the Sun
  const Lines sv = p.sv();
  for (size_t i = 0; i < sv.size(); i += 2) {
    const std::string head = sv[i].substr(1);
    for (int q = 21; q <= 35; ++q)
      EXPECT_NE(head.rfind(label(q) + " ", 0), 0u) << sv[i];  // no line starts with a cusp
  }
  EXPECT_NE(std::find(sv.begin(), sv.end(), "0[ \xCA A\xE5"), sv.end());
}

TEST(SynastryAspects, SwitchedOffPointsTakeNoPart) {
  AspectPair p;
  p.orbs.showChiron = 0;
  p.first.longitude[13] = 70;
  p.second.longitude[1] = 70.1;
  p.second.longitude[13] = 70.2;
  const Lines sv = p.sv();
  for (const std::string& l : sv) EXPECT_EQ(l.find('x'), std::string::npos) << l;
}

}  // namespace
}  // namespace vm
