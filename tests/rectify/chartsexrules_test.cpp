// Every rule that differs by the client's sex, asked for a man, a woman and an event chart
// (and for the records of older archive lists) from what the archive record is: each rule
// reads the sex the record kind gives, so a woman gets the women's rules whatever the window
// that asks, and an event chart never does.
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

// What a rule answers for a chart of one record kind, as a short word the table compares.
struct SexRule {
  const char* name;
  std::function<std::string(RecordKind)> answer;
  const char* woman;  // for a woman, of this archive or of an older list
  const char* man;    // for a man, of this archive or of an older list
  const char* event;  // for an event (and a horary question)
};

std::string yesNo(bool b) { return b ? "yes" : "no"; }

const std::vector<SexRule>& sexRules() {
  static const std::vector<SexRule> rules = {
      {"the reading itself",
       [](RecordKind k) {
         switch (SexOf(k)) {
           case ChartSex::Female: return std::string("female");
           case ChartSex::Male: return std::string("male");
           case ChartSex::None: break;
         }
         return std::string("none");
       },
       "female", "male", "none"},
      {"long-term table, love theme: transiting Mars trine natal Mars",
       [](RecordKind k) {
         HighlightContext c;
         c.elementLines = {"[ - 10,12,", "_ - 11,", "\x94 - 12,", "\x96 - 6,", "` - 10,1,", "b - 10,2,9,",
                           "f - 1,3,8,", "j - 12,4,7,", "m - 1,5,6,", "o - 3,5,6,", "r - 4,7,", "w - 2,3,8,"};
         c.sex = SexOf(k);
         return yesNo(DecideCellTone("Tf \xCF f", 1, c) == CellTone::Harmonious);
       },
       "yes", "no", "no"},
      {"long-term cusp mark: the Sun in house I square the Ascendant",
       [](RecordKind k) {
         LongTermForecastState s;
         s.longitudes = planetsAt45();
         s.longitudes[body::Sun] = 100;
         s.cuspsB = equalCusps();
         s.sex = SexOf(k);
         return std::string(1, LongTermCuspContactMark(s, 1, 90, body::Sun));
       },
       "*", "-", "-"},
      {"daily arc mark: Mars, ruler of cusp V, to cusp I",
       [](RecordKind k) {
         DailyForecastState s;
         s.natalPlanets = planetsAt45();
         s.natalCusps = equalCusps();
         s.recordKind = k;
         return std::string(1, ArcSignificanceMark(s, 1, body::Mars, 0));
       },
       "*", ".", "."},
      {"daily life area 1: the women's rules",
       [](RecordKind k) {
         DailyForecastState s;
         s.recordKind = k;
         return yesNo(LifeAreaContextOf(s, 1, 0, 0).femaleChart);
       },
       "yes", "no", "no"},
      {"month life area 1: the women's rules",
       [](RecordKind k) {
         MonthForecastState s;
         s.chartSex = SexOf(k);
         return yesNo(MonthLifeAreaContext(s, {}, 1, 0, 0).femaleChart);
       },
       "yes", "no", "no"},
      {"month day scoring: the women's rules",
       [](RecordKind k) { return yesNo(DayScoringContextOf(5, 2026, SexOf(k)).female); }, "yes", "no", "no"},
      {"interpretation rules: the opener '(' of women, '{' of men",
       [](RecordKind k) {
         DocumentChart d;
         d.sex = SexOf(k);
         return yesNo(d.isFemale()) + yesNo(d.isMale());
       },
       "yesno", "noyes", "nono"},
      {"synastry with a man: the texts of the pair",
       [](RecordKind k) {
         switch (DeriveSynastryTextKind(k, RecordKind::Man)) {
           case SynastryTextKind::Love: return std::string("love");
           case SynastryTextKind::Business: return std::string("business");
           case SynastryTextKind::Wedding: return std::string("wedding");
           default: return std::string("other");
         }
       },
       "love", "business", "wedding"},
      {"synastry: a person's chart",
       [](RecordKind k) {
         SynastryChart c;
         c.recordKind = k;
         return yesNo(c.isPerson());
       },
       "yes", "yes", "no"},
      {"rectification: the penalty of a marriage event",
       [](RecordKind k) { return std::to_string(static_cast<int>(EquatorialEventPenalty(3, SexOf(k)))); }, "-10", "-5", "-5"},
      {"rectification: the birth of the spouse",
       [](RecordKind k) { return Utf8FromCp1251(NatalSolarEventWords(13, SexOf(k)).word1).utf8(); }, "^Рождение мужа",
       "^Рождение жены", "^Рождение жены"},
      {"birth data: the name of an unnamed chart",
       [](RecordKind k) { return std::string(UnnamedChartName(k).view()); }, "Без имени", "Без имени",
       "Без названия"},
  };
  return rules;
}

TEST(ChartSexRules, EveryRuleReadsTheSexOfTheRecord) {
  struct Record {
    RecordKind kind;
    const char* what;
    ChartSex sex;
  };
  const Record records[] = {
      {RecordKind::Woman, "a woman", ChartSex::Female}, {RecordKind::OlderWoman, "a woman of an older list", ChartSex::Female},
      {RecordKind::Man, "a man", ChartSex::Male},       {RecordKind::OlderMan, "a man of an older list", ChartSex::Male},
      {RecordKind::Event, "an event chart", ChartSex::None}, {RecordKind::Horary, "a horary chart", ChartSex::None},
  };
  for (const SexRule& rule : sexRules())
    for (const Record& r : records) {
      const char* expected = r.sex == ChartSex::Female ? rule.woman : r.sex == ChartSex::Male ? rule.man : rule.event;
      EXPECT_EQ(rule.answer(r.kind), expected) << rule.name << ", " << r.what;
    }
}

}  // namespace
}  // namespace vm
