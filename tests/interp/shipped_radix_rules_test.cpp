// The shipped rule file of the general disposition: every rule line can be read, every
// rule holds for some real chart (and so can be reached), and the radix document of a
// real chart carries the section.
#include "app/modestate.h"
#include "core/cp1251.h"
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

struct RuleLine {
  int number;        // line number in the file, from 1
  std::string text;  // Windows-1251
};

// The rule lines of the file: the lines of its topics after the header, colour lines
// left out.
std::vector<RuleLine> RuleLinesOf(const Lines& file) {
  std::vector<RuleLine> rules;
  bool body = false, inTopic = false;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const std::string& line = file[i];
    const bool blank = IsBlankTextLine(line);
    if (!body) {
      body = !blank && (line[0] == '#' || line[0] == '^');
      continue;
    }
    if (!blank && line[0] == '^') break;
    if (inTopic) {
      if (blank || line[0] == '$') {
        inTopic = false;
        continue;
      }
      if (line[0] != '@') rules.push_back({static_cast<int>(i) + 1, line});
    } else if (!blank && line[0] == '$') {
      inTopic = true;
    }
  }
  return rules;
}

class ShippedRadixRules : public fixture::ComputeFixture {
 protected:
  Lines file() const {
    auto lines = readLines(shippedData() / "TEXTS" / "Radix.txt");
    return lines ? *lines : Lines{};
  }

  // The natal chart of a moment and place, as the documents read it.
  DocumentChart natalChart(int d, int mo, int y, int h, int mi, int latDeg, int lonDeg, char sex) {
    setChart(d, mo, y, h, mi, 0, latDeg, 0, lonDeg, 0, 1);
    chart().kindLetter = sex;
    modeState().chart.chartModeString = "XR";
    compute("XR");
    return DocumentChartOf(context());
  }
};

TEST_F(ShippedRadixRules, EveryRuleLineCanBeRead) {
  // The reserve copy that start-up restores is the shipped file itself.
  EXPECT_EQ(readLines(shippedData() / "Reserve" / "Radix.txt"), readLines(shippedData() / "TEXTS" / "Radix.txt"));
  std::vector<RuleLine> rules = RuleLinesOf(file());
  ASSERT_GE(rules.size(), 300u);
  std::ostringstream faults;
  for (const RuleLine& r : rules) {
    std::string fault = RuleConditionFault(r.text);
    if (!fault.empty()) faults << "line " << r.number << ": " << cp1251ToUtf8(r.text) << " -- " << fault << "\n";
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
    const char sex = n % 2 ? '\xC6' : '\xCC';  // 'Ж', 'М'
    DocumentChart chart = natalChart(in(1, 28), in(1, 12), in(1900, 2030), in(0, 23), in(0, 59),
                                     in(-45, 62), in(-120, 150), sex);
    for (std::size_t i = 0; i < rules.size(); ++i)
      (EvalTextRuleChain(rules[i].text, chart) ? held : failed)[i] = true;
  }
  std::ostringstream never, always;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const std::string where = "line " + std::to_string(rules[i].number) + ": " + cp1251ToUtf8(rules[i].text) + "\n";
    if (!held[i]) never << where;
    if (!failed[i]) always << where;
  }
  EXPECT_EQ(never.str(), "") << "rules that never held";
  EXPECT_EQ(always.str(), "") << "rules that always held";
}

TEST_F(ShippedRadixRules, TheRadixDocumentOfARealChartHasTheGeneralDisposition) {
  // Moscow, 15 June 1990, 09:30 universal time; a woman.
  DocumentChart chart = natalChart(15, 6, 1990, 9, 30, 55, 37, '\xC6');
  DocumentOptions options;
  options.radix = {false, false, false, false, false, false, true};
  ComposedDocument c = ComposeChartDocument(chart, InterpretationTexts(shippedData()), options);
  std::string text = cp1251ToUtf8(c.document.plainText());
  std::size_t from = text.find("Характер и темперамент"), to = text.find("Эмоции и внутренний мир");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  std::string character = text.substr(from, to - from);
  EXPECT_NE(character.find("1. "), std::string::npos);
  EXPECT_NE(character.find("2. "), std::string::npos);
  std::cout << character;
}

}  // namespace
}  // namespace vm
