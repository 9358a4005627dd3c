// Life-area highlighting of the month page: the shared kinds follow the daily rules, the
// long-range kinds are grey while an area is picked, no area leaves every line black, and
// the women's rules see the Cyrillic kind letter.
#include "core/cp1251.h"
#include "forecast/month/monthhighlight.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "tests/chartdata/widgettest.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

constexpr long kHarmonious = 255, kTense = 255L * 65536;

LifeAreaContext contextFor(int area, char kind = '\xCC') {
  MonthForecastState s;
  s.kindLetter = kind;
  Lines elements(13);
  elements[6] = "b (3.0) - 5,7";
  return MonthLifeAreaContext(s, elements, area, kHarmonious, kTense);
}

TEST(MonthHighlightTest, SharedKindsFollowTheDailyRulesAndLongRangeKindsAreGrey) {
  // Venus trine natal Venus, a Venus transit; the Mars square of the 6th cusp.
  const std::vector<std::string> lines = {"b\xCF" "b", "f\xCD" "A", "m\xCB[", "[\xCA_"};
  for (int area : {1, 7, 22}) {
    const LifeAreaContext c = contextFor(area);
    for (const std::string& l : lines) {
      SCOPED_TRACE(std::to_string(area) + " " + l);
      EXPECT_EQ(MonthLineColour(c, MonthLineKind::DayTransit, l), LifeAreaLineColour(c, DailyLineKind::Transit, l));
      EXPECT_EQ(MonthLineColour(c, MonthLineKind::SlowTransit, l),
                LifeAreaLineColour(c, DailyLineKind::ExtraTransit, l));
      EXPECT_EQ(MonthLineColour(c, MonthLineKind::DayArc, l), LifeAreaLineColour(c, DailyLineKind::HouseArc, l));
      for (MonthLineKind k : {MonthLineKind::EquatorialArc, MonthLineKind::Progression,
                              MonthLineKind::DegreeDirection, MonthLineKind::SolarArcDirection,
                              MonthLineKind::Profection})
        EXPECT_EQ(MonthLineColour(c, k, l), kDailyGrey);
    }
  }
  // Venus in the retrograde list is tense in area 1, Mars is not.
  EXPECT_EQ(MonthLineColour(contextFor(1), MonthLineKind::Retrograde, "b"), kTense);
  EXPECT_EQ(MonthLineColour(contextFor(1), MonthLineKind::Retrograde, "f"), kDailyGrey);
}

TEST(MonthHighlightTest, NoAreaLeavesEveryLineBlack) {
  const LifeAreaContext c = contextFor(0);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(MonthLineColour(c, static_cast<MonthLineKind>(k), "b\xCF" "b"), kDailyBlack);
}

TEST(MonthHighlightTest, ContextTakesElementLinesAndTheFemaleLetter) {
  EXPECT_TRUE(contextFor(1, '\xC6').femaleChart);  // 'Ж'
  EXPECT_TRUE(contextFor(1, 'F').femaleChart);
  EXPECT_FALSE(contextFor(1, '\xCC').femaleChart);
  const LifeAreaContext c = contextFor(1);
  EXPECT_TRUE(PlanetIsHouseElement(c, 6, 5));
  EXPECT_TRUE(PlanetIsHouseElement(c, 6, 7));
  EXPECT_FALSE(PlanetIsHouseElement(c, 6, 6));
}

TEST(MonthHighlightTest, MenuMarksTheAreaAndTheCreativeSubmenu) {
  testsupport::widgetApplication();
  MonthForecastWindow window(MonthForecastLinks{});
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
