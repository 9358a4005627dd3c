// Life-area highlighting of the month page: the month's own rules of the long-range lines,
// the month's variants of the rules shared with the daily page, no area leaves every line
// black, and the women's rules see the Cyrillic kind letter.
#include "core/cp1251.h"
#include "core/optionfiles.h"
#include "forecast/month/monthhighlight.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "tests/forecast/month/ui/monthshells.h"
#include "tests/support/widgettest.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

constexpr long kHarmonious = 255, kTense = 255L * 65536;

LifeAreaContext contextFor(int area, ChartSex sex = ChartSex::Male) {
  MonthForecastState s;
  s.chartSex = sex;
  Lines elements(13);
  elements[6] = "b (3.0) - 5,7";
  return MonthLifeAreaContext(s, elements, area, kHarmonious, kTense);
}

const std::string kConj = "\xCA", kSquare = "\xCD", kTrine = "\xCF", kQuincunx = "\xD5";
constexpr long H = kHarmonious, T = kTense, G = kDailyGreen, N = kDailyGrey;

struct Case {
  const char* what;
  int area;
  MonthLineKind kind;
  std::string line;
  long colour;
};

// The month's own rules of the long-range lines, one or two cases per rule, and the rules
// whose match another area's rule would not give.
TEST(MonthHighlightTest, LongRangeLinesFollowTheMonthRules) {
  using K = MonthLineKind;
  const Case cases[] = {
      // Equatorial arcs: house and point of the line.
      {"love: Venus trine the Ascendant", 1, K::EquatorialArc, "- b " + kTrine + " A\xE5", H},
      {"love: Venus conjunct XII is green", 1, K::EquatorialArc, "* b " + kConj + " XII", G},
      {"love: Saturn conjunct VIII concerns Venus only", 1, K::EquatorialArc, "- m " + kConj + " VIII", N},
      {"love: Mars conjunct V is green", 1, K::EquatorialArc, "- f " + kConj + " V", G},
      {"love: Saturn square V, by the house rule", 1, K::EquatorialArc, "- m " + kSquare + " V", T},
      {"health: the South Node conjunct VI", 7, K::EquatorialArc, "* \x96 " + kConj + " VI", T},
      {"health: Venus trine III concerns nothing", 7, K::EquatorialArc, "- b " + kTrine + " III", N},
      {"science: Uranus conjunct MC favours", 10, K::EquatorialArc, "- o " + kConj + " MC", H},
      {"science: Saturn square MC is no soft arc", 10, K::EquatorialArc, "- m " + kSquare + " MC", N},
      {"science: Saturn trine MC", 10, K::EquatorialArc, "- m " + kTrine + " MC", H},
      {"work: Pluto conjunct X is green", 22, K::EquatorialArc, "- w " + kConj + " MC", G},
      {"work: Pluto conjunct VI is tense", 22, K::EquatorialArc, "- w " + kConj + " VI", T},
      // Progressions: characters 3 and 7, the target of characters 7-8.
      {"health: the Sun square the Sun", 7, K::Progression, "  [ " + kSquare + " [", T},
      {"health: the Sun trine the Sun stays grey", 7, K::Progression, "  [ " + kTrine + " [", N},
      {"love: Neptune conjunct the Ascendant", 1, K::Progression, "  r " + kConj + " A\xE5", N},
      {"high art: Neptune conjunct the Ascendant", 15, K::Progression, "  r " + kConj + " A\xE5", T},
      {"love: the Moon conjunct the Ascendant", 1, K::Progression, "  _ " + kConj + " A\xE5", H},
      {"love: the Moon conjunct Mars", 1, K::Progression, "  _ " + kConj + " f", T},
      {"love: the Moon square Venus", 1, K::Progression, "  _ " + kSquare + " b", T},
      {"love: Venus conjunct Saturn", 1, K::Progression, "  b " + kConj + " m", T},
      {"love: Venus conjunct Neptune is green", 1, K::Progression, "  b " + kConj + " r", G},
      {"love: Mars conjunct Venus pairs", 1, K::Progression, "  f " + kConj + " b", H},
      {"love: Mars square Venus", 1, K::Progression, "  f " + kSquare + " b", T},
      {"money: Jupiter conjunct the Sun", 3, K::Progression, "  j " + kConj + " [", H},
      {"money: Jupiter conjunct Saturn", 3, K::Progression, "  j " + kConj + " m", T},
      {"contract: Mars conjunct Mercury", 5, K::Progression, "  f " + kConj + " `", N},
      {"contract: Mercury conjunct Mars", 5, K::Progression, "  ` " + kConj + " f", T},
      {"science: the Sun trine Saturn", 10, K::Progression, "  [ " + kTrine + " m", H},
      {"science: the Sun square Saturn is no soft pair", 10, K::Progression, "  [ " + kSquare + " m", N},
      {"freedom: Mars square Pluto", 9, K::Progression, "  f " + kSquare + " w", T},
      {"freedom: Mars trine Pluto is no tense pair", 9, K::Progression, "  f " + kTrine + " w", N},
      // Directions take both groups, profections the progression group only.
      {"freedom: a degree direction of Mercury to XII", 9, K::DegreeDirection, "` " + kQuincunx + " XII", T},
      {"freedom: a solar-arc direction of Neptune to the Ascendant", 9, K::SolarArcDirection,
       "r " + kConj + " A\xE5", T},
      {"love: a solar-arc direction of Venus to VIII", 1, K::SolarArcDirection, "b " + kTrine + " VIII", H},
      {"love: a profection never reads house arcs", 1, K::Profection, "b " + kTrine + " VIII", N},
      {"money: the equatorial arc group misses progressions", 3, K::EquatorialArc, "  j " + kConj + " [", N},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MonthLineColour(contextFor(c.area), c.kind, c.line), c.colour);
  }
}

// The month's variants of the shared rules against the daily page's.
TEST(MonthHighlightTest, SharedRulesTakeTheMonthVariants) {
  using K = MonthLineKind;
  auto daily = [](LifeAreaContext c) {
    c.monthFamily = false;
    return c;
  };
  // Mars arcs are judged by the house alone, even for an afflicted Mars.
  LifeAreaContext sport = contextFor(19);
  sport.marsAfflicted = true;
  EXPECT_EQ(MonthLineColour(sport, K::DayArc, "A\xE5 *f"), G);
  EXPECT_EQ(LifeAreaLineColour(daily(sport), DailyLineKind::HouseArc, "A\xE5 *f"), T);
  // A "$" line ends tense.
  EXPECT_EQ(MonthLineColour(contextFor(1), K::DayArc, "III *b  {4}"), H);
  EXPECT_EQ(MonthLineColour(contextFor(1), K::DayArc, "III *b  {4} $"), T);
  // Chiron over a cusp counts with the benefics.
  EXPECT_EQ(MonthLineColour(contextFor(3), K::DayTransit, "x" + kTrine + "II (5')"), H);
  EXPECT_EQ(LifeAreaLineColour(daily(contextFor(3)), DailyLineKind::Transit, "x" + kTrine + "II (5')"), T);
  // Health: the element rule of VI keeps only its tense outcomes (Venus rules VI here).
  LifeAreaContext health = contextFor(7);
  health.elementLines[6] = "b (3.0) - 6";
  EXPECT_EQ(MonthLineColour(health, K::DayTransit, "b" + kTrine + "[(2')"), N);
  EXPECT_EQ(LifeAreaLineColour(daily(health), DailyLineKind::Transit, "b" + kTrine + "[(2')"), H);
  EXPECT_EQ(MonthLineColour(health, K::DayTransit, "b" + kSquare + "[(2')"), T);
  EXPECT_EQ(MonthLineColour(health, K::DayTransit, "b" + kConj + "m(2')"), T);
  // Administration: Mars as a target, no element rule of X.
  LifeAreaContext admin = contextFor(18);
  admin.elementLines[5] = "` (2.0) - 10";
  EXPECT_EQ(MonthLineColour(admin, K::SlowTransit, "[" + kSquare + "f(1\xB0)"), T);
  EXPECT_EQ(MonthLineColour(admin, K::SlowTransit, "`" + kTrine + "_(1\xB0)"), N);
  EXPECT_EQ(LifeAreaLineColour(daily(admin), DailyLineKind::ExtraTransit, "`" + kTrine + "_(1\xB0)"), H);
  // Freedom: no arc rule for the South Node in house I.
  EXPECT_EQ(MonthLineColour(contextFor(9), K::DayArc, "A\xE5 *\x96"), N);
  EXPECT_EQ(MonthLineColour(contextFor(9), K::DayArc, "A\xE5 *m"), T);
  // The rules the two pages share give the same colours.
  for (int area : {1, 3, 22})
    for (const std::string& l : {"b" + kTrine + "b(1')", "[" + kConj + "_(1')"})
      EXPECT_EQ(MonthLineColour(contextFor(area), K::DayTransit, l),
                LifeAreaLineColour(daily(contextFor(area)), DailyLineKind::Transit, l))
          << area << " " << l;
  // Venus in the retrograde list is tense in area 1, Mars is not.
  EXPECT_EQ(MonthLineColour(contextFor(1), K::Retrograde, "b"), kTense);
  EXPECT_EQ(MonthLineColour(contextFor(1), K::Retrograde, "f"), kDailyGrey);
}

TEST(MonthHighlightTest, NoAreaLeavesEveryLineBlack) {
  const LifeAreaContext c = contextFor(0);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(MonthLineColour(c, static_cast<MonthLineKind>(k),
                                                         "b\xCF"
                                                         "b"),
                                         kDailyBlack);
}

TEST(MonthHighlightTest, ContextTakesElementLinesAndTheFemaleLetter) {
  EXPECT_TRUE(contextFor(1, ChartSex::Female).femaleChart);  // 'Ж'
  EXPECT_TRUE(contextFor(1, SexOf(RecordKind::OlderWoman)).femaleChart);  // 'F'
  EXPECT_FALSE(contextFor(1, ChartSex::Male).femaleChart);
  const LifeAreaContext c = contextFor(1);
  EXPECT_TRUE(PlanetIsHouseElement(c, 6, 5));
  EXPECT_TRUE(PlanetIsHouseElement(c, 6, 7));
  EXPECT_FALSE(PlanetIsHouseElement(c, 6, 6));
}

TEST(MonthHighlightTest, MenuMarksTheAreaAndTheCreativeSubmenu) {
  testsupport::WidgetApplication();
  fixture::RecordingMonthPageShell shell;
  const MonthForecastState state{};
  FolderOptionFiles options;
  MonthForecastWindow window(shell, state, options);
  window.setLifeArea(10);
  EXPECT_TRUE(window.areaChecked(10));
  EXPECT_TRUE(window.creativeChecked());
  window.setLifeArea(22);
  EXPECT_FALSE(window.areaChecked(10));
  EXPECT_FALSE(window.creativeChecked());
  EXPECT_TRUE(window.areaChecked(22));
  window.setLifeArea(0);
  EXPECT_EQ(window.lifeArea(), 0);
  EXPECT_FALSE(window.areaChecked(22));
}

}  // namespace
}  // namespace vm
