/*
 * Checks how a line of the forecast table gets its tone under a chosen theme. The tone depends on
 * the line, the theme, the chart's sex and the houses each element is tied to, so the tests share
 * one chart context and vary the rest. The helpers that read a cusp label and look up an element's
 * houses are also tested alone, at the inputs where a careless text match would go wrong.
 */
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "forecast/longterm/themehighlight.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// The element lines of the golden forecast's chart (planets Sun to Pluto).
HighlightContext goldenChart(ChartSex sex = ChartSex::Male) {
  HighlightContext c;
  // Position matters: element 1 is the first line here, and its houses follow the dash, each
  // closed by a comma.
  c.elementLines = {"[ - 10,12,", "_ - 11,", "\x94 - 12,", "\x96 - 6,", "` - 10,1,", "b - 10,2,9,",
                    "f - 1,3,8,", "j - 12,4,7,", "m - 1,5,6,", "o - 3,5,6,", "r - 4,7,", "w - 2,3,8,"};
  c.sex = sex;
  return c;
}

TEST(ThemeHighlight, ColourDecisionTable) {
  struct Case {
    int theme;
    const char* line;
    CellTone tone;
    ChartSex sex;
    const char* why;
  };
  using T = CellTone;
  // The first row and the fourth hold the same line: without a theme it is Plain, while a theme
  // that has no rule for it makes it Unrelated. The two Mars trine Mars rows differ only in sex.
  const Case cases[] = {
      {0, "P[ \xCA _", T::Plain, ChartSex::Male, "no theme: black"},
      {1, "Pb \xCF [", T::Harmonious, ChartSex::Male, "progressed Venus trine the Sun"},
      {1, "Pb \xCD m", T::Tense, ChartSex::Male, "progressed Venus square Saturn"},
      {1, "P[ \xCA _", T::Unrelated, ChartSex::Male, "nothing of love"},
      {1, "P_ \xCA b", T::Harmonious, ChartSex::Male, "progressed Moon on Venus"},
      {3, "Pb \xD1 m", T::Tense, ChartSex::Male, "Venus opposite a malefic"},
      {4, "Tj \xCF [", T::Harmonious, ChartSex::Male, "transiting Jupiter trine the Sun"},
      {7, "Tj \xCF [", T::Unrelated, ChartSex::Male, "a danger theme ignores a soft Jupiter"},
      {7, "Tf \xCD [", T::Tense, ChartSex::Male, "Mars, ruler of VIII, square the Sun"},
      {1, "T_ \xCA A", T::Harmonious, ChartSex::Male, "Moon over the Ascendant: love"},
      {4, "T_ \xCA A", T::Unrelated, ChartSex::Male, "Moon over the Ascendant: not money"},
      {5, "Tm \xCD X", T::Tense, ChartSex::Male, "Saturn over the Midheaven: status"},
      {8, "P[ \xCD [", T::Tense, ChartSex::Male, "progressed Sun square its own place"},
      {1, "Tf \xCF f", T::Harmonious, ChartSex::Female, "a woman's chart: Mars trine Mars"},
      {1, "Tf \xCF f", T::Unrelated, ChartSex::Male, "a man's chart: no Mars rule"},
      {1, "Tr \xCB b", T::Mixed, ChartSex::Male, "Neptune sextile Venus: mixed"},
      {2, "G\x96 \xCA VII", T::Mixed, ChartSex::Male, "South Node on the Descendant"},
      {10, "P[ \xCF `", T::Harmonious, ChartSex::Male, "science: progressed Sun trine Mercury"},
      {9, "P[ \xCF `", T::Unrelated, ChartSex::Male, "loss of freedom: a trine to Mercury says nothing"},
      {15, "P[ \xCD r", T::Tense, ChartSex::Male, "high art: progressed Sun square Neptune"},
      {17, "P` \xCF w", T::Harmonious, ChartSex::Male, "politics: progressed Mercury trine Pluto"},
      {23, "=m \xCF IV", T::Harmonious, ChartSex::Male, "real estate: an arc trine the fourth cusp"},
      {23, "=m \xCD IV", T::Tense, ChartSex::Male, "real estate: an arc square the fourth cusp"},
      {22, "=m \xCF IV", T::Unrelated, ChartSex::Male, "work: the fourth cusp is not the sixth"},
      {22, "=m \xCF VI", T::Harmonious, ChartSex::Male, "work: an arc trine the sixth cusp"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecideCellTone(c.line, c.theme, goldenChart(c.sex)), c.tone) << c.why;
}

// The same contact is Mixed in the table above, where the South Node's line holds only house 6.
// Adding house 7 to that line is the whole difference.
TEST(ThemeHighlight, SouthNodeRulingTheSeventhMakesMarriageTense) {
  HighlightContext c = goldenChart();
  c.elementLines[3] = "\x96 - 6,7,";
  EXPECT_EQ(DecideCellTone("G\x96 \xCA VII", 2, c), CellTone::Tense);
}

TEST(ThemeHighlight, CuspLabelsAndHouseElements) {
  struct Case {
    const char* text;
    int code;
  };
  // A label's code is 12 plus its house, so VIII gives 20, and 0 means no cusp. VIII and XII both
  // contain II, so a search that stopped at the shorter label would give 14.
  const Case cases[] = {
      {"T m \xCD VIII ", 20},
      {"T m \xCD XII ", 24},
      {"T m \xCD A ", 13},
      {"T m \xCD IX ", 21},
      {"T m \xCD [ ", 0},
      {"T m \xCD II ", 14},
      {"T m \xCD IC ", 16},
      {"T m \xCD D\xE5 ", 19},
      {"T m \xCD MC ", 22},
  };
  for (const Case& c : cases) EXPECT_EQ(CuspLabelCode(c.text), c.code) << c.text;
  const HighlightContext ctx = goldenChart();
  // The arguments are the house, then the element counted from 1. The last check asks for element
  // 13, past the twelve lines, and must get false.
  EXPECT_TRUE(IsHouseElement(ctx, 10, 1));
  EXPECT_TRUE(IsHouseElement(ctx, 12, 1)) << "a house after the first counts too";
  EXPECT_FALSE(IsHouseElement(ctx, 1, 1)) << "10 is not 1";
  EXPECT_FALSE(IsHouseElement(ctx, 2, 8));
  EXPECT_FALSE(IsHouseElement(ctx, 3, 13));
}

TEST(ThemeHighlight, EveryThemeHasRules) {
  for (int theme = 1; theme <= 23; ++theme) EXPECT_FALSE(ThemeRules(theme).empty()) << theme;
  // Numbers just outside 1 to 23 give an empty rule list, so a caller can loop over it without
  // checking the theme first.
  EXPECT_TRUE(ThemeRules(0).empty());
  EXPECT_TRUE(ThemeRules(24).empty());
}

}  // namespace
}  // namespace vm
