// What the shell makes of the chart-data windows' reports: the mode state the dispatcher,
// the chart engine and the save read afterwards, and what the windows read back.
#include "app/chartdatamodestate.h"
#include "app/modestate.h"
#include "chartdata/chartsave.h"
#include "core/cp1251.h"
#include "core/statescope.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace vm {
namespace {

// The part of the mode state the reports may change.
struct Shown {
  ChartKind kind;           // the chart kind on the wheel
  SecondChartKind second;   // the moving chart drawn with it
  bool twoCharts;           // two archive charts drawn combined
  int twoChartView;         // a return: 1 alone, 2 with the radix
  std::string returnLabel;  // the return's caption (Windows-1251)
  CallerMode caller;        // what the next pick or computation does
  bool save;                // the computation that follows writes the chart
  RedrawRequest redraw;     // what the dispatcher's next tick draws
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out) {
  *out << LetterOf(s.kind) << ' ' << LetterOf(s.second) << " two=" << s.twoCharts << " view=" << s.twoChartView
       << " label=" << s.returnLabel.size() << "b caller=" << static_cast<int>(s.caller) << " save=" << s.save
       << " redraw=" << static_cast<int>(s.redraw);
}

Shown shownOf(const ModeState& m) {
  return {m.chart.kind, m.chart.secondChartKind, m.chart.twoChartFlag, m.chart.twoChartView,
          m.chart.returnKindLabel, m.requests.callerMode, m.requests.saveChartFlag, m.requests.redrawRequest};
}

// A horary chart with transits, two charts combined, a return shown alone with "together"
// asked for next, the month forecast's pick pending: every value a report may change is
// set to another one.
void setStart(ModeState& m) {
  m.chart.kind = ChartKind::Horary;
  m.chart.secondChartKind = SecondChartKind::Transits;
  m.chart.twoChartFlag = true;
  m.chart.twoChartView = 1;
  m.chart.requestedReturnView = 2;
  m.chart.returnKindLabel.clear();
  m.requests.callerMode = CallerMode::MonthForecast;
  m.requests.saveChartFlag = false;
  m.requests.redrawRequest = RedrawRequest::Idle;
}

TEST(ChartDataModeState, EachReportSetsTheModeTheShellActsOn) {
  const Shown start{ChartKind::Horary, SecondChartKind::Transits, true, 1, "", CallerMode::MonthForecast, false,
                    RedrawRequest::Idle};
  auto with = [&](const std::function<void(Shown&)>& change) {
    Shown s = start;
    change(s);
    return s;
  };
  struct Case {
    const char* report;
    std::function<void(ChartDataMode&)> make;
    Shown after;
  };
  const Case cases[] = {
      // The wheel shows a natal chart: its orbs file and captions go by "XR".
      {"natalChartChosen", [](ChartDataMode& m) { m.natalChartChosen(); },
       with([](Shown& s) { s.kind = ChartKind::Natal; })},
      // The archive's pick drops the moving chart.
      {"archivePickStarted", [](ChartDataMode& m) { m.archivePickStarted(); },
       with([](Shown& s) { s.second = SecondChartKind::None; })},
      // One chart again: the wheel is drawn single.
      {"combinedChartsDropped", [](ChartDataMode& m) { m.combinedChartsDropped(); },
       with([](Shown& s) { s.twoCharts = false; })},
      // The committed chart's kind, its save asked or not, and CommittedChart (0), under
      // which alone the save is due.
      {"birthDataCommitted(XE,1)", [](ChartDataMode& m) { m.birthDataCommitted(ChartKind::Event, true); },
       with([](Shown& s) { s.kind = ChartKind::Event, s.save = true, s.caller = CallerMode::CommittedChart; })},
      {"birthDataCommitted(XI,0)", [](ChartDataMode& m) { m.birthDataCommitted(ChartKind::Election, false); },
       with([](Shown& s) { s.kind = ChartKind::Election, s.caller = CallerMode::CommittedChart; })},
      // The save over: the caller mode it left, OpenChart once written, CommittedChart
      // still when the archive was busy.
      {"chartSaveSettled(OpenChart)", [](ChartDataMode& m) { m.chartSaveSettled(CallerMode::OpenChart); },
       with([](Shown& s) { s.caller = CallerMode::OpenChart; })},
      {"chartSaveSettled(CommittedChart)",
       [](ChartDataMode& m) { m.chartSaveSettled(CallerMode::CommittedChart); },
       with([](Shown& s) { s.caller = CallerMode::CommittedChart; })},
      {"placeApplied", [](ChartDataMode& m) { m.placeApplied(); },
       with([](Shown& s) { s.caller = CallerMode::CommittedChart; })},
      // A natal chart for another place: "XO".
      {"relocationChosen", [](ChartDataMode& m) { m.relocationChosen(); },
       with([](Shown& s) { s.kind = ChartKind::Relocation; })},
      // The return's caption (the view items' "соляр" reopens the solar return's chooser)
      // and the view asked for it, here 2: the return drawn with the radix.
      {"returnPlaceChosen(solar)", [](ChartDataMode& m) { m.returnPlaceChosen(false); },
       with([](Shown& s) { s.returnLabel = Ru("соляр"), s.twoChartView = 2; })},
      {"returnPlaceChosen(lunar)", [](ChartDataMode& m) { m.returnPlaceChosen(true); },
       with([](Shown& s) { s.returnLabel = Ru("лунар"), s.twoChartView = 2; })},
      // Requested (2): the next tick recomputes and draws.
      {"requestRedraw", [](ChartDataMode& m) { m.requestRedraw(); },
       with([](Shown& s) { s.redraw = RedrawRequest::Requested; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    StateScope<ModeState> scope;
    setStart(SharedModeState());
    ASSERT_EQ(shownOf(SharedModeState()), start);
    ChartDataModeState mode;
    c.make(mode);
    EXPECT_EQ(shownOf(SharedModeState()), c.after);
  }
}

TEST(ChartDataModeState, TheWindowsReadTheModeStateAsItIs) {
  StateScope<ModeState> scope;
  ModeState& m = SharedModeState();
  ChartDataModeState mode;
  m.chart.kind = ChartKind::LunarReturn;
  m.requests.callerMode = CallerMode::LunarReturn;
  m.requests.pendingChartKind = ChartKind::SearchHorary;
  m.requests.newChartFlag = true;
  m.requests.sunShiftResetFlag = true;
  m.requests.saveChartFlag = true;
  m.flags.archiveWriteFlag = false;
  EXPECT_EQ(mode.callerMode(), CallerMode::LunarReturn);
  EXPECT_EQ(mode.pendingChartKind(), ChartKind::SearchHorary);
  EXPECT_EQ(mode.displayedChartKind(), ChartKind::LunarReturn);
  EXPECT_TRUE(mode.newChartAsked());
  EXPECT_TRUE(mode.sunShiftResetAsked());
  const ArchiveSaveState s = mode.archiveSaveState(true);
  EXPECT_EQ(s.displayedChartKind, ChartKind::LunarReturn);
  EXPECT_TRUE(s.saveChartFlag);
  EXPECT_EQ(s.callerMode, CallerMode::LunarReturn);
  EXPECT_FALSE(s.archiveWriteFlag);
  EXPECT_TRUE(s.newId);
  EXPECT_FALSE(mode.archiveSaveState(false).newId);

  m.chart.kind = ChartKind::Live;
  m.requests.newChartFlag = false;
  m.requests.sunShiftResetFlag = false;
  EXPECT_EQ(mode.displayedChartKind(), ChartKind::Live);
  EXPECT_FALSE(mode.newChartAsked());
  EXPECT_FALSE(mode.sunShiftResetAsked());
}

// The birth-data commit's round: reported committed with its save, the chart is due to be
// saved (the time dynamics not driving it); once the save has settled on OpenChart, asked
// again, it is not.
TEST(ChartDataModeState, ACommittedChartIsDueToBeSavedOnce) {
  StateScope<ModeState> scope;
  ChartDataModeState mode;
  SharedModeState().requests.callerMode = CallerMode::OpenChart;
  mode.birthDataCommitted(ChartKind::Natal, true);
  EXPECT_TRUE(ChartSaveDue(mode.archiveSaveState(false)));
  SharedModeState().flags.archiveWriteFlag = false;
  EXPECT_FALSE(ChartSaveDue(mode.archiveSaveState(false)));
  SharedModeState().flags.archiveWriteFlag = true;
  mode.chartSaveSettled(CallerMode::OpenChart);
  EXPECT_FALSE(ChartSaveDue(mode.archiveSaveState(false)));

  mode.birthDataCommitted(ChartKind::Event, false);  // an event not ticked for saving
  EXPECT_FALSE(ChartSaveDue(mode.archiveSaveState(false)));
}

}  // namespace
}  // namespace vm
