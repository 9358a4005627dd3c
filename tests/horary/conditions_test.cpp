// Condition forms and relation tokens of the rule texts over a chart store set by hand.
#include "horary/conditions.h"
#include "horary/judgementstate.h"
#include "horary/relations.h"
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "core/cp1251.h"
#include "core/fixedstars.h"
#include "core/timebase.h"

#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>

namespace vm::horary {
namespace {

class ConditionForms : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.mode.kind = ChartKind::Horary;
    store_.houseSystemInUse = HouseSystem::Placidus;
    for (int n = 1; n <= 12; ++n) store_.positions.cusp[n] = 30.0 * (n - 1);
    for (BodyIndex b : body::Planets()) place(b, 5.0 + 25 * b.value, 0.01);
    context_.chartKind = ChartKind::Horary;
  }

  // A body's longitude and its motion over the "later" moment.
  void place(BodyIndex b, double longitude, double motion = 0.01) {
    store_.positions.longitude[b] = longitude;
    store_.positions.laterLongitude[b] = std::fmod(longitude + motion + 360, 360.0);
  }
  void declination(BodyIndex b, double now, double later) {
    store_.positions.declination[b] = now;
    store_.positions.laterDeclination[b] = later;
  }

  // The chart the tests set by hand and hand to the judgement; the program's own store is
  // never read.
  ChartStore store_;
  ChartResults results_;
  ChartData data_;
  ChartContext chart() { return {store_, results_, data_}; }
  bool holds(const std::string& utf8Line, JudgementKind kind = JudgementKind::HoraryAnswer) {
    return HoraryConditionEval(chart(), Ru(utf8Line), kind, context_, state_);
  }

  JudgementContext context_;
  JudgementState state_;  // the requests and significators of the conditions tested
};

TEST_F(ConditionForms, CombustionBeamsAndCazimiLimits) {
  struct Case {
    double arc;
    bool combust, beams, cazimi;
  };
  const Case cases[] = {
      {0.2, false, false, true},
      {0.2833333, false, false, false},
      {0.3, true, false, false},
      {8.4, true, false, false},
      {8.5, false, false, false},
      {8.6, false, true, false},
      {16.9, false, true, false},
      {17.0, false, false, false},
  };
  // The Sun at the arc and Mercury at 0 Aries: the arc is exactly the written number.
  place(body::Mercury, 0.0);
  for (const Case& c : cases) {
    place(body::Sun, c.arc);
    EXPECT_EQ(holds("[И+ П03 СОЖ]"), c.combust) << c.arc;
    EXPECT_EQ(holds("[И+ П03 ЛУЧ]"), c.beams) << c.arc;
    EXPECT_EQ(holds("[И+ П03 КАЗ]"), c.cazimi) << c.arc;
    EXPECT_EQ(holds("[И+ П03 СОЖ}"), !c.combust) << c.arc;
  }
  // The Sun as one of the objects: false even when the other is combust.
  place(body::Sun, 100.0);
  place(body::Mercury, 103.0);
  EXPECT_FALSE(holds("[И+ И01 СОЖ]"));  // rulers of the Sun's sign: the Moon and the Moon
  EXPECT_FALSE(holds("[И+ П01 СОЖ]"));
  // Another sign counts only while the same-sign box is clear.
  place(body::Sun, 118.0);
  place(body::Mercury, 122.0);
  EXPECT_TRUE(holds("[И+ П03 СОЖ]"));
  context_.options.set(12, true);
  EXPECT_FALSE(holds("[И+ П03 СОЖ]"));
}

TEST_F(ConditionForms, HousesSignsAndDegrees) {
  place(body::Mars, 100.0);  // house 4 with cusps every 30 degrees from 0; Cancer
  EXPECT_TRUE(holds("[И+ П05 Д04]"));
  EXPECT_TRUE(holds("[И+ П05 Д17]"));  // angular
  EXPECT_TRUE(holds("[И+ П05 Д14]"));
  EXPECT_FALSE(holds("[И+ П05 Д13]"));
  EXPECT_TRUE(holds("[И+ П05 З04]"));
  EXPECT_TRUE(holds("[И+ П05 З16]"));  // water
  EXPECT_TRUE(holds("[И+ П05 З17]"));  // cardinal
  EXPECT_TRUE(holds("[И+ П05 Г11]"));  // 10 degrees of Cancer, the eleventh degree
  // From the owner's house: the third person in the 7th makes house 4 the 10th.
  state_.significators.thirdPersonHouse = 7;
  EXPECT_TRUE(holds("[И+ П05 В10]"));
  EXPECT_TRUE(holds("[И+ П05 В13]"));
  EXPECT_FALSE(holds("[И+ П05 В14]"));
  EXPECT_FALSE(holds("[И+ П05 Д52]"));
}

TEST_F(ConditionForms, SectionsChooseTheRun) {
  place(body::Mars, 100.0);
  EXPECT_FALSE(holds("[П+ П05 Д04]", JudgementKind::HoraryAnswer));
  EXPECT_TRUE(holds("[П+ П05 Д04]", JudgementKind::Preliminary));
  EXPECT_FALSE(holds("[И+ П05 Д04]", JudgementKind::Preliminary));
  // A section that does not apply stays false even when negated.
  EXPECT_FALSE(holds("[П+ П05 Д05}", JudgementKind::HoraryAnswer));
  state_.electionKind = ElectionKind::Business;
  EXPECT_FALSE(holds("[Б+ П05 Д04]", JudgementKind::Election));
  EXPECT_TRUE(holds("[З+ П05 Д04]", JudgementKind::Election));
  EXPECT_TRUE(holds("[В+ П05 Д04]", JudgementKind::Election));
}

TEST_F(ConditionForms, SearchScoresCompareHouseClasses) {
  auto& s = results_.searchScores;
  s = {};
  s[0] = 3;  // angular
  s[4] = 3;  // succedent
  s[8] = 1;  // cadent
  context_.chartKind = ChartKind::SearchHorary;
  state_.significators.topicNumber = 5;
  EXPECT_TRUE(holds("[00 У]", JudgementKind::LostObject));
  EXPECT_FALSE(holds("[00 С]", JudgementKind::LostObject));  // on equal totals the nearer class answers
  EXPECT_FALSE(holds("[00 П]", JudgementKind::LostObject));
  EXPECT_TRUE(holds("[00 П}", JudgementKind::LostObject));
  EXPECT_TRUE(RuleSectionFilter(Ru("[05]"), JudgementKind::LostObject, ChartKind::SearchHorary, state_));
  EXPECT_FALSE(RuleSectionFilter(Ru("[05}"), JudgementKind::LostObject, ChartKind::SearchHorary, state_));
  EXPECT_FALSE(RuleSectionFilter(Ru("[00}"), JudgementKind::LostObject, ChartKind::SearchHorary, state_));
  EXPECT_FALSE(RuleSectionFilter(Ru("[04]"), JudgementKind::LostObject, ChartKind::SearchHorary, state_));
}

TEST_F(ConditionForms, DegreeTokenAndOrbTokens) {
  place(body::Sun, 12.4);    // Aries
  place(body::Moon, 132.9);  // Leo
  EXPECT_TRUE(holds("[И+ П01 ГРАД П02]"));
  place(body::Moon, 133.0);
  EXPECT_FALSE(holds("[И+ П01 ГРАД П02]"));

  // The septile of the orb form is 360/7, not 51 degrees.
  place(body::Sun, 0.0, 0.0);
  place(body::Moon, 51.9, 0.01);
  EXPECT_TRUE(holds("[И+ П01 051О П02 00 30]"));
  place(body::Moon, 50.8, 0.01);  // 0.2 from 51 degrees, 0.63 from the septile
  EXPECT_FALSE(holds("[И+ П01 051О П02 00 30]"));
  // An exact aspect (d = 0) never counts.
  place(body::Moon, 60.0, 0.01);
  EXPECT_FALSE(holds("[И+ П01 060О П02 05 00]"));
  place(body::Moon, 61.0, 0.01);  // separating
  EXPECT_TRUE(holds("[И+ П01 060О П02 05 00]"));
  EXPECT_TRUE(holds("[И+ П01 060Р П02 05 00]"));
  EXPECT_FALSE(holds("[И+ П01 060С П02 05 00]"));
  EXPECT_TRUE(holds("[И+ П01 МММО П02 05 00]"));
  // A deviation that stands still counts as applying and as separating.
  place(body::Moon, 61.0, 0.0);
  EXPECT_TRUE(holds("[И+ П01 060С П02 05 00]"));
  EXPECT_TRUE(holds("[И+ П01 060Р П02 05 00]"));

  declination(body::Sun, 10.0, 10.0);
  declination(body::Moon, -10.5, -10.4);
  EXPECT_FALSE(holds("[И+ П01 ПРЛО П02 01 00]"));
  EXPECT_TRUE(holds("[И+ П01 КПРО П02 01 00]"));
  declination(body::Moon, 10.5, 10.4);
  EXPECT_TRUE(holds("[И+ П01 ПРЛС П02 01 00]"));
  EXPECT_FALSE(holds("[И+ П01 КПРО П02 01 00]"));
}

TEST_F(ConditionForms, AspectListTokens) {
  // The Mars row: a conjunction with the Sun applying, a square to Saturn by antiscia.
  results_.planetRowTexts[7] = "\xCA[  (1.2a),\xCD l A  (0.4s),";
  EXPECT_TRUE(holds("[И+ П05 000О П01]"));
  EXPECT_TRUE(holds("[И+ П05 000С П01]"));
  EXPECT_FALSE(holds("[И+ П05 000Р П01]"));
  EXPECT_TRUE(holds("[И+ П05 000О П00]"));   // any partner
  EXPECT_FALSE(holds("[И+ П05 090О П07]"));  // by longitude there is none
  EXPECT_TRUE(holds("[И+ П05 090р П07]"));
  EXPECT_TRUE(holds("[И+ П05 МММо П07]"));
  EXPECT_FALSE(holds("[И+ П05 000О П02]"));
}

TEST_F(ConditionForms, ChainedBracketIsNotTakenForTheFirst) {
  // The first condition is a form-12 test; the chained one's ']' stands in column 17.
  place(body::Mars, 100.0);
  std::string line = "[И+ П05 Д04]+[И+ П05 Д04]";
  EXPECT_TRUE(holds(line));
  EXPECT_FALSE(holds("[И+ П05 Д05]+[И+ П05 Д04]"));
}

TEST_F(ConditionForms, RelationRequestIsPosted) {
  EXPECT_TRUE(holds("[И+ П03 ОТНМ П05]"));
  const RelationRequest& r = state_.relation;
  EXPECT_TRUE(r.pending);
  EXPECT_EQ(r.a, ruleobj::Mercury);
  EXPECT_EQ(r.b, ruleobj::Mars);
  EXPECT_EQ(r.mode, '\xCC');
}

// A rule's star, given by its longitude of the year 2000, stands where the ephemeris library
// puts that star at the chart's moment (Spica, 203°50' in 2000), in the year 1 as in 2100; a
// longitude where no star of the catalogue stood is carried by the library's precession (by hand
// the general precession 5028.796" c + 1.105" c², c centuries from 2000). The library is asked
// here itself.
TEST_F(ConditionForms, FixedStarStandsWhereTheLibraryPutsIt) {
  for (int year : {1, 1500, 2026, 2100, 2999}) {
    SCOPED_TRACE(year);
    const double jdUt = swe_julday(year, 6, 1, 12, SE_GREG_CAL);
    const double jdEt = jdUt + swe_deltat(jdUt);
    store_.currentChartT = (jdEt - 2415020.0) / 36525;
    char star[SE_MAX_STNAME * 2 + 1] = "Spica";
    double xx[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_fixstar2(star, jdEt, 0, xx, error), 0) << error;
    EXPECT_NEAR(StarLongitudeOf2000Place(203 + 50 / 60.0, store_.currentChartT), xx[0], 1e-9);
    place(body::Venus, xx[0] + 4 / 60.0);
    EXPECT_TRUE(holds("[И+ П04   203 50 005]"));
    place(body::Venus, xx[0] - 6 / 60.0);
    EXPECT_FALSE(holds("[И+ П04   203 50 005]"));

    swe_set_sid_mode(SE_SIDM_J2000, 0, 0);
    double precession = 0;
    ASSERT_GE(swe_get_ayanamsa_ex(jdEt, 0, &precession, error), 0) << error;
    precession = Norm180(precession);
    const double c = (jdEt - 2451545.0) / 36525;  // centuries since 2000
    EXPECT_NEAR(precession, (5028.796195 * c + 1.1054348 * c * c) / 3600, 0.02);
    place(body::Venus, 100.5 + precession + 4 / 60.0);
    EXPECT_TRUE(holds("[И+ П04   100 30 005]"));
    place(body::Venus, 100.5 + precession + 6 / 60.0);
    EXPECT_FALSE(holds("[И+ П04   100 30 005]"));
  }
}

}  // namespace
}  // namespace vm::horary
