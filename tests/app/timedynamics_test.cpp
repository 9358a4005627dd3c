#include "app/appservices.h"
#include "app/chartviewswitches.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "forecast/longterm/movingchart.h"
#include "chart/ui/solarreturnwindow.h"
#include "forecast/longterm/ui/timedynamicswindow.h"
#include "app/toolwindowset.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/placechooserwindow.h"
#include "app/chartdatawindowset.h"
#include "chartdata/currentchart.h"
#include "ui/messages.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/timebase.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QTimeZone>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/support/wait.h"

namespace vm {
namespace {

class RecordedMessages : public MessagePresenter {
 public:
  void inform(QWidget*, const QString& text) override { texts << text; }
  QStringList texts;
};

ChartData natalChart() {
  ChartData c;
  c.name = Ru("Анна");
  c.moment.day = 15, c.moment.month = 3, c.moment.year = 1985, c.moment.hour = 7, c.moment.minute = 20;
  c.coordinates.latDeg = 55, c.coordinates.latMin = 45, c.coordinates.lonDeg = 37, c.coordinates.lonMin = 37;
  c.place = Ru("Москва");
  c.archiveId = "0001";
  c.recordKind = RecordKind::Woman;
  c.offsetSeconds = 10800;
  return c;
}

std::string archiveBytes() {
  std::ifstream in(ArchivePath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double sunAt(const CivilDateTime& m) { return EphemerisLongitude(body::Sun, JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, 0)); }

// The shipped settings in a fresh program folder, one natal chart in the archive, the
// start-up steps of the first tick done.
class TimeDynamics : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SharedTestApplication();
    ASSERT_TRUE(dir_.isValid());
    testsupport::PrepareShippedFolderPastStartup(dir_, *state_.mode);
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(natalChart())}));
    SetMessagePresenter(&messages_);
    window_ = std::make_unique<MainWindow>();
    SharedAppServices().chart->openArchiveChart("0001");
    window_->dispatcher().tick();
  }
  void TearDown() override {
    window_.reset();
    SetMessagePresenter(nullptr);
  }
  TimeDynamicsWindow& td() { return window_->tools().timeDynamics(); }
  // An election chart entered without saving (14.02.2026 09:00), drawn.
  void showUnsavedElection() {
    ChartData& c = SharedCurrentChart();
    c = natalChart();
    c.name = Ru("Без названия");
    c.archiveId = "0000";
    c.recordKind = RecordKind::Election;
    c.moment.day = 14, c.moment.month = 2, c.moment.year = 2026, c.moment.hour = 9, c.moment.minute = 0, c.moment.second = 0;
    SharedAppServices().chart->showRadixChart();
    window_->dispatcher().tick();
  }
  // One step as the buttons and the animation run it: the dispatcher draws, then the
  // window takes the picture back.
  bool stepAndDraw(int sign) {
    const bool inRange = td().step(sign);
    window_->dispatcher().tick();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !td().stepBusy(); }, 10000));
    return inRange;
  }

  testsupport::ProgramStateScopes state_;
  QTemporaryDir dir_;
  RecordedMessages messages_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(TimeDynamics, TransitSunStepsThroughAYearAroundTheFixedNatalChart) {
  const ChartData natal = SharedCurrentChart();
  td().startMovingChart(MovingChartMode::Transits);
  EXPECT_TRUE(td().isVisible());
  EXPECT_EQ(td().windowTitle(), QStringLiteral("Транзиты"));
  EXPECT_EQ(td().actionButton()->text(), QStringLiteral("Ввести время"));
  EXPECT_EQ(SharedModeState().chart.secondChartKind, SecondChartKind::Transits);
  EXPECT_EQ(SharedModeState().chart.movingPointCode, 1);
  EXPECT_EQ(td().timeStep(), (TimeStep{0, 1, 0, 0}));
  window_->dispatcher().tick();

  SharedMovingChartState().moment = {1, 1, 2026, 12, 0, 0};
  td().setTimeStep({0, 30, 0, 0});
  double before = sunAt(SharedMovingChartState().moment);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(stepAndDraw(+1));
    const CivilDateTime& m = SharedMovingChartState().moment;
    const double now = SharedChartStore().positions.movingPointLongitude;
    EXPECT_NEAR(now, sunAt(m), 1e-6) << m.day << "." << m.month;
    const double moved = Norm360(now - before);
    EXPECT_GT(moved, 28.0);  // about a sign a month, never backwards
    EXPECT_LT(moved, 31.0);
    before = now;
    // The chart's own moment never moves with a moving chart.
    EXPECT_EQ(SharedCurrentChart().moment.year, natal.moment.year);
    EXPECT_EQ(SharedCurrentChart().moment.hour, natal.moment.hour);
  }
  EXPECT_EQ(SharedMovingChartState().moment, (CivilDateTime{27, 12, 2026, 12, 0, 0}));

  // Another point in the open window keeps the moment; the Moon steps by the hour.
  td().setSelectorItem(PointSelector::TransitPlanet, 1);
  EXPECT_EQ(SharedMovingChartState().moment, (CivilDateTime{27, 12, 2026, 12, 0, 0}));
  EXPECT_EQ(SharedModeState().chart.movingPointCode, 2);
  EXPECT_EQ(td().timeStep(), (TimeStep{0, 0, 1, 0}));

  td().closeDynamics();
  EXPECT_FALSE(td().isVisible());
  EXPECT_EQ(SharedModeState().chart.secondChartKind, SecondChartKind::None);
  EXPECT_TRUE(messages_.texts.isEmpty());
}

// The step box stays compact whatever moving chart the Forecast menu opens: each of «Годы
// Сутки Часы Мин.» sits right over its spin box, and the box is no taller for the transits
// than for the progressions, though their window is taller and shows no analysis.
TEST_F(TimeDynamics, TheStepLabelsSitOverTheirSpinBoxesInEveryMovingChart) {
  window_->show();
  const MenuItemId commands[] = {MenuItemId::Transits, MenuItemId::Progressions, MenuItemId::DirectionsOneDegree};
  std::map<MenuItemId, int> boxHeight;
  for (MenuItemId command : commands) {
    window_->action(command)->trigger();
    ASSERT_TRUE(td().isVisible());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return td().height() > 300; }, 3000));
    QApplication::processEvents();
    QGroupBox* stepBox = nullptr;
    for (QGroupBox* b : td().findChildren<QGroupBox*>())
      if (b->title() == QStringLiteral("Шаг")) stepBox = b;
    ASSERT_TRUE(stepBox);
    const QList<QLabel*> labels = stepBox->findChildren<QLabel*>();
    const QList<QSpinBox*> spins = stepBox->findChildren<QSpinBox*>();
    ASSERT_EQ(labels.size(), 4);
    ASSERT_EQ(spins.size(), 4);
    for (int i = 0; i < 4; ++i) {
      const QRect label = labels[i]->geometry(), spin = spins[i]->geometry();
      // The label's text, vertically centred in its row, and the top of its spin box.
      const int textBottom = label.center().y() + labels[i]->fontMetrics().height() / 2;
      EXPECT_GE(spin.top(), label.bottom()) << labels[i]->text().toStdString();
      EXPECT_LT(spin.top() - textBottom, 10)
          << td().windowTitle().toStdString() << ": " << labels[i]->text().toStdString() << " ends at "
          << textBottom << ", its spin box begins at " << spin.top();
    }
    boxHeight[command] = stepBox->height();
    td().closeDynamics();
  }
  EXPECT_LE(boxHeight[MenuItemId::Transits], boxHeight[MenuItemId::Progressions]);
  EXPECT_LE(boxHeight[MenuItemId::Transits], boxHeight[MenuItemId::DirectionsOneDegree]);
}

// The main window's caption of a moving chart names the moment the chart is opened for,
// right after the command and after each step ">>", before the dispatcher has computed it,
// for every moving-chart kind.
TEST_F(TimeDynamics, TheCaptionOfEveryMovingChartNamesTheMomentShown) {
  struct Case {
    MenuItemId command;
    const char* kind;  // the caption's words before the moment
    bool clock;        // the caption gives the time of day
  };
  const Case cases[] = {
      {MenuItemId::Transits, " - транзит Солнца на ", true},
      {MenuItemId::Progressions, " - прогрессия Солнца на ", false},
      {MenuItemId::DirectionsOneDegree, " - дирекция 1° = 1 год - Солнца на ", true},
      {MenuItemId::SolarArcDirections, " - дирекция солнечной дуги Солнца на ", true},
      {MenuItemId::Profections, " - префекция Солнца на ", true},
  };
  auto expected = [](const char* kind, bool clock) {
    const CivilDateTime& m = SharedMovingChartState().moment;
    QString text = QStringLiteral("Анна") + QString::fromUtf8(kind) +
                   QString::asprintf("%02d.%02d.%d", m.day, m.month, m.year);
    if (clock) text += QString::asprintf("  %02d:%02d GMT", m.hour, m.minute);
    return text;
  };
  QPushButton* forward = nullptr;
  for (QPushButton* b : td().findChildren<QPushButton*>())
    if (b->toolTip() == QStringLiteral(" Шаг вперед ")) forward = b;
  ASSERT_TRUE(forward);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    window_->action(c.command)->trigger();
    ASSERT_TRUE(td().isVisible());
    EXPECT_EQ(window_->windowTitle(), expected(c.kind, c.clock));
    window_->dispatcher().tick();
    for (int i = 0; i < 2; ++i) {
      forward->click();
      EXPECT_EQ(window_->windowTitle(), expected(c.kind, c.clock)) << "after step " << i + 1;
      window_->dispatcher().tick();
      ASSERT_TRUE(testsupport::WaitUntil([&] { return !td().stepBusy(); }, 10000));
    }
    td().closeDynamics();
    window_->dispatcher().tick();
  }
}

TEST_F(TimeDynamics, AStepBeyondTheYear3000EndsTheMovingChartAndSaysSo) {
  td().startMovingChart(MovingChartMode::Profections);
  window_->dispatcher().tick();
  SharedMovingChartState().moment = {31, 12, 3000, 23, 58, 0};
  td().setTimeStep({0, 0, 0, 4});
  EXPECT_FALSE(stepAndDraw(+1));
  EXPECT_FALSE(td().isVisible());
  EXPECT_EQ(SharedModeState().chart.secondChartKind, SecondChartKind::None);
  EXPECT_EQ(SharedMovingChartState().moment.year, 3000);  // never a moment outside the range
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_TRUE(messages_.texts[0].contains(QStringLiteral("на период с 1 по 3000 гг. нашей эры.")));
  EXPECT_EQ(SharedCurrentChart().moment.year, 1985);
}

// The plain dynamics moves the chart as a radix: the view switches of what was shown before
// go, through the main window's own switches.
TEST_F(TimeDynamics, PlainDynamicsHidesTheViewSwitches) {
  ChartViewSwitches& switches = window_->viewSwitches();
  switches.showReturnSwitch(Ru("соляр"));
  switches.showCombinationSwitch();
  ASSERT_TRUE(switches.returnSwitchShown());
  ASSERT_TRUE(switches.combinationSwitchShown());
  td().openPlain();
  EXPECT_FALSE(switches.returnSwitchShown());
  EXPECT_FALSE(switches.combinationSwitchShown());
  td().closeDynamics();
}

TEST_F(TimeDynamics, PlainStepsAreDroppedOnClosingUnlessSaved) {
  td().openPlain();
  EXPECT_EQ(td().windowTitle(), QStringLiteral("Динамика времени"));
  EXPECT_EQ(td().actionButton()->text(), QStringLiteral("Сохранить"));
  window_->dispatcher().tick();
  EXPECT_FALSE(SharedModeState().flags.archiveWriteFlag);  // the main menus are off meanwhile
  td().setTimeStep({1, 0, 0, 0});
  ASSERT_TRUE(stepAndDraw(+1));
  EXPECT_EQ(SharedCurrentChart().moment.year, 1986);
  td().restoreStart();
  EXPECT_EQ(SharedCurrentChart().moment.year, 1985);
  ASSERT_TRUE(stepAndDraw(-1));
  td().closeDynamics();  // unsaved: the chart is read again from the archive
  EXPECT_EQ(SharedCurrentChart().moment.year, 1985);

  td().openPlain();
  ASSERT_TRUE(stepAndDraw(+1));
  td().saveMovedChart();
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_EQ(messages_.texts[0], QStringLiteral(" Новые данные введены в архив программы.  "));
  td().closeDynamics();
  EXPECT_EQ(SharedCurrentChart().moment.year, 1986);
  EXPECT_EQ(ParseArchiveLine(ReadArchive()->front()).moment.year, 1986);
}

// A chart moved from March into July stays at its place: its local time is Moscow's summer
// time then (from the system's time-zone database), back to winter time with the start
// restored, and a save writes the summer offset with the summer moment.
TEST_F(TimeDynamics, AChartMovedInTimeShowsThePlacesTimeAtItsNewMoment) {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
  fs::copy_file(shipped / "cities.dat", AtlasPath());
  fs::copy(shipped / "TR", ProgramFolder::root() / "TR");
  auto moscow = [](const CivilDateTime& u) {
    const QDateTime at(QDate(u.year, u.month, u.day), QTime(u.hour, u.minute, u.second), Qt::UTC);
    return QTimeZone("Europe/Moscow").offsetFromUtc(at);
  };
  td().openPlain();
  td().setTimeStep({0, 120, 0, 0});
  ASSERT_TRUE(stepAndDraw(+1));
  const CivilDateTime moved = SharedCurrentChart().moment;
  ASSERT_EQ(moved.month, 7);
  ASSERT_EQ(moscow(moved), 4 * 3600);
  EXPECT_EQ(SharedCurrentChart().offsetSeconds, moscow(moved));
  CivilDateTime local = moved;
  local.second += moscow(moved);
  NormalizeDateTime(local.day, local.month, local.year, local.hour, local.minute, local.second);
  EXPECT_EQ(SharedChartResults().localChartTime, local);

  td().restoreStart();
  EXPECT_EQ(SharedCurrentChart().offsetSeconds, 10800);
  ASSERT_TRUE(stepAndDraw(+1));
  td().saveMovedChart();
  const ChartData saved = ParseArchiveLine(ReadArchive()->front());
  EXPECT_EQ(saved.moment, moved);
  EXPECT_EQ(saved.offsetSeconds, 4 * 3600);
  td().closeDynamics();
}

TEST_F(TimeDynamics, UnsavedElectionIsSavedUnderTheAnalysisNameKeepingTheOtherLines) {
  const std::string before = archiveBytes();
  showUnsavedElection();
  ASSERT_EQ(SharedModeState().chart.kind, ChartKind::Election);

  td().openElectionAnalysis(1);
  EXPECT_EQ(td().windowTitle(), QStringLiteral("Брак"));
  EXPECT_EQ(td().timeStep(), (TimeStep{0, 0, 0, 4}));
  ASSERT_TRUE(stepAndDraw(+1));
  td().saveMovedChart();
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_EQ(messages_.texts[0], QStringLiteral(" Данные введены в архив программы.  "));

  const Lines archive = *ReadArchive();
  ASSERT_EQ(archive.size(), 2u);
  const ChartData saved = ParseArchiveLine(archive[0]);
  EXPECT_EQ(saved.name, Ru("Брак"));
  EXPECT_EQ(saved.archiveId, "0002");
  EXPECT_EQ(saved.recordKind, RecordKind::Election);
  EXPECT_EQ(saved.moment.minute, 4);
  EXPECT_EQ(SharedCurrentChart().archiveId, "0002");
  const std::string after = archiveBytes();
  EXPECT_EQ(after.substr(after.size() - before.size()), before);  // the natal line as it was
  td().closeDynamics();
  EXPECT_EQ(SharedCurrentChart().moment.minute, 4);
}

// The election analysis opens at its first line (the void Moon or the phase), however many
// rules hold below it.
TEST_F(TimeDynamics, ElectionAnalysisOpensAtItsFirstLine) {
  std::filesystem::create_directories(ProgramFolder::root() / "TEXTS");
  std::filesystem::copy_file(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "TEXTS" / "Election.txt",
                             ProgramFolder::root() / "TEXTS" / "Election.txt");
  showUnsavedElection();
  ASSERT_EQ(SharedModeState().chart.kind, ChartKind::Election);
  td().openElectionAnalysis(1);
  QTextEdit* pane = td().analysisPane();
  pane->setMinimumHeight(60);  // a pane shorter than the verdicts
  pane->setMaximumHeight(60);
  for (int sign : {+1, -1}) {
    ASSERT_TRUE(stepAndDraw(sign));
    QCoreApplication::processEvents();
    ASSERT_GT(pane->verticalScrollBar()->maximum(), 0) << "the verdicts fit the pane";
    EXPECT_EQ(pane->verticalScrollBar()->value(), 0);
    EXPECT_EQ(pane->textCursor().position(), 0);
  }
  td().closeDynamics();
}

// The main menus stay on while a moving chart is shown: a return opened meanwhile ends the
// moving chart, so no step ever runs on a return.
TEST_F(TimeDynamics, AReturnOpenedMeanwhileEndsTheMovingChart) {
  td().startMovingChart(MovingChartMode::Transits);
  window_->dispatcher().tick();
  ASSERT_TRUE(stepAndDraw(+1));
  ChartData& c = SharedCurrentChart();
  c.moment.day = 14, c.moment.month = 3, c.moment.year = 2024, c.moment.hour = 21, c.moment.minute = 3;
  SharedModeState().chart.kind = ChartKind::SolarReturn;
  SharedModeState().chart.returnKindLabel = Ru("соляр");
  SharedAppServices().chart->prepareReturnChart();
  window_->dispatcher().tick();
  EXPECT_EQ(SharedModeState().chart.displayedChartKind(), ChartKind::SolarReturn);
  EXPECT_FALSE(td().isVisible());
  EXPECT_EQ(SharedModeState().chart.secondChartKind, SecondChartKind::None);
  EXPECT_EQ(SharedCurrentChart().moment.year, 2024);  // the return is not read back as the radix
}

// Counts the wheels drawn, drawing them all the same.
struct CountingWheel : WheelRenderer {
  explicit CountingWheel(WheelRenderer& inner) : inner(inner) {}
  void drawSingleWheel() override { ++drawn, inner.drawSingleWheel(); }
  void drawDoubleWheel() override { ++drawn, inner.drawDoubleWheel(); }
  void drawPauseMark(bool paused) override { inner.drawPauseMark(paused); }
  void drawLiveClockHeader() override { inner.drawLiveClockHeader(); }
  WheelRenderer& inner;
  int drawn = 0;
};

TEST_F(TimeDynamics, ContinuousMotionWaitsForEachPictureBeforeTheNextStep) {
  td().startMovingChart(MovingChartMode::Transits);
  window_->dispatcher().tick();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !td().stepBusy(); }, 10000));
  td().setSpeed(1);
  EXPECT_EQ(td().animationInterval(), 1500);
  td().setSpeed(1500);
  EXPECT_EQ(td().animationInterval(), 1);

  CountingWheel counting(*SharedAppServices().wheel);
  WheelRenderer* original = &*SharedAppServices().wheel;
  SharedAppServices().wheel = &counting;
  SharedMovingChartState().moment = {1, 1, 2026, 12, 0, 0};
  const double start = JulianCenturiesET(1, 1, 2026, 12, 0, 0);
  td().setAnimation(2);
  // The 1 ms animation timer runs beside the 100 ms dispatcher for a while.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return counting.drawn >= 3; }, 3000));
  td().setAnimation(0);
  SharedAppServices().wheel = original;
  const CivilDateTime& m = SharedMovingChartState().moment;
  const int steps = static_cast<int>(std::lround((JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, 0) - start) * 36525));
  EXPECT_GE(steps, counting.drawn);      // every picture followed a step
  EXPECT_LE(steps, counting.drawn + 1);  // and no step ran ahead of its picture
  td().closeDynamics();
}

TEST_F(TimeDynamics, ContinuousMotionStepsAndDrawsWithoutWaitingForTheDispatcher) {
  td().startMovingChart(MovingChartMode::Transits);
  window_->dispatcher().tick();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !td().stepBusy(); }, 10000));
  // The main window's 100 ms dispatcher is held: whatever moves now moves by the
  // animation's own timer.
  QTimer* dispatcherTimer = nullptr;
  for (QTimer* t : window_->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
    if (t->interval() == 100) dispatcherTimer = t;
  ASSERT_NE(dispatcherTimer, nullptr);
  dispatcherTimer->stop();

  CountingWheel counting(*SharedAppServices().wheel);
  WheelRenderer* original = &*SharedAppServices().wheel;
  SharedAppServices().wheel = &counting;
  SharedMovingChartState().moment = {1, 1, 2026, 12, 0, 0};
  td().setSpeed(1500);
  td().setAnimation(2);
  const bool moved = testsupport::WaitUntil([&] { return counting.drawn >= 5; }, 5000);
  td().setAnimation(0);
  SharedAppServices().wheel = original;
  dispatcherTimer->start();
  EXPECT_TRUE(moved) << counting.drawn << " pictures drawn";
  // Every picture followed a step of a day.
  const CivilDateTime& m = SharedMovingChartState().moment;
  EXPECT_GE(JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, 0) * 36525,
            JulianCenturiesET(1, 1, 2026, 12, 0, 0) * 36525 + 5 - 1e-6);
  td().closeDynamics();
}

TEST_F(TimeDynamics, OriginalMomentOfAMovingChartIsThePresentUniversalMoment) {
  td().startMovingChart(MovingChartMode::Progressions);
  EXPECT_EQ(SharedMovingChartState().moment.hour, 12);  // progressions start at noon of today
  EXPECT_EQ(SharedMovingChartState().moment.minute, 0);
  td().setTimeStep({3, 0, 0, 0});
  ASSERT_TRUE(stepAndDraw(+1));
  td().restoreStart();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const CivilDateTime& m = SharedMovingChartState().moment;
  const QDateTime back(QDate(m.year, m.month, m.day), QTime(m.hour, m.minute), QTimeZone::utc());
  EXPECT_LT(std::abs(back.secsTo(now)), 120);
  td().closeDynamics();
}

// The solar-return year window and the relocation's way back, on the same main window.
class ReturnWindows : public TimeDynamics {
 protected:
  void TearDown() override {
    answerTimer_.stop();
    TimeDynamics::TearDown();
  }
  // The shell shows the place chooser modally: once it is up, `answer` runs on it, and it
  // is closed if it is still open then.
  void answerPlaceChooser(std::function<void(PlaceChooserWindow&)> answer) {
    PlaceChooserWindow& chooser = window_->chartDataWindowSet().placeChooser();
    answerTimer_.setInterval(10);
    QObject::disconnect(&answerTimer_, nullptr, nullptr, nullptr);
    QObject::connect(&answerTimer_, &QTimer::timeout, [this, &chooser, answer = std::move(answer)] {
      if (!chooser.isVisible()) return;
      answerTimer_.stop();
      answer(chooser);
      if (chooser.isVisible()) chooser.reject();
    });
    answerTimer_.start();
  }
  QTimer answerTimer_;
};

TEST_F(ReturnWindows, SolarReturnYearHandsTheMomentToThePlaceChooser) {
  SolarReturnYearWindow& w = window_->tools().solarReturnYear();
  struct Shown {
    QString caption;
    QStringList labels;
    CallerMode caller;
  };
  std::vector<Shown> shown;
  answerPlaceChooser([&](PlaceChooserWindow& chooser) {
    Shown s{chooser.windowTitle(), {}, SharedModeState().requests.callerMode};
    for (const QLabel* label : chooser.findChildren<QLabel*>()) s.labels << label->text();
    shown.push_back(s);
  });
  SharedCurrentChart().archiveId = "0000";  // another chart is shown; the pick's id counts

  w.prepare(QStringLiteral("Анна"), 0, "0001");
  EXPECT_FALSE(w.apply());
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_EQ(messages_.texts[0], QStringLiteral("Укажите солярный год."));
  EXPECT_EQ(SharedCurrentChart().archiveId, "0000");

  w.prepare(QStringLiteral("Анна"), 2024, "0001");
  EXPECT_EQ(w.spanText(), QStringLiteral("15.03.2024 - 15.03.2025"));
  ASSERT_TRUE(w.apply());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !shown.empty(); }, 10000));
  EXPECT_EQ(shown[0].caption, QStringLiteral("Анна - соляр 2024"));
  EXPECT_EQ(shown[0].caller, CallerMode::SolarReturn);
  EXPECT_TRUE(std::any_of(shown[0].labels.begin(), shown[0].labels.end(), [](const QString& t) {
    return t.startsWith(QStringLiteral("Укажите местоположение владельца гороскопа «Анна» на 1")) &&
           t.contains(QStringLiteral("момент соляра"));
  })) << shown[0].labels.join('|').toStdString();
  ASSERT_TRUE(KeptSolarReturn());
  EXPECT_EQ(KeptSolarReturn()->name, Ru("Анна"));
  EXPECT_EQ(KeptSolarReturn()->moment.month, 3);
  EXPECT_EQ(KeptSolarReturn()->moment.year, 2024);
  EXPECT_EQ(KeptSolarReturn()->archiveId, "0001");
  EXPECT_EQ(SharedCurrentChart().archiveId, "0000");  // a cancelled place chooser changes nothing
  EXPECT_FALSE(SharedModeState().chart.steConjunctionFlag);

  // No line carries the id: the span shows the birthday of the chart shown (7 November, the
  // day unpadded as in every span), and no other chart is taken.
  SharedCurrentChart().moment.day = 7;
  SharedCurrentChart().moment.month = 11;
  w.prepare(QString(), 2024, "0099");
  EXPECT_EQ(w.spanText(), QStringLiteral("7.11.2024 - 7.11.2025"));
  EXPECT_FALSE(w.apply());
  EXPECT_TRUE(messages_.texts.back().contains(QStringLiteral("нет в архиве")));

  // The archive missing or unreadable (a folder in its place) is said as it is.
  const std::filesystem::path archive = ArchivePath();
  const Lines lines = ReadLinesOrDefaults(archive);
  const std::pair<bool, const char*> spoilt[] = {
      {false, "Файл архива карт DataBase.dat не найден."},
      {true, "Файл архива карт DataBase.dat не удается прочитать."}};
  for (const auto& [folder, message] : spoilt) {
    std::filesystem::remove_all(archive);
    if (folder) std::filesystem::create_directory(archive);
    w.prepare(QString(), 2024, "0001");
    EXPECT_FALSE(w.apply());
    EXPECT_EQ(messages_.texts.back(), QString::fromUtf8(message));
  }
  std::filesystem::remove_all(archive);
  ASSERT_TRUE(WriteLines(archive, lines));
}

TEST_F(ReturnWindows, ThePlaceChooserMakesTheSolarReturnOfThePickedChart) {
  const std::string place = FormatAtlasLine(Ru("Казань"), "Europe-Moscow", {55, 47, 49, 7});
  ASSERT_TRUE(WriteLines(AtlasPath(), {place}));
  SolarReturnYearWindow& w = window_->tools().solarReturnYear();
  bool answered = false;
  answerPlaceChooser([&](PlaceChooserWindow& chooser) {
    chooser.atlasPanel()->setCurrentLine(place);
    chooser.apply();
    answered = true;
  });
  SharedCurrentChart().archiveId = "0000";
  w.prepare(QStringLiteral("Анна"), 2024, "0001");
  ASSERT_TRUE(w.apply());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return answered; }, 10000));
  const KeptReturn kept = *KeptSolarReturn();
  window_->dispatcher().tick();
  EXPECT_EQ(SharedModeState().chart.displayedChartKind(), ChartKind::SolarReturn);
  EXPECT_EQ(SharedCurrentChart().archiveId, "0001");
  EXPECT_EQ(SharedCurrentChart().moment.day, kept.moment.day);
  EXPECT_EQ(SharedCurrentChart().moment.minute, kept.moment.minute);
  EXPECT_EQ(SharedCurrentChart().coordinates.latDeg, 55);
  EXPECT_EQ(SharedCurrentChart().coordinates.lonDeg, 49);
}

TEST_F(ReturnWindows, BackToRadixReadsTheChartAgainAfterARelocation) {
  ChartData& c = SharedCurrentChart();
  c.place = Ru("Гиза");
  c.coordinates.latDeg = 30, c.coordinates.latMin = 0;
  SharedModeState().chart.kind = ChartKind::Relocation;
  window_->dispatcher().tick();
  QPushButton* back = window_->backToRadixButton();
  EXPECT_TRUE(back->isVisibleTo(window_.get()));
  back->click();
  EXPECT_EQ(SharedCurrentChart().coordinates.latDeg, 55);
  EXPECT_EQ(SharedCurrentChart().place, Ru("Москва"));
  EXPECT_EQ(SharedModeState().chart.kind, ChartKind::Natal);
  window_->dispatcher().tick();
  EXPECT_FALSE(back->isVisibleTo(window_.get()));
}

// The caption names the moment shown after every step, the chart moved by the plain
// dynamics too; the directions opened from the progressions start at the present, not at
// the progressed day the progressions were stepped to.
TEST_F(TimeDynamics, EveryCaptionAndStartNameTheMomentShown) {
  td().openPlain();
  window_->dispatcher().tick();
  td().setTimeStep({0, 0, 0, 12});
  ASSERT_TRUE(stepAndDraw(+1));
  // Анна, 15.03.1985 07:20 GMT, twelve minutes on.
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Анна - радикс на 15.03.1985  07:32 GMT"));
  td().closeDynamics();
  window_->dispatcher().tick();

  window_->action(MenuItemId::Progressions)->trigger();
  window_->dispatcher().tick();
  td().setTimeStep({1, 0, 0, 0});
  ASSERT_TRUE(stepAndDraw(+1));
  window_->action(MenuItemId::SolarArcDirections)->trigger();
  window_->dispatcher().tick();
  const CivilDateTime& m = SharedMovingChartState().moment;
  const QDateTime shown(QDate(m.year, m.month, m.day), QTime(m.hour, m.minute), QTimeZone::utc());
  EXPECT_LT(std::abs(shown.secsTo(QDateTime::currentDateTimeUtc())), 120) << shown.toString().toStdString();
  EXPECT_TRUE(window_->windowTitle().contains(QStringLiteral(" - дирекция солнечной дуги Солнца на ")))
      << window_->windowTitle().toStdString();
  td().closeDynamics();
}

}  // namespace
}  // namespace vm
