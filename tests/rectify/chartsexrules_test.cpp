// Every rule that differs by the client's sex, asked for a man, a woman and an event chart
// (and for the Latin letters of older archive lines) from the archive's kind letter: each
// rule reads the sex through ChartSexOfLetter, so a woman gets the women's rules whatever
// the window that asks, and an event chart never does.
#include "chartdata/birthdataform.h"
#include "core/chartsex.h"
#include "core/cp1251.h"
#include "forecast/daily/daysignificance.h"
#include "forecast/daily/lifeareas.h"
#include "forecast/longterm/housesignificance.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/themehighlight.h"
#include "forecast/month/dayscoring.h"
#include "forecast/month/monthhighlight.h"
#include "interp/documentchart.h"
#include "rectify/natalsolarrecipes.h"
#include "rectify/offsetsearch.h"
#include "synastry/synastrychart.h"
#include "synastry/synastrytexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace vm {
namespace {

constexpr char kWomanLetter = '\xC6';  // 'Ж'
constexpr char kManLetter = '\xCC';    // 'М'

// Equal houses from an Ascendant at 100° (Cancer): Mars, standing in house XI at 45°, rules
// the signs on cusps V (Scorpio) and X (Aries), so it signifies house V but not house I.
std::array<double, 13> equalCusps() {
  std::array<double, 13> cusps{};
  for (int h = 1; h <= 12; ++h) cusps[h] = std::fmod(100.0 + 30.0 * (h - 1), 360.0);
  return cusps;
}

BodyValues<double> planetsAt45() {
  BodyValues<double> p;
  p.fill(45.0);
  return p;
}

// What a rule answers for a chart of one kind letter, as a short word the table compares.
struct SexRule {
  const char* name;
  std::function<std::string(char)> answer;
  const char* woman;  // for 'Ж' and the Latin 'F'
  const char* man;    // for 'М' and the Latin 'M'
  const char* event;  // for 'E' (and the horary 'H')
};

std::string yesNo(bool b) { return b ? "yes" : "no"; }

const std::vector<SexRule>& sexRules() {
  static const std::vector<SexRule> rules = {
      {"the reading itself",
       [](char k) {
         switch (ChartSexOfLetter(k)) {
           case ChartSex::Female: return std::string("female");
           case ChartSex::Male: return std::string("male");
           case ChartSex::None: break;
         }
         return std::string("none");
       },
       "female", "male", "none"},
      {"long-term table, love theme: transiting Mars trine natal Mars",
       [](char k) {
         HighlightContext c;
         c.elementLines = {"[ - 10,12,", "_ - 11,", "\x94 - 12,", "\x96 - 6,", "` - 10,1,", "b - 10,2,9,",
                           "f - 1,3,8,", "j - 12,4,7,", "m - 1,5,6,", "o - 3,5,6,", "r - 4,7,", "w - 2,3,8,"};
         c.sex = ChartSexOfLetter(k);
         return yesNo(DecideCellTone("Tf \xCF f", 1, c) == CellTone::Harmonious);
       },
       "yes", "no", "no"},
      {"long-term cusp mark: the Sun in house I square the Ascendant",
       [](char k) {
         LongTermForecastState s;
         s.longitudes = planetsAt45();
         s.longitudes[body::Sun] = 100;
         s.cuspsB = equalCusps();
         s.kindLetter = k;
         return std::string(1, LongTermCuspContactMark(s, 1, 90, body::Sun));
       },
       "*", "-", "-"},
      {"daily arc mark: Mars, ruler of cusp V, to cusp I",
       [](char k) {
         DailyForecastState s;
         s.natalPlanets = planetsAt45();
         s.natalCusps = equalCusps();
         s.chartKind = k;
         return std::string(1, ArcSignificanceMark(s, 1, body::Mars, 0));
       },
       "*", ".", "."},
      {"daily life area 1: the women's rules",
       [](char k) {
         DailyForecastState s;
         s.chartKind = k;
         return yesNo(LifeAreaContextOf(s, 1, 0, 0).femaleChart);
       },
       "yes", "no", "no"},
      {"month life area 1: the women's rules",
       [](char k) {
         MonthForecastState s;
         s.kindLetter = k;
         return yesNo(MonthLifeAreaContext(s, {}, 1, 0, 0).femaleChart);
       },
       "yes", "no", "no"},
      {"month day scoring: the women's rules",
       [](char k) { return yesNo(DayScoringContextOf(5, 2026, k).female); }, "yes", "no", "no"},
      {"interpretation rules: the opener '(' of women, '{' of men",
       [](char k) {
         DocumentChart d;
         d.sexLetter = k;
         return yesNo(d.isFemale()) + yesNo(d.isMale());
       },
       "yesno", "noyes", "nono"},
      {"synastry with a man: the texts of the pair",
       [](char k) {
         switch (DeriveSynastryTextKind(k, kManLetter)) {
           case SynastryTextKind::Love: return std::string("love");
           case SynastryTextKind::Business: return std::string("business");
           case SynastryTextKind::Wedding: return std::string("wedding");
           default: return std::string("other");
         }
       },
       "love", "business", "wedding"},
      {"synastry: a person's chart", [](char k) { return yesNo(IsPersonKind(k)); }, "yes", "yes", "no"},
      {"rectification: the penalty of a marriage event",
       [](char k) { return std::to_string(static_cast<int>(EquatorialEventPenalty(3, k))); }, "-10", "-5", "-5"},
      {"rectification: the birth of the spouse",
       [](char k) { return Utf8FromCp1251(NatalSolarEventWords(13, k).word1).utf8(); }, "^Рождение мужа",
       "^Рождение жены", "^Рождение жены"},
      {"birth data: the name of an unnamed chart",
       [](char k) { return std::string(UnnamedChartName(k).view()); }, "Без имени", "Без имени",
       "Без названия"},
  };
  return rules;
}

TEST(ChartSexRules, EveryRuleReadsTheSexOfTheArchiveLetter) {
  struct Letter {
    char letter;
    const char* what;
    ChartSex sex;
  };
  const Letter letters[] = {
      {kWomanLetter, "a woman ('Ж')", ChartSex::Female}, {'F', "a woman of an older list ('F')", ChartSex::Female},
      {kManLetter, "a man ('М')", ChartSex::Male},       {'M', "a man of an older list ('M')", ChartSex::Male},
      {'E', "an event chart ('E')", ChartSex::None},     {'H', "a horary chart ('H')", ChartSex::None},
  };
  for (const SexRule& rule : sexRules())
    for (const Letter& l : letters) {
      const char* expected = l.sex == ChartSex::Female ? rule.woman : l.sex == ChartSex::Male ? rule.man : rule.event;
      EXPECT_EQ(rule.answer(l.letter), expected) << rule.name << ", " << l.what;
    }
}

}  // namespace
}  // namespace vm
