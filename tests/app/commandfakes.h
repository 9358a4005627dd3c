#pragma once
// Services and a main-window host for running the main window's commands without
// windows: every fake keeps what a call did as state, so a test asserts what a command
// left behind (which chart was prepared and computed, which wheel drawn, which windows
// shown or hidden, which flags raised) rather than which functions it called. Each builds
// on the complete recording fake of its service, which records every other call.
#include "app/commandcontext.h"
#include "app/programstate.h"
#include "chart/settingsloaders.h"
#include "chartdata/currentchart.h"
#include "core/programfolder.h"
#include "core/statescope.h"
#include "tests/app/appservicefakes.h"
#include "wheel/drawingstate.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace vm::testsupport {

struct FixedClock : Clock {
  UtcMoment moment;
  UtcMoment universalNow() const override { return moment; }
};

// The chart the engine holds, as the last preparation left it.
enum class EngineChart {
  AsBefore,        // no preparation ran: the chart shown before the command
  LiveRetimed,     // the live chart set to the clock's moment
  RadixReopened,   // the chart opened again from its archive line
  RadixLost,       // the archive line was gone: nothing was opened
  RadixShown,      // the chart held shown again as a radix-kind chart, the archive not read
  RadixPrepared,   // a chart of the radix family (a relocation) prepared again
  ReturnPrepared,  // a return prepared again together with its radix
};

// The wheel drawn last.
enum class WheelDrawn {
  None,    // no wheel drawn
  Single,  // one chart
  Double,  // two charts, one inside the other
};

// What a command left in the chart engine and on the wheel.
struct ChartEffects {
  EngineChart prepared = EngineChart::AsBefore;  // the last preparation
  std::optional<EngineChart> computed{};         // the chart computed, as prepared then; none: not computed
  bool combined = false;                         // the computation was the combined chart of two
  WheelDrawn wheel = WheelDrawn::None;           // the wheel drawn
  // The chart computed when the wheel was drawn: a wheel drawn before its computation
  // would show the old chart.
  std::optional<EngineChart> wheelShows{};
  // The chart the thematic chart's object was taken from; none: not taken. It must be
  // the chart shown before the command, not the one prepared by it.
  std::optional<EngineChart> thematicTakenFrom{};
  bool operator==(const ChartEffects&) const = default;
};

// The archive list as a command left it.
struct ArchiveShown {
  char filter = 0;              // the kinds of chart listed
  bool overLiveChart = false;   // the live chart had been opened before the list was shown
  bool operator==(const ArchiveShown&) const = default;
};

// The place chooser applied again, with the state it read.
struct PlaceReapplied {
  CallerMode callerMode = CallerMode::CommittedChart;  // who the chosen place goes to
  int twoChartView = 0;                                // the view the chart is drawn in
  bool operator==(const PlaceReapplied&) const = default;
};

// What a command left in the windows and on the main window.
struct WindowEffects {
  std::optional<unsigned> hiddenChartWindows{};  // ChartWindow bits of the windows hidden
  bool rectificationTablesClosed = false;
  bool returnSwitchHidden = false;
  bool combinationSwitchHidden = false;
  bool liveChartOpened = false;
  std::optional<ArchiveShown> archive{};
  bool archiveHidden = false;
  bool dailyForecastArchiveFlag = false;  // the daily forecast waits for the archive's pick
  bool monthForecastArchiveFlag = false;  // the month forecast waits for the archive's pick
  bool synastrySheetReset = false;
  bool timeDynamicsClosed = false;
  bool helpClosed = false;
  bool repeatedHourTimerStarted = false;
  int birthDataShown = 0;  // times the birth-data window was opened
  int atlasShown = 0;      // times the atlas was opened
  bool timeRegionsShown = false;
  std::optional<PlaceReapplied> placeReapplied{};
  bool rectificationReset = false;
  std::optional<std::pair<int, int>> rectificationEntry{};  // chart's year, current year
  bool newRectificationStarted = false;
  bool rectificationEventsShown = false;
  bool searchSettingsShown = false;
  bool horaryOrbsShown = false;
  bool orbsShown = false;
  bool aspectPaletteShown = false;
  bool longTermHtmlShown = false;
  std::vector<std::string> messages{};  // messages shown, UTF-8
  bool operator==(const WindowEffects&) const = default;
};

// Everything one command left behind.
struct CommandEffects {
  ChartEffects chart{};
  WindowEffects windows{};
  bool any() const { return !(*this == CommandEffects{}); }
  bool operator==(const CommandEffects&) const = default;
};

inline void PrintTo(EngineChart c, std::ostream* os) {
  static const char* const names[] = {"AsBefore",  "LiveRetimed",   "RadixReopened", "RadixLost",
                                      "RadixShown", "RadixPrepared", "ReturnPrepared"};
  *os << names[static_cast<int>(c)];
}

inline void PrintTo(const ChartEffects& e, std::ostream* os) {
  const auto chart = [&](const char* label, const std::optional<EngineChart>& c) {
    *os << ' ' << label << '=';
    if (c) PrintTo(*c, os);
    else *os << '-';
  };
  *os << "{prepared=";
  PrintTo(e.prepared, os);
  chart("computed", e.computed);
  *os << " combined=" << e.combined << " wheel=" << static_cast<int>(e.wheel);
  chart("wheelShows", e.wheelShows);
  chart("thematicTakenFrom", e.thematicTakenFrom);
  *os << '}';
}

// Only what differs from an untouched window set is printed.
inline void PrintTo(const WindowEffects& e, std::ostream* os) {
  *os << '{';
  const auto flag = [&](const char* name, bool on) {
    if (on) *os << ' ' << name;
  };
  if (e.hiddenChartWindows) *os << " hidden:" << *e.hiddenChartWindows;
  flag("rectificationTablesClosed", e.rectificationTablesClosed);
  flag("returnSwitchHidden", e.returnSwitchHidden);
  flag("combinationSwitchHidden", e.combinationSwitchHidden);
  flag("liveChartOpened", e.liveChartOpened);
  if (e.archive)
    *os << " archive:" << e.archive->filter << (e.archive->overLiveChart ? " overLive" : "");
  flag("archiveHidden", e.archiveHidden);
  flag("dailyForecastArchiveFlag", e.dailyForecastArchiveFlag);
  flag("monthForecastArchiveFlag", e.monthForecastArchiveFlag);
  flag("synastrySheetReset", e.synastrySheetReset);
  flag("timeDynamicsClosed", e.timeDynamicsClosed);
  flag("helpClosed", e.helpClosed);
  flag("repeatedHourTimerStarted", e.repeatedHourTimerStarted);
  if (e.birthDataShown) *os << " birthData:" << e.birthDataShown;
  if (e.atlasShown) *os << " atlas:" << e.atlasShown;
  flag("timeRegionsShown", e.timeRegionsShown);
  if (e.placeReapplied)
    *os << " placeReapplied:" << static_cast<int>(e.placeReapplied->callerMode) << '/'
        << e.placeReapplied->twoChartView;
  flag("rectificationReset", e.rectificationReset);
  if (e.rectificationEntry)
    *os << " rectificationEntry:" << e.rectificationEntry->first << '/' << e.rectificationEntry->second;
  flag("newRectificationStarted", e.newRectificationStarted);
  flag("rectificationEventsShown", e.rectificationEventsShown);
  flag("searchSettingsShown", e.searchSettingsShown);
  flag("horaryOrbsShown", e.horaryOrbsShown);
  flag("orbsShown", e.orbsShown);
  flag("aspectPaletteShown", e.aspectPaletteShown);
  flag("longTermHtmlShown", e.longTermHtmlShown);
  for (const std::string& m : e.messages) *os << " message:\"" << m << '"';
  *os << " }";
}

inline void PrintTo(const CommandEffects& e, std::ostream* os) {
  PrintTo(e.chart, os);
  *os << ' ';
  PrintTo(e.windows, os);
}

// The chart computation: preparations ask for a redraw as the real ones do.
struct RecordingChart : FakeChartEngine {
  CommandEffects& e;
  ModeState& state;
  RecordingChart(CommandEffects& effects, ModeState& s) : e(effects), state(s) {}
  void retimeLiveChart() override { e.chart.prepared = EngineChart::LiveRetimed; }
  void computeChart() override {
    e.chart.computed = e.chart.prepared;
    e.chart.combined = false;
  }
  void computeCombinedChart() override {
    e.chart.computed = e.chart.prepared;
    e.chart.combined = true;
  }
  bool returnToRadix() override {
    if (!opensRadix) {  // the chart's archive line is gone
      e.chart.prepared = EngineChart::RadixLost;
      return false;
    }
    e.chart.prepared = EngineChart::RadixReopened;
    state.requests.redrawRequest = RedrawRequest::Requested;
    return true;
  }
  void showRadixChart() override {
    e.chart.prepared = EngineChart::RadixShown;
    state.requests.redrawRequest = RedrawRequest::Requested;
  }
  void prepareRadixChart() override {
    e.chart.prepared = EngineChart::RadixPrepared;
    state.requests.redrawRequest = RedrawRequest::Requested;
  }
  void prepareReturnChart() override {
    e.chart.prepared = EngineChart::ReturnPrepared;
    state.requests.redrawRequest = RedrawRequest::Requested;
  }
};

struct RecordingWheel : FakeWheelRenderer {
  CommandEffects& e;
  explicit RecordingWheel(CommandEffects& effects) : e(effects) {}
  void drawSingleWheel() override { drawn(WheelDrawn::Single); }
  void drawDoubleWheel() override { drawn(WheelDrawn::Double); }
  void drawn(WheelDrawn w) {
    e.chart.wheel = w;
    e.chart.wheelShows = e.chart.computed;
  }
};

struct RecordingCompanions : FakeCompanionWindows {
  CommandEffects& e;
  explicit RecordingCompanions(CommandEffects& effects) : e(effects) {}
  void closeTimeDynamics() override { e.windows.timeDynamicsClosed = true; }
  void closeHelpViewer() override { e.windows.helpClosed = true; }
  double retakeThematicObject() override {
    e.chart.thematicTakenFrom = e.chart.prepared;
    return thematicObject;
  }
};

struct RecordingChartData : FakeChartDataWindows {
  CommandEffects& e;
  const ModeState& state;
  CallerMode callerModeAtOpening = CallerMode::CommittedChart;  // CallerMode while the birth-data window was open
  // The repeated-hour timer was armed when the birth-data window opened: the window is
  // modal, so a timer armed later would fire after it has closed.
  bool timerArmedAtOpening = false;
  RecordingChartData(CommandEffects& effects, const ModeState& s) : e(effects), state(s) {}
  void showArchive(char filter) override {
    e.windows.archive = ArchiveShown{filter, e.windows.liveChartOpened};
  }
  void hideArchive() override { e.windows.archiveHidden = true; }
  void showBirthData(const BirthDataOpening& o) override {
    ++e.windows.birthDataShown;
    birthData.push_back(o);
    callerModeAtOpening = state.requests.callerMode;
    timerArmedAtOpening = e.windows.repeatedHourTimerStarted;
  }
  void showAtlas(const AtlasOpening& o) override {
    ++e.windows.atlasShown;
    atlas.push_back(o);
  }
  void showTimeRegions() override { e.windows.timeRegionsShown = true; }
  void reapplyPlaceChooser() override {
    e.windows.placeReapplied = PlaceReapplied{state.requests.callerMode, state.chart.twoChartView};
  }
};

struct RecordingCommandWindows : FakeCommandWindows {
  CommandEffects& e;
  explicit RecordingCommandWindows(CommandEffects& effects) : e(effects) {}
  void hideChartWindows(unsigned w) override { e.windows.hiddenChartWindows = w; }
  void closeRectificationTables() override { e.windows.rectificationTablesClosed = true; }
  void raiseDailyForecastArchiveFlag() override { e.windows.dailyForecastArchiveFlag = true; }
  void raiseMonthForecastArchiveFlag() override { e.windows.monthForecastArchiveFlag = true; }
  void resetSynastrySheet() override { e.windows.synastrySheetReset = true; }
  void resetRectification() override { e.windows.rectificationReset = true; }
  void prepareRectificationEntry(int chartYear, int currentYear) override {
    e.windows.rectificationEntry = std::pair{chartYear, currentYear};
  }
  void startNewRectification() override { e.windows.newRectificationStarted = true; }
  void showRectificationEvents() override { e.windows.rectificationEventsShown = true; }
  void showSearchSettings(const SearchSettingsValues& v) override {
    e.windows.searchSettingsShown = true;
    searchSettings.push_back(v);
  }
  void showHoraryOrbs(const HoraryOrbsValues& v) override {
    e.windows.horaryOrbsShown = true;
    horaryOrbs.push_back(v);
  }
  void showOrbs(const OrbWindowOpening& o) override {
    e.windows.orbsShown = true;
    orbs.push_back(o);
  }
  void showAspectPalette() override { e.windows.aspectPaletteShown = true; }
  void showLongTermHtml(const LongTermHtmlOpening& o) override {
    e.windows.longTermHtmlShown = true;
    longTerm.push_back(o);
  }
};

struct RecordingHost : CommandHost {
  CommandEffects& e;
  ScreenSize screen;
  explicit RecordingHost(CommandEffects& effects) : e(effects) {}
  void hideReturnSwitch() override { e.windows.returnSwitchHidden = true; }
  void hideCombinationSwitch() override { e.windows.combinationSwitchHidden = true; }
  void openLiveChart() override { e.windows.liveChartOpened = true; }
  void startRepeatedHourTimer() override { e.windows.repeatedHourTimerStarted = true; }
  void showMessage(const Utf8Text& text) override { e.windows.messages.push_back(text.utf8()); }
  ScreenSize screenSize() const override { return screen; }
};

// A fresh state, current chart, drawing state and temporary program folder per test.
class CommandTest : public ::testing::Test {
 protected:
  CommandTest()
      : chart(effects, state), wheel(effects), companions(effects), chartData(effects, state), commandWindows(effects), host(effects) {
    ProgramFolder::setRoot(dir.path().toStdString());
    services.chart = &chart;
    services.wheel = &wheel;
    services.windows = &companions;
    services.chartData = &chartData;
    services.commandWindows = &commandWindows;
    services.clock = &clock;
    services.tables = &tables;
    services.documents = &documents;
    clock.moment = {15, 6, 2024, 12, 0, 0};
  }
  // The notices of the settings files a command mended stay with its test.
  ~CommandTest() override { (void)TakeSettingsNotices(); }

  // Runs one command and gives what it left behind.
  template <typename Command>
  CommandEffects run(Command command) {
    effects = CommandEffects{};
    command(ctx);
    return effects;
  }
  std::filesystem::path file(std::string_view relative) const {
    return ProgramFolder::path(relative);
  }

  StateScope<ChartData> currentChartScope;  // what SharedCurrentChart() answers during the test
  StateScope<DrawingState> drawingScope;    // what SharedDrawingState() answers during the test
  QTemporaryDir dir;
  CommandEffects effects;
  ModeState state;
  RecordingChart chart;
  RecordingWheel wheel;
  RecordingCompanions companions;
  RecordingChartData chartData;
  RecordingCommandWindows commandWindows;
  FixedClock clock;
  FakePointTableBuilder tables;
  FakeDocumentComposer documents;
  RecordingHost host;
  AppServices services;
  CommandContext ctx{state, services, host};
};

}  // namespace vm::testsupport
