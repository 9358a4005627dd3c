#pragma once
// Services and a main-window host for running the main window's commands without
// windows: every call is written to one journal, in order.
#include "app/commandcontext.h"
#include "chartdata/currentchart.h"
#include "core/programfolder.h"
#include "wheel/drawingstate.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm::testsupport {

struct Journal {
  std::vector<std::string> calls;
  void add(std::string call) { calls.push_back(std::move(call)); }
  std::string joined() const {
    std::string s;
    for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
    return s;
  }
};

struct FixedClock : Clock {
  UtcMoment moment;
  UtcMoment universalNow() const override { return moment; }
};

// The chart computation: preparations ask for a redraw as the real ones do.
struct RecordingChart : ChartEngine {
  Journal& j;
  ModeState& state;
  double ascendant = 0, t = 0, armc = 0;
  RecordingChart(Journal& journal, ModeState& s) : j(journal), state(s) {}
  void retimeLiveChart() override { j.add("retime"); }
  void computeChart() override { j.add("compute"); }
  void computeCombinedChart() override { j.add("computeCombined"); }
  bool opens = true;  // false: the chart's archive line is gone
  bool returnToRadix() override {
    j.add("returnToRadix");
    if (!opens) return false;
    state.requests.redrawRequest = RedrawRequest::Requested;
    return true;
  }
  void prepareRadixChart() override {
    j.add("prepareRadix");
    state.requests.redrawRequest = RedrawRequest::Requested;
  }
  void prepareReturnChart() override {
    j.add("prepareReturn");
    state.requests.redrawRequest = RedrawRequest::Requested;
  }
  double drawingAscendant() const override { return ascendant; }
  double chartT() const override { return t; }
  double chartArmc() const override { return armc; }
};

struct RecordingWheel : WheelRenderer {
  Journal& j;
  explicit RecordingWheel(Journal& journal) : j(journal) {}
  void drawSingleWheel() override { j.add("single"); }
  void drawDoubleWheel() override { j.add("double"); }
};

struct RecordingCompanions : CompanionWindows {
  Journal& j;
  bool thematicVisible = false;
  double thematicObject = 0;
  explicit RecordingCompanions(Journal& journal) : j(journal) {}
  void closeTimeDynamics() override { j.add("closeTimeDynamics"); }
  void closeHelpViewer() override { j.add("closeHelp"); }
  bool thematicChartVisible() const override { return thematicVisible; }
  double retakeThematicObject() override {
    j.add("retakeThematic");
    return thematicObject;
  }
};

struct RecordingChartData : ChartDataWindows {
  Journal& j;
  const ModeState& state;
  std::vector<BirthDataOpening> birthData;
  std::vector<AtlasOpening> atlas;
  CallerMode callerModeAtOpening = CallerMode::CommittedChart;  // CallerMode while the birth-data window was open
  RecordingChartData(Journal& journal, const ModeState& s) : j(journal), state(s) {}
  void showArchive(char filter, bool clearSelection) override {
    j.add(std::string("archive ") + filter + (clearSelection ? " clear" : " keep"));
  }
  void hideArchive() override { j.add("hideArchive"); }
  void showBirthData(const BirthDataOpening& o) override {
    j.add(o.newChart ? "birthData new" : "birthData edit");
    birthData.push_back(o);
    callerModeAtOpening = state.requests.callerMode;
  }
  void showAtlas(const AtlasOpening& o) override {
    j.add("atlas");
    atlas.push_back(o);
  }
  void showTimeRegions() override { j.add("timeRegions"); }
  void reapplyPlaceChooser() override {
    j.add("reapplyPlace caller:" + std::to_string(static_cast<int>(state.requests.callerMode)) +
          " view:" + std::to_string(state.chart.twoChartView));
  }
};

struct RecordingCommandWindows : CommandWindows {
  Journal& j;
  std::vector<SearchSettingsValues> searchSettings;
  std::vector<HoraryOrbsValues> horaryOrbs;
  std::vector<OrbWindowOpening> orbs;
  std::vector<LongTermHtmlOpening> longTerm;
  explicit RecordingCommandWindows(Journal& journal) : j(journal) {}
  void hideChartWindows(unsigned w) override { j.add("hide:" + std::to_string(w)); }
  void closeRectificationTables() override { j.add("closeRectTables"); }
  void raiseDailyForecastArchiveFlag() override { j.add("dailyFlag"); }
  void raiseMonthForecastArchiveFlag() override { j.add("monthFlag"); }
  void resetSynastrySheet() override { j.add("resetSynastry"); }
  void resetRectification() override { j.add("resetRect"); }
  void prepareRectificationEntry(int chartYear, int currentYear) override {
    j.add("prepareRect " + std::to_string(chartYear) + " " + std::to_string(currentYear));
  }
  void startNewRectification() override { j.add("newRect"); }
  void showRectificationEvents() override { j.add("rectEvents"); }
  void showSearchSettings(const SearchSettingsValues& v) override {
    j.add("searchSettings");
    searchSettings.push_back(v);
  }
  void showHoraryOrbs(const HoraryOrbsValues& v) override {
    j.add("horaryOrbs");
    horaryOrbs.push_back(v);
  }
  void showOrbs(const OrbWindowOpening& o) override {
    j.add("orbs");
    orbs.push_back(o);
  }
  void showAspectPalette() override { j.add("palette"); }
  void showLongTermHtml(const LongTermHtmlOpening& o) override {
    j.add("longTermHtml");
    longTerm.push_back(o);
  }
};

struct RecordingHost : CommandHost {
  Journal& j;
  ScreenSize screen;
  explicit RecordingHost(Journal& journal) : j(journal) {}
  void hideReturnSwitch() override { j.add("hideReturnSwitch"); }
  void hideCombinationSwitch() override { j.add("hideCombinationSwitch"); }
  void openLiveChart() override { j.add("openLive"); }
  void startRepeatedHourTimer() override { j.add("repeatedHourTimer"); }
  void showMessage(const char* text) override { j.add(std::string("message:") + text); }
  ScreenSize screenSize() const override { return screen; }
};

// A fresh state, current chart, drawing state and temporary program folder per test.
class CommandTest : public ::testing::Test {
 protected:
  CommandTest()
      : chart(journal, state), wheel(journal), companions(journal), chartData(journal, state),
        commandWindows(journal), host(journal) {
    ProgramFolder::setRoot(dir.path().toStdString());
    services.chart = &chart;
    services.wheel = &wheel;
    services.windows = &companions;
    services.chartData = &chartData;
    services.commandWindows = &commandWindows;
    services.clock = &clock;
    completeServices(services);
    clock.moment = {15, 6, 2024, 12, 0, 0};
    currentChart() = ChartData{};
    drawingState() = DrawingState{};
  }
  ~CommandTest() override { currentChart() = ChartData{}; }

  // Runs one command and gives the calls it made.
  template <typename Command>
  std::string run(Command command) {
    journal.calls.clear();
    command(ctx);
    return journal.joined();
  }
  std::filesystem::path file(std::string_view relative) const {
    return ProgramFolder::path(relative);
  }

  QTemporaryDir dir;
  Journal journal;
  ModeState state;
  RecordingChart chart;
  RecordingWheel wheel;
  RecordingCompanions companions;
  RecordingChartData chartData;
  RecordingCommandWindows commandWindows;
  FixedClock clock;
  RecordingHost host;
  AppServices services;
  CommandContext ctx{state, services, host};
};

}  // namespace vm::testsupport
