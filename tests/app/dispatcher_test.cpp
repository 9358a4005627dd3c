#include "app/dispatcher.h"
#include "app/programstate.h"
#include "tests/support/modetext.h"
#include "chart/liveclock.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/statescope.h"
#include "core/textfile.h"
#include "tests/app/commandfakes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vm {
namespace {

using testsupport::FixedClock;

// What one tick made the chart subsystems do, kept as state: how often each computation
// and drawing ran, which charts were opened, which tables and documents were built.
struct TickEffects {
  int liveOpened = 0;               // the live chart opened
  std::vector<std::string> opened;  // archive charts opened, by id
  int retimed = 0;                  // the live chart set to the clock's moment
  int computed = 0;                 // the chart computed
  int combinedComputed = 0;         // the combined chart of two charts computed
  int clockRefreshes = 0;           // the live chart's clock refreshed
  int singleWheels = 0;             // one wheel drawn
  int doubleWheels = 0;             // two wheels drawn
  int computationsWhenDrawn = 0;    // computations done when the last wheel was drawn
  std::optional<bool> pauseMark;    // the pause mark drawn on (true) or off (false)
  // Tables and documents in the order they were built: the dispatcher serves them in a
  // fixed order, so there the order is the behaviour.
  std::vector<std::string> built;
  bool asteroidFlagUpWhileBuilding = false;  // the request still raised during the build
  int aspectTableCopies = 0;                 // rows copied into the aspect table
  bool aspectTableTitled = false;            // the last copy took the title too
  bool aspectTableAfterDrawing = false;      // a wheel was drawn before the rows were copied
  int dynamicsPictures = 0;                  // the time-dynamics window took a picture

  int computations() const { return computed + combinedComputed; }
  int wheels() const { return singleWheels + doubleWheels; }
};

struct FakeChart : testsupport::FakeChartEngine {
  TickEffects& e;
  LocalMoment lastClock;
  explicit FakeChart(TickEffects& effects) : e(effects) {}
  void openLiveChart() override { ++e.liveOpened; }
  void retimeLiveChart() override { ++e.retimed; }
  void openArchiveChart(const std::string& id) override { e.opened.push_back(id); }
  void computeChart() override { ++e.computed; }
  void computeCombinedChart() override { ++e.combinedComputed; }
  void refreshLiveClock(const LocalMoment& now) override {
    lastClock = now;
    ++e.clockRefreshes;
  }
};

struct FakeWheel : testsupport::FakeWheelRenderer {
  TickEffects& e;
  explicit FakeWheel(TickEffects& effects) : e(effects) {}
  void drawSingleWheel() override {
    ++e.singleWheels;
    e.computationsWhenDrawn = e.computations();
  }
  void drawDoubleWheel() override {
    ++e.doubleWheels;
    e.computationsWhenDrawn = e.computations();
  }
  void drawPauseMark(bool paused) override { e.pauseMark = paused; }
};

struct FakeTables : testsupport::FakePointTableBuilder {
  TickEffects& e;
  ModeState& state;
  FakeTables(TickEffects& effects, ModeState& s) : e(effects), state(s) {}
  void buildAsteroids() override {
    // The flag is down before the table is built, so a nested tick does not build it again.
    if (state.requests.tableRequests.asteroids) e.asteroidFlagUpWhileBuilding = true;
    e.built.push_back("asteroids");
  }
  void buildMidpointsByLongitude() override { e.built.push_back("midLon"); }
  void buildMidpointsByDeclination() override { e.built.push_back("midDecl"); }
  void buildArabicParts() override { e.built.push_back("parts"); }
  void buildFixedStars() override { e.built.push_back("stars"); }
};

struct FakeDocuments : testsupport::FakeDocumentComposer {
  TickEffects& e;
  explicit FakeDocuments(TickEffects& effects) : e(effects) {}
  void composeRadixDocument() override { e.built.push_back("radixDoc"); }
  void composeRelocationDocument() override { e.built.push_back("relocationDoc"); }
  void composeLostObjectDocument() override { e.built.push_back("lostDoc"); }
};

struct FakeWindows : testsupport::FakeCompanionWindows {
  TickEffects& e;
  bool aspectTable = false;
  bool timeDynamics = false;
  explicit FakeWindows(TickEffects& effects) : e(effects) {}
  bool aspectTableVisible() const override { return aspectTable; }
  bool timeDynamicsVisible() const override { return timeDynamics; }
  void copyRowsToAspectTable(bool withTitle) override {
    ++e.aspectTableCopies;
    e.aspectTableTitled = withTitle;
    e.aspectTableAfterDrawing = e.wheels() > 0;
  }
  void timeDynamicsTakePicture() override { ++e.dynamicsPictures; }
};

struct FakeHost : DispatcherHost {
  int dpi = 96;
  int warnings = 0;
  bool onScreen = true;
  MenuRuleOutput lastRules;
  void applyMenuRules(const MenuRuleOutput& r) override { lastRules = r; }
  int logicalDpiX() const override { return dpi; }
  void showResolutionWarning(const Utf8Text&) override { ++warnings; }
  bool drawingOnScreen() const override { return onScreen; }
  // What the tick tests do not look at.
  void makeProgramFolderCurrent() override {}
  void applySavedWindowState() override {}
  MenuTicks menuTicks() const override { return {}; }
  void scrollToTop() override {}
  void showAspectFilterLabel(const Utf8Text&) override {}
  void hideReturnSwitch() override {}
  void mirrorViewSwitches() override {}
  void keepPageWindowsOutOfTheWay() override {}
};

class DispatcherTick : public ::testing::Test {
 protected:
  DispatcherTick()
      : chart(effects), wheel(effects), tables(effects, state), documents(effects), windows(effects) {
    services.chart = &chart;
    services.wheel = &wheel;
    services.tables = &tables;
    services.documents = &documents;
    services.windows = &windows;
    services.clock = &clock;
    state.flags.startupOnce.firstTickDone = true;  // the live chart is open
  }
  // One tick, returning what it made the chart subsystems do.
  TickEffects tick() {
    effects = TickEffects{};
    dispatcher.tick();
    return effects;
  }
  // Nothing asked of any chart subsystem.
  static bool nothingDone(const TickEffects& e) {
    return e.liveOpened == 0 && e.opened.empty() && e.retimed == 0 && e.computations() == 0 &&
           e.clockRefreshes == 0 && e.wheels() == 0 && !e.pauseMark && e.built.empty() &&
           e.aspectTableCopies == 0 && e.dynamicsPictures == 0;
  }
  // Only the live clock refreshed.
  static bool onlyClock(TickEffects e) {
    if (e.clockRefreshes != 1) return false;
    e.clockRefreshes = 0;
    return nothingDone(e);
  }

  StateScope<ChartData> currentChartScope;  // what SharedCurrentChart() answers during the test
  TickEffects effects;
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
    // What the tick did: live chart retimed, chart computed, combined chart computed,
    // single and double wheels drawn, clock refreshed, dynamics pictures, aspect-table copies.
    int retimed, computed, combined, single, twoWheels, clock, pictures, tableCopies;
  };
  const Case cases[] = {
      {"XR", 0, 1, RedrawRequest::Requested, 0, 1, 0, 1, 0, 0, 0, 0},
      {"XA", 0, 1, RedrawRequest::Requested, 1, 1, 0, 1, 0, 1, 0, 0},
      {"XS", 0, 2, RedrawRequest::Requested, 0, 1, 0, 0, 1, 0, 0, 0},
      {"XU", 0, 1, RedrawRequest::Requested, 0, 1, 0, 1, 0, 0, 0, 0},
      {"XV", 1, 2, RedrawRequest::Requested, 0, 0, 1, 0, 1, 0, 0, 0},
      {"XR", 0, 1, RedrawRequest::WithTimeStep, 0, 1, 0, 1, 0, 0, 1, 1},
      {"XR", 0, 1, RedrawRequest::Served, 0, 0, 0, 0, 0, 0, 0, 0},
      {"XR", 0, 1, RedrawRequest::Idle, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(static_cast<int>(c.request)));
    state.chart.kind = KindOfModeText(c.mode);
    state.chart.twoChartFlag = c.twoChartFlag;
    state.chart.twoChartView = c.twoChartView;
    state.requests.redrawRequest = c.request;
    const TickEffects e = tick();
    EXPECT_EQ(e.retimed, c.retimed);
    EXPECT_EQ(e.computed, c.computed);
    EXPECT_EQ(e.combinedComputed, c.combined);
    EXPECT_EQ(e.singleWheels, c.single);
    EXPECT_EQ(e.doubleWheels, c.twoWheels);
    EXPECT_EQ(e.clockRefreshes, c.clock);
    EXPECT_EQ(e.dynamicsPictures, c.pictures);
    EXPECT_EQ(e.aspectTableCopies, c.tableCopies);
    EXPECT_TRUE(e.opened.empty());
    EXPECT_TRUE(e.built.empty());
    if (e.wheels() > 0) {
      EXPECT_EQ(e.computationsWhenDrawn, 1) << "drawn after the computation";
    }
    if (c.tableCopies > 0) {
      EXPECT_FALSE(e.aspectTableTitled);
      EXPECT_TRUE(e.aspectTableAfterDrawing);
    }
    EXPECT_EQ(state.requests.redrawRequest,
              c.request == RedrawRequest::Idle ? RedrawRequest::Idle : RedrawRequest::Served);
    const TickEffects again = tick();
    const bool live = std::string(c.mode) == "XA";
    EXPECT_TRUE(live ? onlyClock(again) : nothingDone(again)) << "served once";
  }
}

TEST_F(DispatcherTick, VisibleAspectTableTakesTheRowsAndTitleAfterARedraw) {
  state.chart.kind = ChartKind::Natal;
  windows.aspectTable = true;
  state.requests.redrawRequest = RedrawRequest::Requested;
  const TickEffects e = tick();
  EXPECT_EQ(e.computed, 1);
  EXPECT_EQ(e.singleWheels, 1);
  EXPECT_EQ(e.aspectTableCopies, 1);
  EXPECT_TRUE(e.aspectTableTitled);
  EXPECT_TRUE(e.aspectTableAfterDrawing);
}

TEST_F(DispatcherTick, TablesAndDocumentsAreServedInTheirOrderAndOnce) {
  state.chart.kind = ChartKind::Natal;
  TableRequestFlags& t = state.requests.tableRequests;
  t.fixedStars = t.arabicParts = t.midpointsByDeclination = t.midpointsByLongitude = 1;
  t.asteroids = 1;
  t.asteroids = 1;  // asked twice before the tick: built once
  InterpretationRequests& r = state.requests.interpretationRequests;
  r.lostObjectDocument = r.relocationDocument = r.radixDocument = 1;
  state.requests.redrawRequest = RedrawRequest::Requested;
  const TickEffects e = tick();
  // The order of the tables and documents is the dispatcher's fixed order of serving them.
  EXPECT_EQ(e.built, (std::vector<std::string>{"asteroids", "midLon", "midDecl", "parts", "stars",
                                               "radixDoc", "relocationDoc", "lostDoc"}));
  EXPECT_FALSE(e.asteroidFlagUpWhileBuilding);
  EXPECT_EQ(t.asteroids, 0);
  EXPECT_EQ(t.midpointsByLongitude, 0);
  EXPECT_EQ(t.midpointsByDeclination, 0);
  EXPECT_EQ(t.arabicParts, 0);
  EXPECT_EQ(t.fixedStars, 0);
  EXPECT_EQ(r.radixDocument, 0);
  EXPECT_EQ(r.relocationDocument, 0);
  EXPECT_EQ(r.lostObjectDocument, 0);
  EXPECT_EQ(e.computed, 1);
  EXPECT_EQ(e.singleWheels, 1);
  EXPECT_TRUE(nothingDone(tick()));
}

TEST_F(DispatcherTick, FirstTickOpensTheLiveChart) {
  state.flags.startupOnce.firstTickDone = false;
  state.chart.kind = ChartKind::Natal;
  state.chart.secondChartKind = SecondChartKind::Transits;
  state.requests.redrawRequest = RedrawRequest::Requested;
  const TickEffects e = tick();
  EXPECT_EQ(e.liveOpened, 1);
  EXPECT_EQ(e.clockRefreshes, 1);
  EXPECT_EQ(e.computations(), 0);  // the redraw request of the chart before is dropped
  EXPECT_EQ(e.wheels(), 0);
  EXPECT_TRUE(e.opened.empty());
  EXPECT_EQ(state.chart.kind, ChartKind::Live);
  EXPECT_EQ(state.chart.secondChartKind, SecondChartKind::None);
  EXPECT_EQ(state.requests.redrawRequest, RedrawRequest::Idle);
  EXPECT_TRUE(state.flags.startupOnce.firstTickDone);
}

TEST_F(DispatcherTick, FirstTickOpensTheChartANewInstanceWasStartedFor) {
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  ProgramFolder::setRoot(root);
  ASSERT_TRUE(WriteLines(root / "OPEN", {"0012"}));
  state.flags.startupOnce.firstTickDone = false;
  const TickEffects first = tick();
  EXPECT_EQ(first.liveOpened, 1);
  EXPECT_EQ(first.opened, std::vector<std::string>{"0012"});
  EXPECT_EQ(first.clockRefreshes, 1);
  EXPECT_EQ(ReadLines(root / "OPEN"), Lines{"0"});

  ASSERT_TRUE(WriteLines(root / "OPEN", {"0013"}));  // later ticks leave it for the new one
  EXPECT_TRUE(onlyClock(tick()));
  EXPECT_EQ(ReadLines(root / "OPEN"), Lines{"0013"});

  state.flags.startupOnce.firstTickDone = false;
  ASSERT_TRUE(WriteLines(root / "OPEN", {"12"}));  // not an archive id: only the live chart
  const TickEffects malformed = tick();
  EXPECT_EQ(malformed.liveOpened, 1);
  EXPECT_TRUE(malformed.opened.empty());
  EXPECT_EQ(malformed.clockRefreshes, 1);
}

TEST_F(DispatcherTick, ResolutionWarningAtMostOnce) {
  host.dpi = 120;
  tick();
  tick();
  EXPECT_EQ(host.warnings, 1);
  EXPECT_NE(ResolutionWarningText(1), ResolutionWarningText(0));
}

TEST_F(DispatcherTick, ArchiveWriteFlagFollowsTheTimeDynamicsWindow) {
  state.chart.kind = ChartKind::Natal;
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
  state.chart.kind = ChartKind::Live;
  EXPECT_TRUE(onlyClock(tick()));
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
      {"natal chart", [](ModeState& s, FakeHost&) { s.chart.kind = ChartKind::Natal; }},
  };
  for (const Case& c : stopped) {
    ModeState fresh;
    fresh.flags.startupOnce = state.flags.startupOnce;
    state = fresh;
    host.onScreen = true;
    c.change(state, host);
    EXPECT_TRUE(nothingDone(tick())) << c.what;
  }
}

TEST_F(DispatcherTick, PauseStopsTheClockAndAnotherChartRestartsIt) {
  SharedCurrentChart().offsetSeconds = 3 * 3600;
  clock.moment = {1, 3, 2024, 0, 30, 15};
  state.chart.kind = ChartKind::Live;
  effects = TickEffects{};
  dispatcher.togglePause();
  EXPECT_EQ(effects.pauseMark, std::optional<bool>(true));
  effects.pauseMark.reset();
  EXPECT_TRUE(nothingDone(effects));
  EXPECT_TRUE(state.panel.clockPaused);
  EXPECT_EQ(state.panel.infoPanelLines[1], "01.03.2024 ");
  EXPECT_EQ(state.panel.infoPanelLines[2], "00:30:15");
  EXPECT_EQ(state.panel.infoPanelLines[3], "29.02.2024 ");  // one day earlier in universal time
  EXPECT_EQ(state.panel.infoPanelLines[4], "21:30:15");
  EXPECT_EQ(state.panel.infoPanelLines[0], Ru("Пятница"));
  EXPECT_EQ(SharedCurrentChart().moment.day, 29);
  EXPECT_EQ(SharedCurrentChart().moment.hour, 21);
  EXPECT_TRUE(nothingDone(tick()));
  EXPECT_EQ(host.lastRules[MenuItemId::Pause].caption.value().view(), "Таймер");

  state.chart.kind = ChartKind::Natal;  // another chart: the caption goes back to "Пауза"
  tick();
  EXPECT_FALSE(state.panel.clockPaused);
  EXPECT_EQ(host.lastRules[MenuItemId::Pause].caption.value().view(), "Пауза");
  state.chart.kind = ChartKind::Live;
  EXPECT_TRUE(onlyClock(tick()));
}

TEST(PausedClock, OffsetNotGivenCountsAsNone) {
  const PausedClock p = PausedClockAt({15, 6, 2000, 12, 0, 0}, kOffsetNotGiven);
  EXPECT_EQ(p.universal.hour, 12);
  EXPECT_EQ(p.universal.minute, 0);
  const PausedClock west = PausedClockAt({31, 12, 1999, 22, 15, 0}, -(5 * 3600 + 30 * 60));
  EXPECT_EQ(west.infoPanelLines[3], "01.01.2000 ");
  EXPECT_EQ(west.infoPanelLines[4], "03:45:00");
}

}  // namespace
}  // namespace vm
