// The month forecast asks the owner's place through the main window's place chooser: the
// chooser shows the month's question at the birth place, its answer goes on with the run
// and the saved month carries the place; a chooser closed without a place ends the run.
#include "app/chartdatawindowset.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/monthforecastwindowset.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/placechoice.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/placechooserwindow.h"
#include "ui/runprogresswindow.h"
#include "core/cp1251.h"
#include "core/housesystems.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/month/savedmonthlist.h"
#include "forecast/month/ui/monthforecastrunner.h"
#include "forecast/month/ui/monthforecastwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/support/wait.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Runs the month forecast on files written to a temporary program folder. SetUp writes one archive
// chart and makes it the long-term owner; answerChooser then plays the user and records what the
// chooser showed in captions and startLines, which the tests read afterwards.
class MonthPlaceChooserTest : public ::testing::Test {
 protected:
  // The application must exist before any widget, and the folder must be prepared before files are
  // written under ProgramFolder. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    testsupport::SharedTestApplication();
    ASSERT_TRUE(dir.isValid());
    testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
    const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
    fs::create_directories(ProgramFolder::root() / "TR");
    fs::copy_file(shipped / "TR" / "RU-Novosibirsk.tr", ProgramFolder::root() / "TR" / "RU-Novosibirsk.tr");
    // Both places name RU-Novosibirsk, the one TR file copied above, so choosing Томск needs no
    // further file.
    ASSERT_TRUE(WriteLines(AtlasPath(),
                           {FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 55}),
                            FormatAtlasLine(Ru("Томск"), "RU-Novosibirsk", {56, 30, 84, 58})}));
    ChartData c;
    c.name = Ru("Петров Сергей");
    c.moment = {12, 3, 1975, 2, 40, 0};
    // The same coordinates and place name as the first atlas line, which the tests expect the
    // chooser to start on.
    c.coordinates.latDeg = 55, c.coordinates.latMin = 2, c.coordinates.lonDeg = 82, c.coordinates.lonMin = 55;
    c.place = Ru("Новосибирск");
    c.archiveId = "0123";
    c.recordKind = RecordKind::Man;
    ASSERT_TRUE(WriteLines(ArchivePath(), {FormatArchiveLine(c)}));
    const std::string placidus = HouseSystemText(HouseSystem::Placidus);
    ASSERT_TRUE(WriteLines(ProgramFolder::path("HOUSES"), {placidus, placidus, placidus, placidus}));
    // openFromLongTerm gets only a month and a year; the owner comes from this state. The id must
    // match the archive line's, and the tests look for saved months under the same name and id.
    state.longTerm->chartId = "0123";
    state.longTerm->chartName = Ru("Петров Сергей");
  }

  // Answers the chooser each time it shows, `answers` times (other boxes are closed): Томск
  // with the lunar days at the birth place, or closed unanswered.
  void answerChooser(PlaceChooserWindow& chooser, bool answer, int answers = 1) {
    // A timer still fires inside a modal window's own event loop, where the test's code is held
    // up. As a child of the chooser it goes when the chooser does, so the captured reference does
    // not outlive it.
    auto* timer = new QTimer(&chooser);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [this, &chooser, answer, answers, timer]() mutable {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (modal != &chooser) {
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        return;
      }
      captions << chooser.windowTitle();
      // Read before the answer below replaces the line, so this is the place the chooser itself
      // started with.
      startLines.push_back(chooser.atlasPanel()->currentLine());
      if (!answer) {
        chooser.reject();
      } else {
        chooser.atlasPanel()->setCurrentLine(FormatAtlasLine(Ru("Томск"), "RU-Novosibirsk", {56, 30, 84, 58}));
        chooser.setLunarChoice(kLunarBirthPlace);
        chooser.apply();
      }
      // The lambda counts down its own copy: with 2 answers the first leaves 1 and the timer runs
      // on, the second leaves 0 and stops it. From then on other boxes are no longer closed
      // either.
      if (--answers > 0) return;
      timer->stop();
      // Deletion is deferred because this code runs inside the timer's own signal.
      timer->deleteLater();
    });
    timer->start();
  }

  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  QStringList captions;
  std::vector<std::string> startLines;
};

// May 2026 asks once; March 2026 holds the birthday (12 March) and asks again for the return
// inside the month.
TEST_F(MonthPlaceChooserTest, TheChooserAsksAtTheBirthPlaceAndTheRunGoesOn) {
  struct Case {
    int month;
    int questions;
  };
  for (const Case& c : {Case{5, 1}, Case{3, 2}}) {
    SCOPED_TRACE(c.month);
    // Both cases run in one fixture, so the first month's records would otherwise count for the
    // second.
    captions.clear();
    startLines.clear();
    MainWindow window;
    MonthForecastWindowSet& month = MonthForecastWindowSet::of(window);
    PlaceChooserWindow& chooser = window.chartDataWindowSet().placeChooser();
    // Set going before the run starts, so that a chooser cannot come up with nobody to answer it.
    answerChooser(chooser, true, c.questions);
    ASSERT_TRUE(month.openFromLongTerm(c.month, 2026));
    // The menu "Прогноз" of the month window waits for the run.
    EXPECT_FALSE(month.window().forecastMenuEnabled());
    // A run that is not running may also be one that has not asked yet, hence the second
    // condition.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !month.runner().running() && !captions.isEmpty(); }, 60000));
    EXPECT_TRUE(month.window().forecastMenuEnabled());
    EXPECT_TRUE(month.window().isVisible());
    // The list holds the same title once for each question: once for May, twice for March.
    EXPECT_EQ(captions, QStringList(c.questions, QStringLiteral("Петров Сергей - Прогноз на месяц")));
    ASSERT_EQ(startLines.size(), static_cast<size_t>(c.questions));
    // The birth place's line of the atlas.
    for (const std::string& line : startLines) EXPECT_EQ(line.substr(0, 22), Ru("Новосибирск           "));
    const fs::path saved = SavedMonthPath(ProgramFolder::path(SavedMonthFolder(Ru("Петров Сергей"), "0123")),
                                          SavedMonthFileName(c.month, 2026));
    const auto m = ReadSavedMonth(saved);
    ASSERT_TRUE(m);
    // The two places differ on purpose: the solar side must carry the chosen Томск, 56°30' and
    // 84°58', while the lunar side keeps the birth place because of kLunarBirthPlace.
    EXPECT_NE(m->solarCoordinates.find(Ru("56°30'с - 84°58'в")), std::string::npos) << m->solarCoordinates;
    EXPECT_NE(m->lunarCoordinates.find(Ru("Новосибирск")), std::string::npos) << m->lunarCoordinates;
  }
}

TEST_F(MonthPlaceChooserTest, AChooserClosedWithoutAPlaceEndsTheRun) {
  MainWindow window;
  MonthForecastWindowSet& month = MonthForecastWindowSet::of(window);
  PlaceChooserWindow& chooser = window.chartDataWindowSet().placeChooser();
  answerChooser(chooser, false);
  ASSERT_TRUE(month.openFromLongTerm(5, 2026));
  // Waits for the question first; otherwise a run that had not yet begun could pass for one that
  // has ended.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !captions.isEmpty(); }, 60000));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !month.runner().running(); }, 5000));
  // Ending early must clean up like a full run: progress window gone, both menus usable again, and
  // no month saved.
  EXPECT_FALSE(month.runner().progressWindow().isVisible());
  EXPECT_TRUE(window.action(MenuItemId::MonthForecast)->isEnabled());
  EXPECT_TRUE(month.window().forecastMenuEnabled());
  EXPECT_TRUE(ListSavedMonths(ProgramFolder::path(SavedMonthFolder(Ru("Петров Сергей"), "0123"))).empty());
}

}  // namespace
}  // namespace vm
