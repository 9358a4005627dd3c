// Fields of the rule conditions read over a chart store set by hand: cusps one sign each
// from 0 Aries unless a test moves them.
#include "horary/objectfields.h"
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "core/cp1251.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vm::horary {
namespace {

class ObjectFields : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.mode.kind = ChartKind::Horary;
    store_.houseSystemInUse = HouseSystem::Placidus;
    cuspsEvery30(0);
    for (BodyIndex b : body::Planets()) store_.positions.longitude[b] = 3.0 + 30 * (b.value - 1);
  }
  void cuspsEvery30(double first) {
    for (int n = 1; n <= 12; ++n) store_.positions.cusp[n] = std::fmod(first + 30.0 * (n - 1), 360.0);
  }
  // The chart the tests set by hand and hand to the judgement; the program's own store is
  // never read.
  ChartStore store_;
  ChartResults results_;
  ChartData data_;
  ChartContext chart() { return {store_, results_, data_}; }
  FieldObjects read(const std::string& field) {
    return ReadObjectField(chart(), Ru("[И+ " + field), 5, state_);
  }
  SignificatorState state_;
};

TEST_F(ObjectFields, DerivedHousesCountFromTheOwner) {
  state_.thirdPersonHouse = 7;
  FieldObjects f = read("Р02");
  EXPECT_EQ(f.first, ruleobj::OfCusp(8));
  EXPECT_EQ(f.second, ruleobj::OfCusp(8));
  // The ruler of house 6 (Virgo on its cusp): Mercury.
  EXPECT_EQ(read("Е12").first, ruleobj::Mercury);
  state_.thirdPersonHouse = 1;
  EXPECT_EQ(read("Р02").first, read("К02").first);
  EXPECT_EQ(read("Е05").first, read("У05").first);
  EXPECT_EQ(read("Л11").first, read("Т11").first);
}

TEST_F(ObjectFields, RulersOfHousesAndBodies) {
  state_.thirdPersonHouse = 1;
  // Both rulers of the sign on the owner's house (Aries): Mars, then Pluto.
  FieldObjects f = read("С51");
  EXPECT_EQ(f.first, ruleobj::Mars);
  EXPECT_EQ(f.second, ruleobj::Pluto);
  // The ruler of the sign the quesited's significator stands in: Jupiter (ObjectCode 8) at
  // 213 degrees, Scorpio, modern ruler Pluto.
  state_.quesitedSignificator = 8;
  EXPECT_EQ(read("Д52").first, ruleobj::Pluto);
  EXPECT_EQ(read("Ц52").first, ruleobj::Mars);
  FieldObjects i = read("И52");
  EXPECT_EQ(i.first, ruleobj::Pluto);
  EXPECT_EQ(i.second, ruleobj::Mars);
  EXPECT_EQ(read("П05").first, ruleobj::Mars);
  EXPECT_EQ(read("Ы05").first, kNone);
  EXPECT_EQ(read("К  ").first, kNone);
}

TEST_F(ObjectFields, StrongestPlanetsWithTies) {
  auto& dignity = results_.bestDignityPlanet;
  dignity = {};
  dignity[body::Mars] = true;
  dignity[body::Jupiter] = true;
  FieldObjects f = read("А Э");
  EXPECT_EQ(f.first, ruleobj::Mars);
  EXPECT_EQ(f.second, ruleobj::Jupiter);
  dignity = {};
  results_.bestStrengthPlanet = {};
  results_.bestStrengthPlanet[body::Saturn] = true;
  FieldObjects s = read("А  ");
  EXPECT_EQ(s.first, ruleobj::Saturn);
  EXPECT_EQ(s.second, ruleobj::Saturn);
}

TEST_F(ObjectFields, InterceptedSignsAndTheHouseRule) {
  // House 2 from 25 Aries to 5 Gemini holds all of Taurus; Gemini is not wholly inside.
  double cusps[13] = {0, 10, 25, 65, 95, 125, 160, 190, 205, 245, 275, 305, 340};
  for (int n = 1; n <= 12; ++n) store_.positions.cusp[n] = cusps[n];
  store_.settings.kind.houseRuleMinutes = 600;  // ten degrees: would hide it
  FieldObjects f = read("Н02");
  EXPECT_EQ(f.first, ruleobj::Venus);
  EXPECT_EQ(f.second, ruleobj::Venus);
  EXPECT_EQ(store_.settings.kind.houseRuleMinutes, 600);  // left as it was
  store_.positions.cusp[3] = 95;                          // now Gemini lies inside house 2 too
  store_.positions.cusp[4] = 110;
  FieldObjects g = read("Н02");
  EXPECT_EQ(g.first, ruleobj::Venus);
  EXPECT_EQ(g.second, ruleobj::Mercury);
  EXPECT_EQ(read("Н05").first, kNone);
}

TEST_F(ObjectFields, TheMoonsAspectPartners) {
  // Separating from Venus (sextile), applying to Saturn (square), then Mars (trine).
  results_.moonAspectText = std::string("b \xCB") + Ru("Сх ") + "l \xCD" + "f \xCF";
  EXPECT_EQ(read("ППА").first, ruleobj::Venus);
  EXPECT_EQ(read("ПСА").first, ruleobj::Saturn);
  EXPECT_EQ(read("ППЗ").first, ruleobj::Mars);
  MoonAspectGlyphs m = ReadMoonAspectText(results_.moonAspectText);
  EXPECT_EQ(m.nextApplyingAspect, 0xCD);
  EXPECT_EQ(m.lastSeparatingAspect, 0xCB);
  EXPECT_EQ(m.finalAspect, 0xCF);

  results_.moonAspectText = std::string("b \xCB") + Ru("б/к");
  EXPECT_EQ(read("ПСА").first, kNone);  // no "Сх"
  EXPECT_EQ(read("ППА").first, ruleobj::Venus);
  EXPECT_EQ(read("ППЗ").first, ruleobj::Venus);
  results_.moonAspectText = Ru("Сх ") + "l \xCD";
  EXPECT_EQ(read("ППА").first, kNone);  // nothing separating before it

  results_.moonConjunctionText = std::string("M0000040") + "b0000100";
  EXPECT_EQ(read("ПСЛ").first, ruleobj::OfCusp(10));
  results_.moonConjunctionText = std::string("M0000400") + "b0000100";
  EXPECT_EQ(read("ПСЛ").first, ruleobj::Venus);
}

TEST_F(ObjectFields, ListsOfPlanetsInHousesAndSigns) {
  // Body b stands at 3 + 30 (b - 1): house 3 (Gemini) holds only the North Node, which is no
  // planet of the lists; Leo holds Mercury.
  FieldObjects f = read("Э03");
  ASSERT_TRUE(f.isList);
  int count = 0;
  for (RuleObjectNumber n : f.list) count += n != kNone;
  EXPECT_EQ(count, 0);
  EXPECT_EQ(read("Э05").list[ruleobj::Mercury.value - 1], ruleobj::Mercury);
  FieldObjects z = read("З05");  // Leo: Mercury (BodyIndex 5 at 123)
  EXPECT_EQ(z.list[ruleobj::Mercury.value - 1], ruleobj::Mercury);
  EXPECT_EQ(ReadObjectField(chart(), Ru("[И+ З05"), 5, state_, FieldUse::SingleOnly).first, kNone);
}

}  // namespace
}  // namespace vm::horary
