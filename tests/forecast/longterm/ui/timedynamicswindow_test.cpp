#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/statescope.h"
#include "forecast/longterm/movingchart.h"
#include "forecast/longterm/ui/timedynamicswindow.h"
#include "tests/support/programfolder.h"
#include "tests/support/widgettest.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace vm {
namespace {

// The main window as the time dynamics window sees it: a natal chart shown, the moving
// chart it is told to show remembered, every redraw counted.
struct RecordingTimeDynamicsShell : TimeDynamicsShell {
  TimeDynamicsView view() const override { return {ChartKind::Natal, secondChart, HouseSystem::Placidus}; }
  DocumentChart documentChart() const override { return {}; }
  CivilDateTime localNow() const override { return {14, 12, 2026, 6, 0, 0}; }
  CivilDateTime universalNow() const override { return {14, 12, 2026, 3, 0, 0}; }
  std::string actualRegion() const override { return {}; }  // no place of the user's: no zone offset
  void setSecondChart(SecondChartKind kind) override { secondChart = kind; }
  void setMovingPointCode(int) override {}
  void keepArchiveUnwritten() override {}
  void askChartKind(ChartKind) override {}
  void redrawMoved(bool) override { ++redraws; }
  void askRedraw() override { ++redraws; }
  void askScreenRedraw() override { ++redraws; }
  void restoreChart(bool) override {}
  bool aspectTableTicked() const override { return false; }
  void setAspectTableTicked(bool) override {}
  bool chartAnalysisTicked() const override { return false; }
  void hideChartSwitches() override {}
  void showMessage(const Utf8Text&) override {}
  WheelGeometry wheelGeometry() const override { return {}; }
  std::set<std::string>& reportedRuleFaults() override { return faults; }
  void drawStep() override {}
  bool enterMovingMoment() override { return false; }
  horary::HorarySettingsReading horarySettings() override { return {}; }  // every box clear

  SecondChartKind secondChart = SecondChartKind::None;
  int redraws = 0;
  std::set<std::string> faults;
};

// The window moves the chart and the moving moment it was handed, and nothing else: while
// it works, the program's own chart and moving moment (what the accessors answer) hold other
// moments that must come out untouched.
TEST(TimeDynamicsWindowTest, StepsMoveTheChartAndMomentHandedIn) {
  testsupport::WidgetApplication();
  testsupport::TemporaryProgramFolder folder;
  ASSERT_TRUE(folder.valid());
  const CivilDateTime programMoment{1, 1, 2000, 12, 0, 0};
  StateScope<ChartData> programChart;
  programChart->moment = programMoment;
  StateScope<MovingChartState> programMoving;
  programMoving->moment = programMoment;

  struct Case {
    const char* name;
    std::function<void(TimeDynamicsWindow&)> open;
    TimeStep step;
    bool movesChart;              // the chart's own moment moves, else the moving moment
    CivilDateTime afterOneStep;   // worked out by hand from the moment before it
  };
  const Case cases[] = {
      // 10.05.1985 03:20 and the plain mode's four minutes: 03:24.
      {"plain", [](TimeDynamicsWindow& w) { w.openPlain(); }, {0, 0, 0, 4}, true, {10, 5, 1985, 3, 24, 0}},
      // The transits start at the present; one day on from the 14th is the 15th.
      {"transits", [](TimeDynamicsWindow& w) { w.startMovingChart(MovingChartMode::Transits); }, {0, 1, 0, 0}, false,
       {15, 12, 2026, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartStore store;
    ChartResults results;
    ChartData chart;
    chart.moment = {10, 5, 1985, 3, 20, 0};
    chart.offsetSeconds = 25200;
    chart.timeKindLetter = 'G';  // the offset as entered: no time region is asked
    MovingChartState moving;
    RecordingTimeDynamicsShell shell;
    auto window = std::make_unique<TimeDynamicsWindow>(shell, ChartContext{store, results, chart}, moving);
    c.open(*window);
    window->setTimeStep(c.step);
    const CivilDateTime before = c.movesChart ? chart.moment : moving.moment;
    if (!c.movesChart) {
      // The moving moment was set from the present, in the handed state only.
      EXPECT_EQ(before.day, 14);
      EXPECT_EQ(before.month, 12);
      EXPECT_EQ(before.year, 2026);
    } else {
      EXPECT_EQ(window->startMoment(), before);
    }
    ASSERT_TRUE(window->step(+1));
    const CivilDateTime after = c.movesChart ? chart.moment : moving.moment;
    EXPECT_EQ(after.day, c.afterOneStep.day);
    EXPECT_EQ(after.month, c.afterOneStep.month);
    EXPECT_EQ(after.year, c.afterOneStep.year);
    if (c.movesChart) {
      EXPECT_EQ(after.hour, c.afterOneStep.hour);
      EXPECT_EQ(after.minute, c.afterOneStep.minute);
      window->restoreStart();
      EXPECT_EQ(chart.moment, (CivilDateTime{10, 5, 1985, 3, 20, 0}));
      EXPECT_EQ(chart.offsetSeconds, 25200);
    } else {
      EXPECT_EQ(after.hour, before.hour);
      EXPECT_EQ(after.minute, before.minute);
      EXPECT_EQ(chart.moment, (CivilDateTime{10, 5, 1985, 3, 20, 0}));  // the chart stays
    }
    EXPECT_GT(shell.redraws, 0);
    EXPECT_EQ(programChart->moment, programMoment);
    EXPECT_EQ(programMoving->moment, programMoment);
  }
}

}  // namespace
}  // namespace vm
