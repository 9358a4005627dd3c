// The rule conditions on one fixture chart: every form, its negation, the wildcards, the
// chain, and the faults the evaluator mends.
#include "core/cp1251.h"
#include "interp/ruleconditions.h"
#include "tests/interp/textsfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace vm {
namespace {

// Equal houses from 0°30' Aries. Sun 15° Aries and Mercury (retrograde) 20° Aries in
// house I, Venus 56° Taurus (II), Moon 100° and Jupiter 105° Cancer (IV), Pluto 125° Leo
// (V), Mars 185° Libra, Uranus 190° and the North Node 200° (VII), Neptune 245° (IX),
// Saturn 280° Capricorn (X); the minor bodies at 330° (XI). The rows hold the aspects
// named in them; Venus only a mutual reception by fall.
DocumentChart ruleFixtureChart() {
  DocumentChart c = test::FixtureChart();
  c.longitude[body::Venus] = 56;
  c.longitude[body::Jupiter] = 105;
  c.longitude[body::Saturn] = 280;
  c.longitude[body::Uranus] = 190;
  c.longitude[body::Neptune] = 245;
  c.longitude[body::Pluto] = 125;
  c.shown.fill(true);
  c.declination.fill(20);
  c.declination[body::Sun] = 5.0;
  c.declination[body::Mercury] = 5.2;
  c.declination[body::Venus] = -5.3;
  c.declination[body::Mars] = -3;
  c.declination[body::Jupiter] = 22;
  c.declination[body::Saturn] = -23;
  c.declination[body::Uranus] = -8;
  c.declination[body::Neptune] = -21;
  c.declination[body::Pluto] = 12;
  c.lunarDayText = Ru("7-й лунный день");
  c.rowTexts[1] = Ru("К`  (5.0s),Н l  (5.0a),С f  (10.0a),Н _  (5.0s),");  // Sun
  c.rowTexts[2] = Ru("Кj  (5.0a),Н [  (5.0s),Сl  (0.0a),");                // Moon
  c.rowTexts[5] = Ru("К[  (5.0s),");                                       // Mercury
  c.rowTexts[6] = Ru("ВР-П  f,");                                          // Venus
  c.rowTexts[7] = Ru("С[  (10.0a),Н MC  (4.5a),Лw  (0.0a),");              // Mars
  c.rowTexts[8] = Ru("К_  (5.0a),");                                       // Jupiter
  c.rowTexts[12] = Ru("Лf  (0.0a),");                                      // Pluto
  c.rowTexts[31] = Ru("Н f  (4.5a),");                                     // MC
  return c;
}

struct ConditionCase {
  const char* line;  // UTF-8; evaluated with a rule text after it
  bool holds;
};

class RuleConditionTable : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(RuleConditionTable, HoldsOnTheFixtureChart) {
  const ConditionCase& c = GetParam();
  DocumentChart chart = ruleFixtureChart();
  EXPECT_EQ(EvalTextRuleChain(Ru(c.line) + Ru("  текст правила"), chart), c.holds) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, RuleConditionTable,
    ::testing::Values(
        // Relations between two objects.
        ConditionCase{"[П01.ОДН.П01]", true}, ConditionCase{"[П01.ЗНК.П01]", false},
        ConditionCase{"[П01.ЗНК.П03]", true}, ConditionCase{"[П01.ГРД.П03]", false},
        ConditionCase{"[П01.ДОМ.П03]", true}, ConditionCase{"[П02.090.П00]", true},
        ConditionCase{"[П02.120.П00]", false},
        // Wildcards: Jupiter is conjunct the Moon, the Sun and Venus are not.
        ConditionCase{"[П77.000.П02]", true}, ConditionCase{"[П77.000.П02}", false},
        ConditionCase{"[П02.000.П77}", false}, ConditionCase{"[СВТ.ДОМ.П05]", false},
        // Lists and rulers: the bodies of house I; the rulers of the Ascendant's Aries.
        ConditionCase{"[Э01.000.П01]", true}, ConditionCase{"[С01.060.П05]", true},
        // Degree variant against the written aspect marks.
        ConditionCase{"[105.090.П01]", true}, ConditionCase{"[123.090.П01]", false},
        ConditionCase{"[П01.051.П05]", false},
        // Midpoint of the Sun and the Moon at 57°30' against Venus at 56°.
        ConditionCase{"[М0102.000.03.П04]", true}, ConditionCase{"[М0102.000.01.П04}", true},
        // Sex openers: a woman's chart.
        ConditionCase{"(П01.ЗНК.П03]", true}, ConditionCase{"{П01.ЗНК.П03]", false},
        // Chains.
        ConditionCase{"[П01.ЗНК.П03]+[П02.ЗНК.П06]", true},
        ConditionCase{"[П01.ЗНК.П03]+[П02.ЗНК.П05]", false},
        // One object, with the aspect-kind filter.
        ConditionCase{"[ПЖ05.Т07]", true}, ConditionCase{"[ПН05.Т07]", false},
        ConditionCase{"[ПП05.Т07]", true}, ConditionCase{"[ПП00.З05]", true},
        ConditionCase{"[ПЛ00.З05]", false}, ConditionCase{"[КК00.Г01]", true},
        ConditionCase{"[ПП01.З13]", true}, ConditionCase{"[ПП02.ПОС]", true},
        ConditionCase{"[ПП01.РЕТ]", false}, ConditionCase{"[ПП03.РЕТ]", true},
        ConditionCase{"[ПП01.Е02]", true}, ConditionCase{"[ПП01.Г.010.020]", true},
        ConditionCase{"[ПП01.Г.350.360]", false}, ConditionCase{"[ПП05.С02]", true},
        ConditionCase{"[ПП05.С03]", false}, ConditionCase{"[КП10.С01]", false},
        // Dignities.
        ConditionCase{"[ПП07.ОБИ]", true}, ConditionCase{"[ПП06.ЭКЗ]", true},
        ConditionCase{"[ПП05.ИЗГ]", true}, ConditionCase{"[ПП04.ПАД]", false},
        ConditionCase{"[ПП01.ВКЛ]", false},
        // Degree in a house, stellium, Moon and house count.
        ConditionCase{"[ПП03.А20.Т01]", true}, ConditionCase{"[ПП00.А20.Т01}", true},
        ConditionCase{"[ПП01.А20.Т01]", false}, ConditionCase{"[С030]", true},
        ConditionCase{"[С010]", false}, ConditionCase{"[ЛФ1]", true}, ConditionCase{"[ЛФ2]", false},
        ConditionCase{"[Л07]", true}, ConditionCase{"[Л14]", false},
        // House VII holds Mars, Uranus and the North Node: two planets, the node not counted;
        // house XI holds Lilith, Selena, Chiron, Proserpina and the asteroids, no planet.
        ConditionCase{"[Э07.М02]", true}, ConditionCase{"[Э07.М03]", false},
        ConditionCase{"[Э11.М01]", false},
        ConditionCase{"[Э10.Р30]", true}, ConditionCase{"[Э10.Р40]", false}));

// The faults the evaluator mends, each beside the case that shows what the rule means.
TEST(RuleConditionFaults, AMalformedNegatedConditionNeverHolds) {
  DocumentChart chart = ruleFixtureChart();
  for (const char* line : {"[Х0102.000.01.П04}  текст", "[ПП01.ЖЖЖ}  текст", "[ПП01.З20}  текст",
                           "[П01.ЖЖЖ.П02}  текст", "[ЛФ7}  текст правила", "[Э10.Х03}  текст"})
    EXPECT_FALSE(EvalTextRuleChain(Ru(line), chart)) << line;
  // A readable negated condition still holds when its test fails.
  EXPECT_TRUE(EvalTextRuleChain(Ru("[ПП01.З02}  текст"), chart));
  EXPECT_TRUE(EvalTextRuleChain(Ru("[ЛФ2}  текст правила"), chart));
}

TEST(RuleConditionFaults, PlusBracketInTheTextStartsNoCondition) {
  DocumentChart chart = ruleFixtureChart();
  EXPECT_TRUE(EvalTextRuleChain(Ru("[П01.ЗНК.П03]  текст +[x"), chart));
  EXPECT_FALSE(EvalTextRuleChain(Ru("[П01.ЗНК.П03]+[x  текст"), chart));
}

TEST(RuleConditionFaults, TheKindFilterReadsAspectMarksNotReceptions) {
  DocumentChart chart = ruleFixtureChart();
  // Venus's row holds only "ВР-П": no sextile, no trine, no hard aspect.
  EXPECT_FALSE(EvalTextRuleChain(Ru("[ПГ04.З02]  текст"), chart));
  EXPECT_TRUE(EvalTextRuleChain(Ru("[ПН04.З02]  текст"), chart));
  // The same for a mark searched without a partner: the reception is no trine.
  EXPECT_FALSE(EvalTextRuleChain(Ru("[П04.120.П00]  текст"), chart));
  EXPECT_TRUE(EvalTextRuleChain(Ru("[П04.ВРП.П05]  текст"), chart));
}

TEST(RuleConditionFaults, TheDignityOfEitherCandidateIsEnough) {
  DocumentChart chart = ruleFixtureChart();
  // The rulers of the Sun's Aries: Mars in Libra (detriment) and Pluto in Leo (not).
  EXPECT_TRUE(EvalTextRuleChain(Ru("[ИП01.ИЗГ]  текст"), chart));
  EXPECT_FALSE(EvalTextRuleChain(Ru("[ИП01.ОБИ]  текст"), chart));
}

TEST(RuleConditions, NearTheNextCuspCountsAsInTheHouse) {
  DocumentChart chart = ruleFixtureChart();
  EXPECT_FALSE(EvalTextRuleChain(Ru("[ПП05.Д10]  текст"), chart));
  chart.longitude[body::Mars] = 265;  // house IX, conjunct the MC by its row
  chart.rowTexts[7] = Ru("КMC  (5.5a),");
  EXPECT_TRUE(EvalTextRuleChain(Ru("[ПП05.Д10]  текст"), chart));
  chart.rowTexts[7].clear();
  EXPECT_FALSE(EvalTextRuleChain(Ru("[ПП05.Д10]  текст"), chart));
  chart.longitude[body::Mars] = 275;  // in house X itself
  EXPECT_TRUE(EvalTextRuleChain(Ru("[ПП05.Д10]  текст"), chart));
}

// Beyond the polar circles cusp 1 of the polar house system is not the Ascendant: the rules
// that read the Ascendant's sign and its ruler read the place's Ascendant, while the houses
// stay the polar system's. (The aspects to it come from the rows, which the document chart
// makes with the place's Ascendant.)
TEST(RuleConditions, APolarChartReadsThePlacesAscendant) {
  DocumentChart chart = ruleFixtureChart();  // cusp 1 at 0°30' Aries
  const std::vector<const char*> onCuspOne = {"[КП01.З01]", "[УП01.Т07]"};
  for (const char* line : onCuspOne) EXPECT_TRUE(EvalTextRuleChain(Ru(line) + Ru("  текст"), chart)) << line;
  chart.polarFirstCusp = true;
  chart.ascendant = 245;  // 5° Sagittarius; its ruler Jupiter in house IV
  for (const char* line : {"[КП01.З09]", "[УП01.Т04]"})
    EXPECT_TRUE(EvalTextRuleChain(Ru(line) + Ru("  текст"), chart)) << line;
  for (const char* line : onCuspOne)
    EXPECT_FALSE(EvalTextRuleChain(Ru(line) + Ru("  текст"), chart)) << line;
  EXPECT_TRUE(EvalTextRuleChain(Ru("[ПП01.Т01]  текст"), chart));  // the Sun stays in house I
}

TEST(RuleConditions, WithoutHousesTheHouseFormsHoldNothing) {
  DocumentChart chart = ruleFixtureChart();
  chart.houseSystemInUse = HouseSystem::NoHouses;
  chart.rowCount = 20;
  for (const char* line : {"[Э01.000.П01]", "[ПП05.Т07]", "[КК00.Г01]", "[П01.ДОМ.П03]",
                           "[Э07.М03]", "[С01.060.П05]", "[ПП01.ВКЛ]"})
    EXPECT_FALSE(EvalTextRuleChain(Ru(line) + Ru("  текст"), chart)) << line;
  EXPECT_TRUE(EvalTextRuleChain(Ru("[Э10.М03}  текст"), chart));
}

TEST(RuleConditions, ShortLinesAndOtherChartsHoldNothing) {
  DocumentChart chart = ruleFixtureChart();
  EXPECT_FALSE(EvalTextRuleChain(Ru("[ЛФ1]"), chart));
  EXPECT_TRUE(EvalTextRuleChain(Ru("[ЛФ1]  Луна растёт"), chart));
  chart.sex = ChartSex::None;  // an event chart
  EXPECT_FALSE(EvalTextRuleChain(Ru("(П01.ЗНК.П03]  текст"), chart));
  EXPECT_FALSE(EvalTextRuleChain(Ru("{П01.ЗНК.П03]  текст"), chart));
}

TEST(RuleConditions, FaultsAreNamedForTheAuthor) {
  EXPECT_EQ(RuleConditionFault(Ru("[ПП01.З05]+[П02.090.П05]  текст")), "");
  EXPECT_EQ(RuleConditionFault(Ru("{П01.ЗНК.П03]  текст")), "");
  EXPECT_NE(RuleConditionFault(Ru("[ПП01.З05]+[П02.ЖЖЖ.П05]  текст")), "");
  EXPECT_NE(RuleConditionFault(Ru("[ПП1.З05]  текст правила")), "");
  EXPECT_NE(RuleConditionFault(Ru("[ПП01.З05  текст правила")), "");
  EXPECT_NE(RuleConditionFault(Ru("ПП01.З05]  текст правила")), "");
}

}  // namespace
}  // namespace vm
