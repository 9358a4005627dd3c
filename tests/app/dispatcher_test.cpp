#include "app/dispatcher.h"
#include "app/liveclock.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "tests/app/commandfakes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm {
namespace {

// Records every call the dispatcher makes into the chart, wheel, tables and documents.
using testsupport::Journal;
using testsupport::FixedClock;

struct FakeChart : ChartEngine {
  Journal& j;
  LocalMoment lastClock;
  explicit FakeChart(Journal& journal) : j(journal) {}
  void openLiveChart() override { j.calls.push_back("openLive"); }
  void retimeLiveChart() override { j.calls.push_back("retime"); }
  void openArchiveChart(const std::string& id) override { j.calls.push_back("open " + id); }
  void computeChart() override { j.calls.push_back("compute"); }
  void computeCombinedChart() override { j.calls.push_back("computeCombined"); }
  void refreshLiveClock(const LocalMoment& now) override {
    lastClock = now;
    j.calls.push_back("clock");
  }
};

struct FakeWheel : WheelRenderer {
  Journal& j;
  explicit FakeWheel(Journal& journal) : j(journal) {}
  void drawSingleWheel() override { j.calls.push_back("single"); }
  void drawDoubleWheel() override { j.calls.push_back("double"); }
  void drawPauseMark(bool paused) override { j.calls.push_back(paused ? "markOn" : "markOff"); }
};

struct FakeTables : PointTableBuilder {
  Journal& j;
  ModeState& state;
  FakeTables(Journal& journal, ModeState& s) : j(journal), state(s) {}
  void buildAsteroids() override {
    // The flag is down before the table is built, so a nested tick does not build it again.
    j.calls.push_back(!state.requests.tableRequests.asteroids ? "asteroids" : "asteroids-flag-up");
  }
  void buildMidpointsByLongitude() override { j.calls.push_back("midLon"); }
  void buildMidpointsByDeclination() override { j.calls.push_back("midDecl"); }
  void buildArabicParts() override { j.calls.push_back("parts"); }
  void buildFixedStars() override { j.calls.push_back("stars"); }
};

struct FakeDocuments : DocumentComposer {
  Journal& j;
  explicit FakeDocuments(Journal& journal) : j(journal) {}
  void composeRadixDocument() override { j.calls.push_back("radixDoc"); }
  void composeRelocationDocument() override { j.calls.push_back("relocationDoc"); }
  void composeLostObjectDocument() override { j.calls.push_back("lostDoc"); }
};

struct FakeWindows : CompanionWindows {
  Journal& j;
  bool aspectTable = false;
  bool timeDynamics = false;
  explicit FakeWindows(Journal& journal) : j(journal) {}
  bool aspectTableVisible() const override { return aspectTable; }
  bool timeDynamicsVisible() const override { return timeDynamics; }
  void copyRowsToAspectTable(bool withTitle) override {
    j.calls.push_back(withTitle ? "aspectTable+title" : "aspectTable");
  }
  void timeDynamicsTakePicture() override { j.calls.push_back("dynamicsPicture"); }
};

struct FakeHost : DispatcherHost {
  int dpi = 96;
  int warnings = 0;
  bool onScreen = true;
  MenuRuleOutput lastRules;
  void applyMenuRules(const MenuRuleOutput& r) override { lastRules = r; }
  int logicalDpiX() const override { return dpi; }
  void showResolutionWarning(const char*) override { ++warnings; }
  bool drawingOnScreen() const override { return onScreen; }
};

class DispatcherTick : public ::testing::Test {
 protected:
  DispatcherTick()
      : chart(journal), wheel(journal), tables(journal, state), documents(journal),
        windows(journal) {
    services.chart = &chart;
    services.wheel = &wheel;
    services.tables = &tables;
    services.documents = &documents;
    services.windows = &windows;
    services.clock = &clock;
    state.flags.startupOnce.firstTickDone = true;  // the live chart is open
  }
  // One tick, returning the calls of the chart subsystems it made.
  std::string tick() {
    journal.calls.clear();
    dispatcher.tick();
    return journal.joined();
  }

  Journal journal;
  ModeState state;
  FakeChart chart;
  FakeWheel wheel;
  FakeTables tables;
  FakeDocuments documents;
  FakeWindows windows;
  FixedClock clock;
  FakeHost host;
  AppServices services;
  Dispatcher dispatcher{host, services, state};
};

TEST_F(DispatcherTick, RedrawRequestIsServedOnceThroughTheEngine) {
  struct Case {
    const char* mode;
    int twoChartFlag, twoChartView;
    RedrawRequest request;
    const char* calls;
  };
  const Case cases[] = {
      {"XR", 0, 1, RedrawRequest::Requested, "compute single"},
      {"XA", 0, 1, RedrawRequest::Requested, "retime compute single clock"},
      {"XS", 0, 2, RedrawRequest::Requested, "compute double"},
      {"XU", 0, 1, RedrawRequest::Requested, "compute single"},
      {"XV", 1, 2, RedrawRequest::Requested, "computeCombined double"},
      {"XR", 0, 1, RedrawRequest::WithTimeStep, "compute single dynamicsPicture aspectTable"},
      {"XR", 0, 1, RedrawRequest::Served, ""},
      {"XR", 0, 1, RedrawRequest::Idle, ""},
  };
  for (const Case& c : cases) {
    state.chart.chartModeString = c.mode;
    state.chart.twoChartFlag = c.twoChartFlag;
    state.chart.twoChartView = c.twoChartView;
    state.requests.redrawRequest = c.request;
    EXPECT_EQ(tick(), c.calls) << c.mode << " " << static_cast<int>(c.request);
    EXPECT_EQ(state.requests.redrawRequest,
              c.request == RedrawRequest::Idle ? RedrawRequest::Idle : RedrawRequest::Served);
    EXPECT_EQ(tick(), std::string(c.mode) == "XA" ? "clock" : "") << "served once";
  }
}

TEST_F(DispatcherTick, VisibleAspectTableTakesTheRowsAndTitleAfterARedraw) {
  state.chart.chartModeString = "XR";
  windows.aspectTable = true;
  state.requests.redrawRequest = RedrawRequest::Requested;
  EXPECT_EQ(tick(), "compute single aspectTable+title");
}

TEST_F(DispatcherTick, TablesAndDocumentsAreServedInTheirOrderAndOnce) {
  state.chart.chartModeString = "XR";
  TableRequestFlags& t = state.requests.tableRequests;
  t.fixedStars = t.arabicParts = t.midpointsByDeclination = t.midpointsByLongitude = 1;
  t.asteroids = 1;
  t.asteroids = 1;  // asked twice before the tick: built once
  InterpretationRequests& r = state.requests.interpretationRequests;
  r.lostObjectDocument = r.relocationDocument = r.radixDocument = 1;
  state.requests.redrawRequest = RedrawRequest::Requested;
  EXPECT_EQ(tick(),
            "asteroids midLon midDecl parts stars radixDoc relocationDoc lostDoc compute single");
  EXPECT_EQ(tick(), "");
}

TEST_F(DispatcherTick, FirstTickOpensTheLiveChart) {
  state.flags.startupOnce.firstTickDone = false;
  state.chart.chartModeString = "XR";
  state.chart.secondChartKind = SecondChartKind::Transits;
  state.requests.redrawRequest = RedrawRequest::Requested;
  EXPECT_EQ(tick(), "openLive clock");
  EXPECT_EQ(state.chart.chartModeString, "XA");
  EXPECT_EQ(state.chart.secondChartKind, SecondChartKind::None);
  EXPECT_EQ(state.requests.redrawRequest, RedrawRequest::Idle);
  EXPECT_TRUE(state.flags.startupOnce.firstTickDone);
}

TEST_F(DispatcherTick, FirstTickOpensTheChartANewInstanceWasStartedFor) {
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  ProgramFolder::setRoot(root);
  ASSERT_TRUE(writeLines(root / "OPEN", {"0012"}));
  state.flags.startupOnce.firstTickDone = false;
  EXPECT_EQ(tick(), "openLive open 0012 clock");
  EXPECT_EQ(readLines(root / "OPEN"), Lines{"0"});

  ASSERT_TRUE(writeLines(root / "OPEN", {"0013"}));  // later ticks leave it for the new one
  EXPECT_EQ(tick(), "clock");
  EXPECT_EQ(readLines(root / "OPEN"), Lines{"0013"});

  state.flags.startupOnce.firstTickDone = false;
  ASSERT_TRUE(writeLines(root / "OPEN", {"12"}));
  EXPECT_EQ(tick(), "openLive clock");
}

TEST_F(DispatcherTick, ResolutionWarningAtMostOnce) {
  host.dpi = 120;
  tick();
  tick();
  EXPECT_EQ(host.warnings, 1);
  EXPECT_STRNE(resolutionWarningText(1), resolutionWarningText(0));
}

TEST_F(DispatcherTick, ArchiveWriteFlagFollowsTheTimeDynamicsWindow) {
  state.chart.chartModeString = "XR";
  windows.timeDynamics = true;
  tick();
  EXPECT_FALSE(state.flags.archiveWriteFlag);
  state.chart.secondChartKind = SecondChartKind::Transits;
  tick();
  EXPECT_TRUE(state.flags.archiveWriteFlag);
}

// The live clock with an injected clock: the engine gets the injected moment while the
// clock runs, and nothing while it is paused, held, printing or not on the live chart.
TEST_F(DispatcherTick, LiveClockTicksWithTheInjectedClock) {
  clock.moment = {31, 12, 2023, 23, 59, 58};
  state.chart.chartModeString = "XA";
  EXPECT_EQ(tick(), "clock");
  EXPECT_EQ(chart.lastClock.year, 2023);
  EXPECT_EQ(chart.lastClock.second, 58);

  struct Case {
    const char* what;
    void (*change)(ModeState&, FakeHost&);
  };
  const Case stopped[] = {
      {"paused", [](ModeState& s, FakeHost&) { s.panel.clockPaused = true; }},
      {"held by the mouse", [](ModeState& s, FakeHost&) { s.panel.liveRefreshHold = true; }},
      {"print look", [](ModeState& s, FakeHost&) { s.flags.screenLook = false; }},
      {"printer target", [](ModeState&, FakeHost& h) { h.onScreen = false; }},
      {"natal chart", [](ModeState& s, FakeHost&) { s.chart.chartModeString = "XR"; }},
  };
  for (const Case& c : stopped) {
    ModeState fresh;
    fresh.flags.startupOnce = state.flags.startupOnce;
    state = fresh;
    host.onScreen = true;
    c.change(state, host);
    EXPECT_EQ(tick(), "") << c.what;
  }
}

TEST_F(DispatcherTick, PauseStopsTheClockAndAnotherChartRestartsIt) {
  currentChart().offsetSeconds = 3 * 3600;
  clock.moment = {1, 3, 2024, 0, 30, 15};
  state.chart.chartModeString = "XA";
  journal.calls.clear();
  dispatcher.togglePause();
  EXPECT_EQ(journal.joined(), "markOn");
  EXPECT_TRUE(state.panel.clockPaused);
  EXPECT_EQ(state.panel.infoPanelLines[1], "01.03.2024 ");
  EXPECT_EQ(state.panel.infoPanelLines[2], "00:30:15");
  EXPECT_EQ(state.panel.infoPanelLines[3], "29.02.2024 ");  // one day earlier in universal time
  EXPECT_EQ(state.panel.infoPanelLines[4], "21:30:15");
  EXPECT_EQ(state.panel.infoPanelLines[0], ru("Пятница"));
  EXPECT_EQ(currentChart().moment.day, 29);
  EXPECT_EQ(currentChart().moment.hour, 21);
  EXPECT_EQ(tick(), "");
  EXPECT_STREQ(host.lastRules[MenuItemId::Pause].caption, "Таймер");

  state.chart.chartModeString = "XR";  // another chart: the caption goes back to "Пауза"
  tick();
  EXPECT_FALSE(state.panel.clockPaused);
  EXPECT_STREQ(host.lastRules[MenuItemId::Pause].caption, "Пауза");
  state.chart.chartModeString = "XA";
  EXPECT_EQ(tick(), "clock");
  currentChart() = ChartData{};
}

TEST(PausedClock, OffsetNotGivenCountsAsNone) {
  const PausedClock p = pausedClock({15, 6, 2000, 12, 0, 0}, kOffsetNotGiven);
  EXPECT_EQ(p.universal.hour, 12);
  EXPECT_EQ(p.universal.minute, 0);
  const PausedClock west = pausedClock({31, 12, 1999, 22, 15, 0}, -(5 * 3600 + 30 * 60));
  EXPECT_EQ(west.infoPanelLines[3], "01.01.2000 ");
  EXPECT_EQ(west.infoPanelLines[4], "03:45:00");
}

}  // namespace
}  // namespace vm
