// Every house set written inside the day-theme rules, reached house by house: a natal body
// standing in the house, one line of the day that meets the rule, and the score the rule
// gives worked out by hand from the rule lists (the last rule that holds decides; a
// threat mark with a significant arc of its house is its level plus one). A row per house
// of each set, so that moving a house of a set changes a score.
#include "forecast/month/dayscoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm {
namespace {

using namespace body;

enum class Meet {
  Conjunction,        // an unmarked conjunction
  ExactConjunction,   // a conjunction exact today ("0]")
  ExactSextile,       // aspects exact today
  ExactSquare,
  ExactSemiSquare,
};

struct HouseRuleCase {
  const char* rule;  // the list and the rule's level, house set and bodies
  DayThemeList list;
  BodyIndex from;  // the natal body in the house, the transiting body of the line
  int house;
  BodyIndex to;
  Meet meet;
  int expected;
};

// The house that a significant arc reaches for each threat mark, so that its levels 0, 1
// and 2 read 1, 2 and 3.
int markArcHouse(DayThemeList list) {
  switch (list) {
    case DayThemeList::ExtremeMark: return 8;
    case DayThemeList::IllnessMark: return 6;
    case DayThemeList::RestrictionMark: return 12;
    default: return 0;
  }
}

int scoreOf(const HouseRuleCase& c) {
  constexpr int kDay = 10;
  ScoredMonthLines lines;
  lines.inHouse[c.from][c.house] = true;
  lines.transits.assign(31, {});
  lines.arcs.assign(31, {});
  ScoredTransitLine t;
  t.from = c.from;
  t.to = c.to;
  t.angle = c.meet == Meet::ExactSextile ? 60 : c.meet == Meet::ExactSquare ? 90 : c.meet == Meet::ExactSemiSquare ? 45 : 0;
  t.exact = c.meet != Meet::Conjunction;
  lines.transits[kDay - 1].push_back(t);
  if (const int h = markArcHouse(c.list)) lines.arcs[kDay - 1].push_back({h, Sun, '*', false, 0});
  DayScoringContext context;
  context.daysInMonth = 31;
  return ScoreDayThemes(lines, context, kDay)[static_cast<int>(c.list)];
}

TEST(DayThemeHouseRules, EveryHouseOfEveryRuleGivesItsScore) {
  using L = DayThemeList;
  using M = Meet;
  const std::vector<HouseRuleCase> cases = {
      // Love, benefic: nothing else holds for Mars and Saturn, so the rule's level.
      {"5: personal planet of 5,7 conjunct", L::LoveBenefic, Mars, 5, Saturn, M::Conjunction, 5},
      {"5: personal planet of 5,7 conjunct", L::LoveBenefic, Mars, 7, Saturn, M::Conjunction, 5},
      {"5: personal planet of 1 conjunct Moon, Venus", L::LoveBenefic, Mars, 1, Moon, M::Conjunction, 5},
      {"15: personal planet of 5,7 marked sextile", L::LoveBenefic, Mars, 5, Saturn, M::ExactSextile, 15},
      {"15: personal planet of 5,7 marked sextile", L::LoveBenefic, Mars, 7, Saturn, M::ExactSextile, 15},
      {"15: any body of 1 marked sextile Moon, Venus", L::LoveBenefic, Saturn, 1, Moon, M::ExactSextile, 15},
      // Love, destructive: an exact conjunction also holds the unmarked rule before it.
      {"5: benefic of 5,7 conjunct malefic", L::LoveDestructive, Sun, 5, Saturn, M::Conjunction, 5},
      {"5: benefic of 5,7 conjunct malefic", L::LoveDestructive, Sun, 7, Saturn, M::Conjunction, 5},
      {"10: malefic of 5,7 conjunct", L::LoveDestructive, Saturn, 5, Sun, M::Conjunction, 10},
      {"10: malefic of 5,7 conjunct", L::LoveDestructive, Saturn, 7, Sun, M::Conjunction, 10},
      {"17: benefic of 5,7 marked conjunct malefic", L::LoveDestructive, Sun, 5, Saturn, M::ExactConjunction, 17},
      {"17: benefic of 5,7 marked conjunct malefic", L::LoveDestructive, Sun, 7, Saturn, M::ExactConjunction, 17},
      {"17: malefic of 5,7 marked conjunct", L::LoveDestructive, Saturn, 5, Sun, M::ExactConjunction, 17},
      {"17: malefic of 5,7 marked conjunct", L::LoveDestructive, Saturn, 7, Sun, M::ExactConjunction, 17},
      {"17: any body of 5,7 marked square", L::LoveDestructive, Saturn, 5, Sun, M::ExactSquare, 17},
      {"17: any body of 5,7 marked square", L::LoveDestructive, Saturn, 7, Sun, M::ExactSquare, 17},
      {"17: hard point of 1 marked conjunct Moon, Venus", L::LoveDestructive, Saturn, 1, Moon, M::ExactConjunction, 17},
      {"17: any body of 1 marked square Moon, Venus", L::LoveDestructive, Saturn, 1, Moon, M::ExactSquare, 17},
      // Money.
      {"10: benefic of 2 conjunct benefic or Moon", L::MoneyBenefic, Sun, 2, Moon, M::Conjunction, 10},
      {"20: any body of 2 marked sextile", L::MoneyBenefic, Saturn, 2, Sun, M::ExactSextile, 20},
      {"30: benefic of 2 marked conjunct benefic or Moon", L::MoneyBenefic, Sun, 2, Moon, M::ExactConjunction, 30},
      {"10: benefic of 2 conjunct malefic", L::MoneyDestructive, Sun, 2, Saturn, M::Conjunction, 10},
      {"10: malefic of 2 conjunct", L::MoneyDestructive, Saturn, 2, Sun, M::Conjunction, 10},
      {"20: any body of 2 marked square", L::MoneyDestructive, Saturn, 2, Sun, M::ExactSquare, 20},
      {"30: benefic of 2 marked conjunct malefic", L::MoneyDestructive, Sun, 2, Saturn, M::ExactConjunction, 30},
      {"30: malefic of 2 marked conjunct", L::MoneyDestructive, Saturn, 2, Sun, M::ExactConjunction, 30},
      // Deals.
      {"10: benefic of 7 conjunct benefic or Moon", L::DealsBenefic, Sun, 7, Moon, M::Conjunction, 10},
      {"20: any body of 7 marked sextile", L::DealsBenefic, Saturn, 7, Sun, M::ExactSextile, 20},
      {"30: benefic of 7 marked conjunct benefic or Moon", L::DealsBenefic, Sun, 7, Moon, M::ExactConjunction, 30},
      {"20: any body of 7 marked square", L::DealsDestructive, Saturn, 7, Sun, M::ExactSquare, 20},
      {"30: benefic of 7 marked conjunct malefic", L::DealsDestructive, Sun, 7, Saturn, M::ExactConjunction, 30},
      {"30: malefic of 7 marked conjunct", L::DealsDestructive, Saturn, 7, Sun, M::ExactConjunction, 30},
      // Sport.
      {"10: any body of 1 conjunct Mars", L::SportDestructive, Saturn, 1, Mars, M::Conjunction, 10},
      {"25: any body of 1 marked conjunct Mars", L::SportDestructive, Saturn, 1, Mars, M::ExactConjunction, 25},
      // The threat marks, with a significant arc: level 1 reads 2, level 2 reads 3.
      {"1: any body of 1 marked conjunct SN, Mars, Uranus, Pluto", L::ExtremeMark, Sun, 1, Uranus, M::ExactConjunction, 2},
      {"1: any body of 8 marked square", L::ExtremeMark, Sun, 8, Moon, M::ExactSquare, 2},
      {"1: any body of 8 conjunct", L::ExtremeMark, Sun, 8, Moon, M::Conjunction, 2},
      {"2: any body of 8 marked conjunct", L::ExtremeMark, Sun, 8, Moon, M::ExactConjunction, 3},
      {"2: slow planet of 8 marked semi-square", L::ExtremeMark, Saturn, 8, Sun, M::ExactSemiSquare, 3},
      {"1: any body of 6 marked square", L::IllnessMark, Sun, 6, Moon, M::ExactSquare, 2},
      {"1: any body of 1 marked conjunct SN, Mars, Saturn, Pluto", L::IllnessMark, Sun, 1, Saturn, M::ExactConjunction, 2},
      {"1: any body of 6 conjunct", L::IllnessMark, Sun, 6, Moon, M::Conjunction, 2},
      {"2: any body of 6 marked conjunct", L::IllnessMark, Sun, 6, Moon, M::ExactConjunction, 3},
      {"2: slow planet of 6 marked semi-square", L::IllnessMark, Saturn, 6, Sun, M::ExactSemiSquare, 3},
      {"1: any body of 1 marked conjunct SN, Mars, Saturn, Pluto", L::RestrictionMark, Sun, 1, Saturn, M::ExactConjunction, 2},
      {"1: any body of 12 marked square", L::RestrictionMark, Sun, 12, Moon, M::ExactSquare, 2},
      {"1: any body of 12 conjunct", L::RestrictionMark, Sun, 12, Moon, M::Conjunction, 2},
      {"2: any body of 12 marked conjunct", L::RestrictionMark, Sun, 12, Moon, M::ExactConjunction, 3},
      {"2: slow planet of 12 marked semi-square", L::RestrictionMark, Saturn, 12, Sun, M::ExactSemiSquare, 3},
  };
  for (const HouseRuleCase& c : cases)
    EXPECT_EQ(scoreOf(c), c.expected) << "list " << static_cast<int>(c.list) << ", " << c.rule << ", house " << c.house;
  // Outside its houses the same body and line give a lower score.
  for (HouseRuleCase c : cases) {
    c.house = 4;
    EXPECT_LT(scoreOf(c), c.expected) << "list " << static_cast<int>(c.list) << ", " << c.rule;
  }
}

}  // namespace
}  // namespace vm
