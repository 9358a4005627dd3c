// The shipped rule file of the general disposition: every rule line can be read, every
// rule holds for some real chart (and so can be reached), and the radix document of a
// real chart carries the section.
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "interp/documents.h"
#include "interp/radixrules.h"
#include "interp/ruleconditions.h"
#include "tests/chart/computefixture.h"

#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sstream>

namespace vm {
namespace {

class ShippedRadixRules : public fixture::ComputeFixture {
 protected:
  Lines file() const {
    auto lines = ReadLines(shippedData() / "TEXTS" / "Radix.txt");
    return lines ? *lines : Lines{};
  }

  // The natal chart of a moment and place, as the documents read it.
  DocumentChart natalChart(int d, int mo, int y, int h, int mi, int latDeg, int lonDeg, RecordKind sex) {
    setChart(d, mo, y, h, mi, 0, {latDeg, 0, lonDeg, 0}, HouseSystem::Placidus);
    chart().recordKind = sex;
    compute("XR");
    return DocumentChartOf(context(), {ChartKind::Natal, ""});
  }
};

TEST_F(ShippedRadixRules, EveryRuleLineCanBeRead) {
  // The reserve copy that start-up restores is the shipped file itself.
  EXPECT_EQ(ReadLines(shippedData() / "Reserve" / "Radix.txt"), ReadLines(shippedData() / "TEXTS" / "Radix.txt"));
  std::vector<RuleLine> rules = RuleLinesOf(file());
  ASSERT_GE(rules.size(), 300u);
  std::ostringstream faults;
  for (const RuleLine& r : rules) {
    std::string fault = RuleConditionFault(r.text);
    if (!fault.empty())
      faults << "line " << r.number << ": " << Utf8FromCp1251(r.text).utf8() << " -- " << Utf8FromCp1251(fault).utf8() << "\n";
    if (r.text.find("  ") == std::string::npos)
      faults << "line " << r.number << ": no two blanks before the text\n";
  }
  EXPECT_EQ(faults.str(), "");
}

// A rule that never holds cannot be reached; one that always holds says nothing about
// the chart.
TEST_F(ShippedRadixRules, EveryRuleHoldsForSomeRealChartsAndNotForOthers) {
  std::vector<RuleLine> rules = RuleLinesOf(file());
  std::vector<bool> held(rules.size(), false), failed(rules.size(), false);
  std::mt19937 random(20261214);
  auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int n = 0; n < 700; ++n) {
    const RecordKind sex = n % 2 ? RecordKind::Woman : RecordKind::Man;
    DocumentChart chart = natalChart(in(1, 28), in(1, 12), in(1900, 2030), in(0, 23), in(0, 59),
                                     in(-45, 62), in(-120, 150), sex);
    for (std::size_t i = 0; i < rules.size(); ++i)
      (EvalTextRuleChain(rules[i].text, chart) ? held : failed)[i] = true;
  }
  std::ostringstream never, always;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const std::string where = "line " + std::to_string(rules[i].number) + ": " + Utf8FromCp1251(rules[i].text).utf8() + "\n";
    if (!held[i]) never << where;
    if (!failed[i]) always << where;
  }
  EXPECT_EQ(never.str(), "") << "rules that never held";
  EXPECT_EQ(always.str(), "") << "rules that always held";
}

TEST_F(ShippedRadixRules, TheRadixDocumentOfARealChartHasTheGeneralDisposition) {
  // Moscow, 15 June 1990, 09:30 universal time; a woman.
  DocumentChart chart = natalChart(15, 6, 1990, 9, 30, 55, 37, RecordKind::Woman);
  DocumentOptions options;
  options.radix = {false, false, false, false, false, false, true};
  ComposedDocument c = ComposeChartDocument(chart, InterpretationTexts(shippedData()), options);
  std::string text = Utf8FromCp1251(c.document.plainText()).utf8();
  std::size_t from = text.find("Характер и темперамент"), to = text.find("Эмоции и внутренний мир");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  std::string character = text.substr(from, to - from);
  EXPECT_NE(character.find("1. "), std::string::npos);
  EXPECT_NE(character.find("2. "), std::string::npos);
  std::cout << character;
}

// Rules on the first and last degree of a sign test the degree within the sign, in every
// sign. The positions were computed with the ephemeris library on its own: the Sun at
// 29°19' Scorpio (21.11.1990 21:36 UT), at 0°35' Cancer (22.06.1991 12:00 UT), the Moon at
// 0°38' Cancer (02.06.1992 13:00 UT).
TEST_F(ShippedRadixRules, DegreeRulesFireInTheDegreeOfAnySign) {
  struct Case {
    int d, mo, y, h, mi;
    BodyIndex body;
    double longitude;
    const char* ruleText;  // UTF-8, a part of the rule's text that must hold
  };
  const Case cases[] = {
      {21, 11, 1990, 21, 36, body::Sun, 239.3187, "Солнце в последнем градусе знака"},
      {22, 6, 1991, 12, 0, body::Sun, 90.5838, "Солнце в первом градусе знака"},
      {2, 6, 1992, 13, 0, body::Moon, 90.6261, "Луна в первом градусе знака"},
  };
  const std::vector<RuleLine> rules = RuleLinesOf(file());
  for (const Case& c : cases) {
    DocumentChart chart = natalChart(c.d, c.mo, c.y, c.h, c.mi, 55, 37, RecordKind::Woman);
    EXPECT_NEAR(chart.longitude[c.body], c.longitude, 0.01) << c.ruleText;
    bool found = false, held = false;
    for (const RuleLine& r : rules)
      if (r.text.find(Ru(c.ruleText)) != std::string::npos) {
        found = true;
        held = held || EvalTextRuleChain(r.text, chart);
      }
    EXPECT_TRUE(found) << "no rule says " << c.ruleText;
    EXPECT_TRUE(held) << c.ruleText;
  }
}

// The analysis of the time dynamics names what each rule tests: the degree rule of the Sun
// at 29°19' Scorpio is one of the degrees, the Sun above or below the horizon one of the
// houses, and nothing there is filed under the elements.
TEST_F(ShippedRadixRules, TheAnalysisGroupsRulesByWhatTheyTest) {
  struct Pane : RuleAnalysisPane {
    void clear() override { lines.clear(); }
    void appendColouredLine(const std::string& text, int) override { lines.push_back(Utf8FromCp1251(text).utf8()); }
    std::vector<std::string> lines;
  } pane;
  DocumentChart chart = natalChart(21, 11, 1990, 21, 36, 55, 37, RecordKind::Woman);
  InterpretationDocument unused;
  RunRadixRules(file(), chart, RuleRunMode::Analysis, unused, &pane);
  auto endsWith = [](const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  };
  bool degree = false, horizon = false;
  for (const std::string& l : pane.lines) {
    if (l.find("в последнем градусе знака") != std::string::npos) degree = endsWith(l, "(градусы)");
    if (l.find("горизонтом") != std::string::npos) horizon = endsWith(l, "(дома)");
    const bool elements = l.find("огненн") != std::string::npos || l.find("земн") != std::string::npos ||
                          l.find("воздушн") != std::string::npos || l.find("водн") != std::string::npos;
    EXPECT_TRUE(!endsWith(l, "(стихии)") || elements) << l;
  }
  EXPECT_TRUE(degree);
  EXPECT_TRUE(horizon);
}

}  // namespace
}  // namespace vm
