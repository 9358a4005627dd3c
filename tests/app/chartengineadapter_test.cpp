/*
 * Checks that the chart engine turns an archive id or the clock's moment into a chart kind,
 * computed positions, a caption and a redraw request. Each test starts with a fresh temporary
 * program folder, calls the engine and reads the outcome from the mode state, the shared chart
 * objects and the fake host. The wheel is replaced by a counter, so drawing is checked by the
 * number of calls. The clock stands still, so hours and positions can be compared with constants.
 */
#include "app/chartengineadapter.h"

#include "app/programstate.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "tests/app/appservicefakes.h"
#include "wheel/drawingstate.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

#include "tests/app/programstatescopes.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Returns the same moment at each call. The fields run day, month, year, hour, minute, second, so
// the live chart is that of 14 December 2026, 3:00:00 universal time.
class FixedClock : public Clock {
 public:
  UtcMoment t{14, 12, 2026, 3, 0, 0};  // 06:00 in Moscow
  UtcMoment universalNow() const override { return t; }
};

// How often the wheel and the live clock's header were drawn.
class CountingWheel : public testsupport::FakeWheelRenderer {
 public:
  int single = 0;     // the whole single wheel
  int twoWheels = 0;  // the whole double wheel
  int header = 0;     // the clock's header alone
  void drawSingleWheel() override { ++single; }
  void drawDoubleWheel() override { ++twoWheels; }
  void drawLiveClockHeader() override { ++header; }
};

// The shipped settings (Actual in Moscow) with one archive chart, and an engine over them.
class ChartEngineAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root folder is shared by the whole process: it is saved before it is replaced, so that
    // TearDown can put it back for the tests that follow.
    saved_ = ProgramFolder::root();
    ProgramFolder::setRoot(dir_.path().toStdString());
    const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
    // Only the files directly in the folder are copied, subfolders are skipped. That is why TR is
    // created and its one file copied separately below.
    for (const auto& e : fs::directory_iterator(shipped))
      if (e.is_regular_file()) fs::copy_file(e.path(), ProgramFolder::root() / e.path().filename());
    fs::create_directories(ProgramFolder::root() / "TR");
    fs::copy_file(shipped / "TR" / "RU-Moscow.tr", ProgramFolder::root() / "TR" / "RU-Moscow.tr");
    ChartData c;
    c.name = Ru("Проба");
    c.moment.day = 1, c.moment.month = 5, c.moment.year = 1980, c.moment.hour = 10;
    c.coordinates.latDeg = 59, c.coordinates.latMin = 56, c.coordinates.lonDeg = 30, c.coordinates.lonMin = 19;
    c.archiveId = "0042";
    c.recordKind = RecordKind::Event;
    // A failure here ends SetUp before the engine exists; the framework then skips the test body,
    // so no test touches a null engine_.
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(c)}));

    state_ = ModeState{};
    state_.chart.chartPosition = 1;
    services_.clock = &clock_;
    services_.wheel = &wheel_;
    services_.windows = &windows_;
    engine_ = std::make_unique<ChartEngineAdapter>(state_, services_, host_);
  }
  void TearDown() override { ProgramFolder::setRoot(saved_); }

  // Members are built in the order they are declared and destroyed in reverse, so this one is in
  // place before the rest and outlives them.
  testsupport::ProgramStateScopes programState_;
  QTemporaryDir dir_;
  fs::path saved_;
  ModeState state_;
  FixedClock clock_;
  CountingWheel wheel_;
  testsupport::FakeCompanionWindows windows_;
  AppServices services_;
  std::unique_ptr<ChartEngineAdapter> engine_;
  // The main window as the engine sees it: its caption and the messages shown.
  struct Host : ChartEngineHost {
    QString caption;
    std::vector<QString> messages;
    int switchesHidden = 0, returnSwitchShown = 0;
    void setCaption(const QString& t) override { caption = t; }
    void showMessage(const QString& t) override { messages.push_back(t); }
    void hideChartSwitches() override { ++switchesHidden; }
    void showReturnSwitch() override { ++returnSwitchShown; }
  } host_;
  QString& caption_ = host_.caption;
  std::vector<QString>& messages_ = host_.messages;
};

TEST_F(ChartEngineAdapterTest, ArchiveChartSetsTheModeHousesCaptionAndRedraw) {
  engine_->openArchiveChart("0042");
  EXPECT_EQ(state_.chart.kind, ChartKind::Event);
  EXPECT_EQ(state_.requests.callerMode, CallerMode::OpenChart);
  EXPECT_EQ(state_.requests.redrawRequest, RedrawRequest::Requested);
  EXPECT_EQ(SharedChartStore().houseSystemInUse, HouseSystem::Placidus);
  EXPECT_EQ(caption_, QStringLiteral("Проба - гороскоп события"));
  EXPECT_EQ(engine_->aspectTableTitle(),
            Ru("Аспекты гороскопа события -- Проба -- 1.05.1980 10:00:00 GMT"));
  // The rotation is derived from the first drawn cusp: a cusp at 100 would give -180 - 100 = -280.
  EXPECT_DOUBLE_EQ(SharedDrawingState().geometry.rotation, -180 - SharedChartStore().positions.drawnCusp[1]);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(ChartEngineAdapterTest, UnknownArchiveIdShowsAMessageAndChangesNothing) {
  engine_->openArchiveChart("0042");
  // Marks the first request as served, so that a new request from the failed opening would show in
  // the check below.
  state_.requests.redrawRequest = RedrawRequest::Served;
  engine_->openArchiveChart("0099");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("0099")));
  EXPECT_EQ(SharedCurrentChart().archiveId, "0042");
  EXPECT_EQ(SharedCurrentChart().name, Ru("Проба"));
  EXPECT_EQ(state_.requests.redrawRequest, RedrawRequest::Served);
  EXPECT_FALSE(engine_->lastOpeningSucceeded());
}

TEST_F(ChartEngineAdapterTest, ShownChartDeletedFromTheArchiveIsNotOpenedAgain) {
  engine_->openArchiveChart("0042");
  ASSERT_TRUE(engine_->lastOpeningSucceeded());
  // Empties the archive while the chart stays in memory. The return to the radix then fails with
  // one message and leaves the kind and name as they were.
  ASSERT_TRUE(WriteArchive({}));
  EXPECT_FALSE(engine_->returnToRadix());
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(state_.chart.kind, ChartKind::Event);
  EXPECT_EQ(SharedCurrentChart().name, Ru("Проба"));
}

TEST_F(ChartEngineAdapterTest, LiveChartComputesAndDrawsForTheInjectedClock) {
  engine_->openLiveChart();
  EXPECT_EQ(state_.requests.redrawRequest, RedrawRequest::LiveComputed);
  EXPECT_EQ(state_.chart.kind, ChartKind::Live);
  EXPECT_EQ(SharedCurrentChart().moment.hour, 3);  // Moscow: 06:00 on the clock
  EXPECT_EQ(caption_, QStringLiteral("Velmora 8.3 - Актуальный гороскоп"));
  // The Sun moves about one degree a day, so a margin of half a degree tells this day from its
  // neighbours.
  EXPECT_NEAR(SharedChartStore().positions.longitude[body::Sun], 262.2, 0.5);  // the Sun was computed
  EXPECT_EQ(SharedChartResults().localChartTime.hour, 6);
  EXPECT_EQ(wheel_.single, 1);
  EXPECT_EQ(wheel_.twoWheels, 0);
  EXPECT_EQ(wheel_.header, 0);
}

TEST_F(ChartEngineAdapterTest, LiveClockRedrawsWholeOnceAMinuteAndTheHeaderOtherwise) {
  engine_->openLiveChart();
  enum class Drawn { Whole,
                     Header };
  // One refresh of the clock: what it drew, the whole wheel or the header alone.
  const auto tick = [&](int minute, int second) {
    // Sets the counters back to zero but keeps the object's address, which services_ already
    // holds. The drawing done by openLiveChart is thereby left out too.
    wheel_ = CountingWheel{};
    engine_->refreshLiveClock({14, 12, 2026, 3, minute, second});
    EXPECT_EQ(wheel_.single + wheel_.header, 1);
    EXPECT_EQ(wheel_.twoWheels, 0);
    return wheel_.single == 1 ? Drawn::Whole : Drawn::Header;
  };
  EXPECT_EQ(tick(0, 0), Drawn::Whole);   // universal second 0 right after the start
  EXPECT_EQ(tick(0, 0), Drawn::Header);  // the same second again
  EXPECT_EQ(tick(0, 6), Drawn::Header);  // past second 5: the next minute may redraw
  EXPECT_EQ(tick(1, 0), Drawn::Whole);
  EXPECT_EQ(tick(1, 3), Drawn::Header);
  EXPECT_TRUE(state_.panel.panelRefreshOnly);
  EXPECT_EQ(SharedCurrentChart().moment.minute, 1);
}

}  // namespace
}  // namespace vm
