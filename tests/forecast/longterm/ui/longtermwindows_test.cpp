/*
 * Checks a long-term forecast from the dialog to its saved file, and the window that lists and
 * reopens saved forecasts, against real files under the folder root_. In the first half a test
 * fills in the dialog and calls apply(), which either refuses with a message or starts a run that
 * holds the work folder's lease until finishRunNow() or a cancel ends it. The second half writes
 * saved forecasts by hand, shows them in the window, and reads back what opening or deleting did.
 * Recorders stand in for the shell, the message boxes and the receiver of opened forecasts.
 */
#include "core/cp1251.h"
#include "chartdata/archive.h"
#include "ui/runprogresswindow.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/ui/longtermcontroller.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/longterm/ui/savedforecastswindow.h"
#include "tests/forecast/longterm/longtermfixture.h"
#include "tests/support/widgettest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

// Records what the run asks of the shell: the start commands' state and the tables shown.
struct RecordingLongTermShell : LongTermForecastShell {
  // Calls are kept in order, so front() is the state set when a run starts and back() the state it
  // left behind.
  void setRunCommandsEnabled(bool e) override { enabledCalls.push_back(e); }
  void openTransitOrbs() override {}
  void openProgressionOrbs() override {}
  void showTable(const QString& caption) override { tables << caption; }
  HouseSystem polarHouseSystem() const override { return HouseSystem::NoHouses; }
  const Lines& settingsLines(const std::string& name) const override { return ReadSettingsFileMended(name); }
  void forecastStarting() override {}
  std::vector<bool> enabledCalls;
  QStringList tables;
};

// Holds a controller ready to run chart 0012 over January to March 2013. Tests that need another
// period set it again before apply().
class LongTermWindowsTest : public fixture::LongTermFolderTest {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first QWidget, so this comes ahead of the parent
    // below.
    testsupport::WidgetApplication();
    LongTermFolderTest::SetUp();
    parent = std::make_unique<QWidget>();
    controller = std::make_unique<LongTermForecastController>(parent.get(), shell, *longTermState_, optionFiles);
    controller->prepareDialog("0012", chartLine_);
    controller->dialog().setPeriod(1, 2013, 3, 2013);
  }
  void TearDown() override {
    // The controller goes first because it was given the parent as a raw pointer, and the base
    // class clears up last, once no window is left.
    controller.reset();
    parent.reset();
    LongTermFolderTest::TearDown();
  }
  // Built from the period set in SetUp, so it names the right file only in tests that leave that
  // period alone.
  fs::path savedFile() {
    return SavedForecastPath(SavedForecastFolder(Ru("Иванова Анна"), "0012"),
                             SavedForecastName(NormalisedPeriod(1, 2013, 3, 2013)));
  }
  // Looks for a fragment in the messages recorded since the list was last cleared. A test that
  // provokes a second message clears the list first, or an old one could satisfy the check.
  bool shown(const char* utf8Part) const {
    for (const QString& m : messages.shown)
      if (m.contains(QString::fromUtf8(utf8Part))) return true;
    return false;
  }

  std::unique_ptr<QWidget> parent;
  // Handed to nobody: it collects messages just by existing, so it is declared ahead of the
  // controller and outlives it.
  testsupport::RecordingMessages messages;
  RecordingLongTermShell shell;
  FolderOptionFiles optionFiles;  // HOUSES and CONT-L as the folder holds them
  // Refers into shell and must stay declared after it.
  std::vector<bool>& enabledCalls = shell.enabledCalls;
  std::unique_ptr<LongTermForecastController> controller;
};

TEST_F(LongTermWindowsTest, ApplyRunsTheChainAndSavesTheForecast) {
  controller->dialog().firstSystemBox()->setCurrentIndex(3);   // "Кампанус"
  controller->dialog().secondSystemBox()->setCurrentIndex(4);  // "Порфирий"
  controller->dialog().optionBox(6)->setChecked(true);         // "только точные транзиты"
  // apply() returns with the run still in progress, which lets the test see the lease taken before
  // finishRunNow() carries the run to its end.
  ASSERT_TRUE(controller->apply());
  EXPECT_TRUE(controller->running());
  EXPECT_TRUE(WorkFolderLease::holder());
  EXPECT_TRUE(fs::is_directory(root_ / "DOLUT"));
  controller->finishRunNow();
  EXPECT_FALSE(controller->running());
  EXPECT_FALSE(WorkFolderLease::holder());
  EXPECT_EQ(enabledCalls.front(), false);
  EXPECT_EQ(enabledCalls.back(), true);
  EXPECT_TRUE(fs::exists(savedFile()));
  ASSERT_EQ(shell.tables.size(), 1);
  // The table is shown under the period and the chart's name.
  EXPECT_TRUE(shell.tables[0].endsWith(QStringLiteral("январь 2013 - март 2013 ...   Иванова Анна")))
      << shell.tables[0].toStdString();
  // The two boxes' choices reach HOUSES as names, in the order first system, second system.
  const Lines houses = read("HOUSES");
  ASSERT_EQ(houses.size(), 4u);
  EXPECT_EQ(houses[0], Ru("Кампанус"));
  EXPECT_EQ(houses[1], Ru("Порфирий"));
  const Lines options = read("CONT-L");
  ASSERT_EQ(options.size(), 12u);
  // Line n of CONT-L belongs to option box n, counted from 0: box 6, ticked above, gives "1",
  // while box 0 was not touched and gives "0".
  EXPECT_EQ(options[6], "1");
  EXPECT_EQ(options[0], "0");
  EXPECT_EQ(longTermState_->firstHouseSystem, HouseSystem::Campanus);
  const Lines dolp = read("DOLP");
  ASSERT_FALSE(dolp.empty());
  EXPECT_NE(dolp[0].find(Ru("Кампанус")), std::string::npos);
}

TEST_F(LongTermWindowsTest, ChartMissingFromTheArchiveIsReported) {
  // Overwrites the four characters at positions 86 to 89 with another number, so the archive is
  // readable but holds no chart 0012.
  ASSERT_TRUE(WriteLines(ArchivePath(root_), {chartLine_.substr(0, 86) + "0077" + chartLine_.substr(90)}));
  EXPECT_FALSE(controller->apply());
  EXPECT_TRUE(shown("нет в архиве"));
  EXPECT_FALSE(controller->running());
  EXPECT_FALSE(fs::exists(root_ / "DOLP"));
  EXPECT_FALSE(WorkFolderLease::holder());
}

TEST_F(LongTermWindowsTest, YearsOutOfRangeClearBothBoxes) {
  for (auto [from, to] : {std::pair<const char*, const char*>{"0", "2013"}, {"2013", "0"}, {"", "2013"}}) {
    // Without this the message of the previous pair would pass the check for the next one.
    messages.shown.clear();
    controller->dialog().yearFromBox()->setEditText(from);
    controller->dialog().yearToBox()->setEditText(to);
    EXPECT_FALSE(controller->apply()) << from << " " << to;
    EXPECT_TRUE(shown("на период с 1 по 3000 гг. нашей эры."));
    // Both boxes are emptied even when just one year is wrong, as with "0" and "2013".
    EXPECT_TRUE(controller->dialog().yearFromText().isEmpty());
    EXPECT_TRUE(controller->dialog().yearToText().isEmpty());
  }
  // The refusal comes before the options are written, so neither the settings nor the result file
  // appears.
  EXPECT_FALSE(fs::exists(root_ / "CONT-L"));
  EXPECT_FALSE(fs::exists(root_ / "DOLP"));
  // The box itself keeps a typed year within 3000 and takes letters out.
  messages.shown.clear();
  controller->dialog().yearToBox()->setEditText("3001");
  // 3001 is cut to 3000 while typing, with a message worded differently from the one apply()
  // gives.
  EXPECT_EQ(controller->dialog().yearToText(), "3000");
  EXPECT_TRUE(shown("Программа выполняет расчёты на период с 1 по 3000 г. н. э."));
  controller->dialog().yearFromBox()->setEditText("20a");
  EXPECT_EQ(controller->dialog().yearFromText(), "20");
}

// A period that begins before the birth (15.06.1980) is refused in the window with the
// reason, and nothing is written or started.
TEST_F(LongTermWindowsTest, APeriodBeforeTheBirthMonthIsRefusedWithTheReason) {
  controller->dialog().setPeriod(1, 1980, 12, 1980);
  EXPECT_FALSE(controller->apply());
  EXPECT_TRUE(shown("Период прогноза начинается раньше рождения (06.1980)."));
  EXPECT_FALSE(controller->running());
  EXPECT_FALSE(WorkFolderLease::holder());
  EXPECT_FALSE(fs::exists(root_ / "CONT-L"));
  EXPECT_FALSE(fs::exists(root_ / "DOLP"));
  messages.shown.clear();
  // The birth is on 15 June, yet a period from June is accepted: the limit is the month of birth,
  // not the day.
  controller->dialog().setPeriod(6, 1980, 8, 1980);
  ASSERT_TRUE(controller->apply()) << messages.shown.join('|').toStdString();
  controller->finishRunNow();
  // Exactly one table, so the refused attempt showed none.
  ASSERT_EQ(shell.tables.size(), 1);
  EXPECT_TRUE(shell.tables[0].contains(QStringLiteral("июнь 1980 - август 1980"))) << shell.tables[0].toStdString();
}

TEST_F(LongTermWindowsTest, OneRunAtATimeInTheWorkFolder) {
  WorkFolderLease other;
  // The text given to take() names the job and comes back in the message that refuses the run.
  ASSERT_TRUE(other.take("подбор времени рождения"));
  EXPECT_FALSE(controller->apply());
  EXPECT_TRUE(shown("DOLUT занята: идёт подбор времени рождения"));
  EXPECT_FALSE(controller->running());
  other.release();
  EXPECT_TRUE(controller->apply());
  EXPECT_FALSE(controller->apply());  // a second "Применить" while the first runs
  // Ends the run still in progress, so that none is left when the fixture is taken down.
  controller->cancelRun();
}

TEST_F(LongTermWindowsTest, SettingsThatCannotBeWrittenStopTheRun) {
  // A folder in CONT-L's place: the run would read back options it was not given.
  fs::create_directories(root_ / "CONT-L");
  EXPECT_FALSE(controller->apply());
  EXPECT_TRUE(shown("Не удается записать параметры прогноза (файлы CONT-L и HOUSES)"));
  EXPECT_FALSE(controller->running());
  EXPECT_FALSE(WorkFolderLease::holder());
  EXPECT_FALSE(fs::exists(root_ / "DOLP"));
  // With the obstacle gone the same controller starts normally, so the failed attempt left nothing
  // behind that blocks a run.
  fs::remove(root_ / "CONT-L");
  EXPECT_TRUE(controller->apply());
  controller->cancelRun();
}

TEST_F(LongTermWindowsTest, CancelEndsTheRunWithoutSaving) {
  ASSERT_TRUE(controller->apply());
  // Goes through the button rather than cancelRun(), so its connection to the controller is
  // covered too.
  controller->progressWindow().cancelButton()->click();
  EXPECT_FALSE(controller->running());
  EXPECT_FALSE(controller->progressWindow().isVisible());
  EXPECT_EQ(enabledCalls.back(), true);
  EXPECT_FALSE(fs::exists(savedFile()));
  EXPECT_FALSE(WorkFolderLease::holder());
}

TEST_F(LongTermWindowsTest, FailureKeepsThePreviousSavedForecast) {
  ASSERT_TRUE(controller->apply());
  controller->finishRunNow();
  const auto before = ReadFileBytes(savedFile());
  // Makes sure there are bytes to compare, otherwise two failed reads would count as an unchanged
  // file.
  ASSERT_TRUE(before);
  // DOLP cannot be written: a folder stands in its place.
  fs::remove(root_ / "DOLP");
  fs::create_directory(root_ / "DOLP");
  messages.shown.clear();
  // The start still succeeds here, because DOLP is written during the run; the failure shows up in
  // finishRunNow().
  ASSERT_TRUE(controller->apply());
  controller->finishRunNow();
  EXPECT_FALSE(controller->running());
  EXPECT_TRUE(shown("DOLP"));
  EXPECT_TRUE(shown("сохранённые прогнозы не изменены"));
  EXPECT_EQ(ReadFileBytes(savedFile()), before);
  EXPECT_FALSE(WorkFolderLease::holder());
  EXPECT_EQ(enabledCalls.back(), true);
}

// Prepares a folder with two sound forecasts and one damaged file, already shown in the window.
class SavedForecastsWindowTest : public fixture::LongTermFolderTest {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    LongTermFolderTest::SetUp();
    folder = root_ / "LONG" / "saved";
    fs::create_directories(folder);
    // Written with the later year first, so the expected list order can't come from the order of
    // creation.
    for (auto [m, y] : {std::pair{5, 2020}, std::pair{1, 2013}}) {
      SavedForecast s;
      s.result = {"head " + std::to_string(y)};
      // \xCA is a raw CP1251 byte; the space after it ends the hex escape.
      s.before = {"- [ \xCA II", "(11.2012)"};
      s.after = {};
      s.monthFrom = m;
      s.yearFrom = y;
      s.monthTo = 12;
      s.yearTo = y + 1;
      s.firstHouseSystem = HouseSystem::Placidus;
      s.secondHouseSystem = HouseSystem::Koch;
      const LongTermPeriod p = NormalisedPeriod(m, y, 12, y + 1);
      ASSERT_TRUE(WriteLines(SavedForecastPath(folder, SavedForecastName(p)), SavedForecastLines(s)));
    }
    // The key 201501 puts this file between the forecasts of 2013 and 2020, which makes it item 1
    // in the list.
    ASSERT_TRUE(WriteLines(folder / "201501   broken", {"no sections here"}));
    window = std::make_unique<SavedLongTermForecastsWindow>(opening);
    window->showFolder("test", folder);
  }

  fs::path folder;
  testsupport::RecordingMessages messages;
  // The items opened, in order.
  struct RecordingOpening : SavedForecastOpening {
    void savedForecastOpened(const std::string& item, const SavedForecast&) override { opened.push_back(item); }
    std::vector<std::string> opened;
  } opening;
  std::vector<std::string>& opened = opening.opened;
  // Declared last and so destroyed first, while the opening object it was given still exists.
  std::unique_ptr<SavedLongTermForecastsWindow> window;
};

TEST_F(SavedForecastsWindowTest, ListsByStartWithoutTheSortKey) {
  ASSERT_EQ(window->list()->count(), 3);
  EXPECT_EQ(window->list()->item(0)->text(), QString::fromUtf8("январь 2013 - декабрь 2014"));
  EXPECT_EQ(window->list()->item(1)->text(), QString::fromUtf8("broken"));
  EXPECT_EQ(window->list()->item(2)->text(), QString::fromUtf8("май 2020 - декабрь 2021"));
}

TEST_F(SavedForecastsWindowTest, OpeningCopiesTheSectionsBack) {
  // Old contents in DOLP show that opening replaces the file rather than adding to it.
  ASSERT_TRUE(WriteLines(root_ / "DOLP", {"old"}));
  window->list()->item(2)->setSelected(true);
  window->openSelected();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(read("DOLP"), Lines{"head 2020"});
  EXPECT_EQ(read("DOLUT\\PRED"), (Lines{"- [ \xCA II", "(11.2012)"}));
  EXPECT_TRUE(read("DOLUT\\POSLE").empty());
}

TEST_F(SavedForecastsWindowTest, DamagedFileLeavesTheWorkFilesAlone) {
  ASSERT_TRUE(WriteLines(root_ / "DOLP", {"old"}));
  window->list()->item(1)->setSelected(true);
  window->openSelected();
  EXPECT_TRUE(opened.empty());
  // The file is checked before anything is copied, so the earlier result survives a damaged
  // forecast.
  EXPECT_EQ(read("DOLP"), Lines{"old"});
  EXPECT_EQ(messages.shown.size(), 1);
  // Nothing selected: nothing happens.
  window->list()->clearSelection();
  window->openSelected();
  EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(SavedForecastsWindowTest, DeletingAsksFirst) {
  window->list()->item(0)->setSelected(true);
  messages.answer = false;
  window->deleteSelected();
  window->deleteAll();
  // Both refusals leave all three files, the damaged one included.
  EXPECT_EQ(ListSavedForecasts(folder).size(), 3u);
  messages.answer = true;
  // Item 0 is still selected from before the refusal, so this removes one of three and leaves two.
  window->deleteSelected();
  EXPECT_EQ(window->list()->count(), 2);
  window->deleteAll();
  EXPECT_EQ(window->list()->count(), 0);
  EXPECT_TRUE(ListSavedForecasts(folder).empty());
  window->deleteAll();  // an empty folder: asked, nothing erased
  // Compared as a whole, so the trailing spaces of the question count.
  EXPECT_EQ(messages.shown.last(), QString::fromUtf8("Удалить файлы из архива?    "));
}

}  // namespace
}  // namespace vm
