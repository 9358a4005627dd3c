#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/chartfiles.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "tests/chartdata/programfolderfixture.h"
#include "tests/support/widgettest.h"
#include "tests/support/chartdatalinksfake.h"
#include "tests/support/wait.h"

#include <QListWidget>
#include <QLockFile>
#include <QProcess>
#include <QTest>

namespace vm {
namespace {

namespace fs = std::filesystem;

ChartData chart(const std::string& name, const std::string& id, int latDeg, RecordKind kind = RecordKind::Man) {
  ChartData c;
  c.name = name;
  c.archiveId = id;
  c.coordinates.latDeg = latDeg;
  c.recordKind = kind;
  c.place = Ru("Город");
  return c;
}

TEST(ArchiveList, EntriesCaptionsAndSorting) {
  const std::string line = FormatArchiveLine(chart(Ru("Иван"), "0012", -33));
  const std::string e = ArchiveDisplayEntry(line);
  EXPECT_EQ(EntryArchiveId(e), "0012");
  EXPECT_EQ(EntryName(e), Ru("Иван"));
  EXPECT_EQ(e.substr(51, 7), Ru("33°00'ю"));
  EXPECT_EQ(e[103], '\xCC');

  EXPECT_EQ(ArchiveCaption(false, 21), "Архив - 21 запись");
  EXPECT_EQ(ArchiveCaption(false, 12), "Архив - 12 записей");
  EXPECT_EQ(ArchiveCaption(true, 3), "Выборка - 3 записи");
  EXPECT_EQ(ArchiveCaption(false, 111), "Архив - 111 записей");
  EXPECT_EQ(ArchiveCaption(false, 0), "Архив - 0 записей");

  const Lines file = {FormatArchiveLine(chart("South", "0001", -33)),
                      FormatArchiveLine(chart("North", "0002", 59)),
                      FormatArchiveLine(chart("Horary", "0003", 10, RecordKind::Horary)), ""};
  Lines persons = ArchiveEntries(file, kListPersons);
  ASSERT_EQ(persons.size(), 2u);
  EXPECT_EQ(ArchiveEntries(file, kListHorary).size(), 1u);
  Lines byLatitude = SortedArchiveEntries(persons, ArchiveSortColumn::Latitude);
  EXPECT_EQ(EntryName(byLatitude[0]), "North");  // 59°с before 33°ю
  EXPECT_EQ(EntryName(SortedArchiveEntries(persons, ArchiveSortColumn::Name)[0]), "North");
  EXPECT_EQ(EntryName(SortedArchiveEntries(persons, ArchiveSortColumn::File)[0]), "South");

  EXPECT_EQ(SolarReturnYear(15, 3, 10, 3, 2024), 2023);
  EXPECT_EQ(SolarReturnYear(15, 3, 15, 3, 2024), 2024);
}

class ArchiveWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    testsupport::WidgetApplication();
    ProgramFolderTest::SetUp();
    // Two charts of one name whose ids differ only in the first digit, a third chart, and
    // one whose name tries to leave its folder.
    charts_ = {chart(Ru("Иван"), "0012", 55), chart(Ru("Иван"), "1012", 50),
               chart(Ru("Пётр"), "0003", 40), chart("../../outside", "0004", 30)};
    Lines lines;
    for (const auto& c : charts_) {
      lines.push_back(FormatArchiveLine(c));
      for (auto list : {RectificationList::Events, RectificationList::EquatorialArcs,
                        RectificationList::SecondaryArcs})
        touch(RectificationListPath(c.name, c.archiveId, list));
      touch(MonthForecastFolder(c.name, c.archiveId) / "2024-01");
      touch(LongTermForecastFolder(c.name, c.archiveId) / "sub" / "page.htm");
      touch(ChartNotesPath(lines.back()));
    }
    write(kArchiveFileName, lines);
    outside_ = root_.parent_path() / ("outside.004-" + root_.filename().string());
    touch(outside_);
    window_ = std::make_unique<ArchiveWindow>(links_, chart_);
  }
  void TearDown() override {
    window_.reset();
    fs::remove(outside_);
  }
  static void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    ASSERT_TRUE(WriteFileAtomic(p, "x"));
  }
  void choose(const std::string& id) {
    for (int i = 0; i < window_->list()->count(); ++i)
      window_->list()->item(i)->setSelected(EntryArchiveId(window_->entries()[i]) == id);
  }
  bool filesOf(const ChartData& c) {
    return fs::exists(RectificationListPath(c.name, c.archiveId, RectificationList::Events)) &&
           fs::exists(RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs)) &&
           fs::exists(MonthForecastFolder(c.name, c.archiveId) / "2024-01") &&
           fs::exists(LongTermForecastFolder(c.name, c.archiveId) / "sub" / "page.htm");
  }
  bool noFilesOf(const ChartData& c) {
    return !fs::exists(RectificationListPath(c.name, c.archiveId, RectificationList::Events)) &&
           !fs::exists(RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs)) &&
           !fs::exists(RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs)) &&
           !fs::exists(MonthForecastFolder(c.name, c.archiveId)) &&
           !fs::exists(LongTermForecastFolder(c.name, c.archiveId));
  }
  Lines ids(const std::string& file) {
    Lines out;
    for (const auto& l : read(file)) out.emplace_back(ArchiveLineId(l));
    return out;
  }

  std::vector<ChartData> charts_;
  fs::path outside_;
  testsupport::FakeChartDataLinks links_;
  ChartData chart_;  // the chart shown, which the shell hands to the window
  testsupport::RecordingMessages messages_;
  std::unique_ptr<ArchiveWindow> window_;
};

TEST_F(ArchiveWindowTest, DeleteTakesOnlyTheChosenChartsFiles) {
  window_->fillList(kListPersons);
  ASSERT_EQ(window_->list()->count(), 4);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Архив - 4 записи"));

  messages_.answer = false;
  choose("0012");
  window_->deleteChosen();  // Cancel
  EXPECT_EQ(read(kArchiveFileName).size(), 4u);
  EXPECT_TRUE(filesOf(charts_[0]));

  messages_.answer = true;
  choose("0012");
  window_->deleteChosen();
  EXPECT_EQ(messages_.shown.back(), QStringLiteral("Удалить строку из архива?"));
  EXPECT_EQ(ids(kArchiveFileName), (Lines{"1012", "0003", "0004"}));
  EXPECT_TRUE(noFilesOf(charts_[0]));
  EXPECT_TRUE(filesOf(charts_[1]));  // same name, id 1012
  EXPECT_TRUE(filesOf(charts_[2]));
  // Its files are kept in RESERVE; the notes stay, for the other Иван (1012) of the same
  // moment and place has them too.
  const fs::path reserve0012 = ProgramFolder::path("RESERVE\\Charts\\" + Ru("0012 Иван"));
  EXPECT_TRUE(fs::exists(reserve0012 / MonthForecastFolder(charts_[0].name, "0012").lexically_relative(root_) / "2024-01"));
  EXPECT_TRUE(fs::exists(reserve0012 / LongTermForecastFolder(charts_[0].name, "0012").lexically_relative(root_) / "sub" / "page.htm"));
  EXPECT_TRUE(fs::exists(ChartNotesPath(FormatArchiveLine(charts_[0]))));
  EXPECT_EQ(window_->list()->count(), 3);

  // Two at once, one of them with a name that points outside the program folder.
  choose("0004");
  window_->list()->item(0)->setSelected(true);  // 1012
  window_->deleteChosen();
  EXPECT_EQ(messages_.shown.back(), QStringLiteral("Удалить строки из архива?"));
  EXPECT_EQ(ids(kArchiveFileName), (Lines{"0003"}));
  EXPECT_TRUE(noFilesOf(charts_[1]));
  EXPECT_TRUE(noFilesOf(charts_[3]));
  EXPECT_TRUE(filesOf(charts_[2]));
  EXPECT_TRUE(fs::exists(outside_));
  // With the last Иван gone, the notes go to RESERVE with him.
  EXPECT_FALSE(fs::exists(ChartNotesPath(FormatArchiveLine(charts_[1]))));
  EXPECT_TRUE(fs::exists(ProgramFolder::path("RESERVE\\Charts\\" + Ru("1012 Иван")) /
                         ChartNotesPath(FormatArchiveLine(charts_[1])).lexically_relative(root_)));

  window_->list()->clearSelection();
  window_->deleteChosen();
  EXPECT_EQ(messages_.shown.back(), QStringLiteral("Выделите в списке нужную строку."));
}

// Two copies of the program on one folder: this one has its archive list open while the
// other deletes «Пётр» (0003) and saves a new chart, which takes the freed number 0003.
// Moving or deleting 0003 from the list read before changes nothing, leaves Пётр's files
// alone, says that another copy changed the archive, and shows the list anew.
TEST_F(ArchiveWindowTest, AStaleListNeitherDeletesNorMovesTheChartNowUnderItsNumber) {
  window_->fillList(kListPersons);
  messages_.answer = true;
  for (const auto& [other, deletion] : {std::pair{"GuiB", false}, std::pair{"GuiC", true}}) {
    QProcess copy;
    copy.setWorkingDirectory(QString::fromStdString(root_.string()));  // the folder an earlier test made current is gone
    copy.start(QStringLiteral(ARCHIVE_WRITER),
               {QString::fromStdString(root_.string()), QString::fromLatin1(other), QStringLiteral("replace"),
                QStringLiteral("0003")});
    ASSERT_TRUE(copy.waitForFinished(60000));
    ASSERT_EQ(copy.exitCode(), 0) << copy.readAllStandardError().toStdString();
    const Lines written = read(kArchiveFileName);
    ASSERT_EQ(EntryName(ArchiveDisplayEntry(written[0])), other);
    ASSERT_EQ(ArchiveLineId(written[0]), "0003");

    choose("0003");
    if (deletion) window_->deleteChosen();
    else window_->moveChosenToTop();
    EXPECT_EQ(read(kArchiveFileName), written) << other;
    EXPECT_EQ(messages_.shown.back(), ArchiveChangedText(deletion).toQString());
    EXPECT_TRUE(filesOf(charts_[2]));
    // The list shows the archive as it is now.
    const Lines& entries = window_->entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return EntryName(e) == other; }));
  }
  // A list read anew deletes the chart it shows.
  choose("0003");
  window_->deleteChosen();
  EXPECT_EQ(ids(kArchiveFileName), (Lines{"0012", "1012", "0004"}));
}

// A name typed into the list finds the first entry, in the shown order, whose name begins
// with it, whatever the case, Ё read as Е; a beginning no name has finds none.
TEST(ArchiveEntryNamedLike, FindsTheFirstNameBeginningWithTheTypedLetters) {
  const Lines entries = {ArchiveDisplayEntry(FormatArchiveLine(chart(Ru("Петров Иван"), "0001", 55))),
                         ArchiveDisplayEntry(FormatArchiveLine(chart(Ru("Ёлкина Анна"), "0002", 55, RecordKind::Woman))),
                         ArchiveDisplayEntry(FormatArchiveLine(chart(Ru("Иванова Ольга"), "0003", 55, RecordKind::Woman))),
                         ArchiveDisplayEntry(FormatArchiveLine(chart(Ru("Иван Сидоров"), "0004", 55)))};
  const struct {
    const char* typed;
    std::optional<size_t> found;
  } cases[] = {
      {"Ив", 2}, {"ИВАН ", 3}, {"иванова", 2}, {"елк", 1}, {"Ёлк", 1}, {"п", 0}, {"Ивановы", std::nullopt},
      {"Сидоров", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstEntryNamedLike(entries, Ru(c.typed)), c.found) << c.typed;
}

// The keyboard in the list: Down chooses the only line, which nothing else would move to;
// Enter with no line chosen says what to do (or that the list is empty) and opens nothing.
TEST_F(ArchiveWindowTest, DownChoosesTheOnlyLineAndEnterWithoutOneSaysWhatToDo) {
  write(kArchiveFileName, {FormatArchiveLine(charts_[2])});
  links_.shellMode.caller = CallerMode::OpenChart;
  window_->fillList(kListPersons);
  QListWidget* list = window_->list();
  ASSERT_EQ(list->count(), 1);
  list->clearSelection();
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_EQ(messages_.shown.size(), 1);
  EXPECT_EQ(messages_.shown[0], QStringLiteral("Выберите гороскоп в списке: щёлкните по его строке или перейдите к "
                                               "ней стрелками, затем нажмите Enter."));
  EXPECT_TRUE(links_.preparation.calls().empty());

  QTest::keyClick(list, Qt::Key_Down);
  ASSERT_EQ(list->selectedItems().size(), 1);
  EXPECT_EQ(list->row(list->selectedItems().front()), 0);
  QTest::keyClick(list, Qt::Key_Return);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !links_.preparation.calls().empty(); }, 3000));
  EXPECT_EQ(links_.preparation.calls(), std::vector<std::string>{"openArchiveChart(0003)"});
  EXPECT_EQ(messages_.shown.size(), 1);

  write(kArchiveFileName, {});
  window_->fillList(kListPersons);
  ASSERT_EQ(list->count(), 0);
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(messages_.shown.back(), QStringLiteral("В списке нет ни одного гороскопа."));
}

// "Открыть" of the menu's archive tells the shell that a natal chart is chosen and the pick
// begins (the shell then shows the picked chart as a natal chart, without the moving chart
// shown before); opened for another command, the shell hears only that the pick begins.
TEST_F(ArchiveWindowTest, OpeningAChartTellsTheShellToShowItAsNatal) {
  window_->fillList(kListPersons);
  links_.shellMode.caller = CallerMode::OpenChart;
  choose("0003");
  window_->openChosen();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !links_.preparation.calls().empty(); }, 3000));
  EXPECT_EQ(links_.preparation.calls(), std::vector<std::string>{"openArchiveChart(0003)"});
  EXPECT_EQ(links_.shellMode.calls(), (std::vector<std::string>{"natalChartChosen", "archivePickStarted"}));

  links_.shellMode.clearCalls();
  links_.shellMode.caller = CallerMode::MonthForecast;
  choose("0012");
  window_->openChosen();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !links_.picks.empty(); }, 3000));
  EXPECT_EQ(links_.picks[0].archiveId, "0012");
  EXPECT_EQ(links_.shellMode.calls(), std::vector<std::string>{"archivePickStarted"});
}

// While another copy of the program holds the archive, a deletion waits for it as long as
// the window was told and then gives up, saying so in Russian: nothing is deleted, neither
// line nor files.
TEST_F(ArchiveWindowTest, ADeletionTheOtherCopyHoldsUpIsGivenUpAndSaid) {
  window_->setLockWait(std::chrono::milliseconds(100));
  window_->fillList(kListPersons);
  const std::string before = ReadFileBytes(ArchivePath(root_)).value();
  {
    QLockFile other(QString::fromStdString((root_ / "DataBase.dat~velmora.lock").string()));
    ASSERT_TRUE(other.tryLock(0));
    messages_.answer = true;
    choose("0012");
    const auto started = std::chrono::steady_clock::now();
    window_->deleteChosen();
    EXPECT_LT(std::chrono::steady_clock::now() - started, kSharedFileWait / 4);
  }
  EXPECT_EQ(messages_.shown.back(),
            QStringLiteral("Файл DataBase.dat сейчас изменяет другая копия программы, открытая в этой же папке. "
                           "Изменение не записано, ничего не потеряно: повторите его через несколько секунд."));
  EXPECT_EQ(ReadFileBytes(ArchivePath(root_)), before);
  EXPECT_TRUE(filesOf(charts_[0]));
  EXPECT_EQ(window_->list()->count(), 4);
}

TEST_F(ArchiveWindowTest, DeletingFromTheSelectionDropsTheChartFromBothFiles) {
  write("P1", {FormatArchiveLine(charts_[2]), FormatArchiveLine(charts_[0])});
  window_->fillList(kListSelection);
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Выборка - 2 записи"));
  choose("0003");
  window_->deleteChosen();
  EXPECT_EQ(ids("P1"), (Lines{"0012"}));
  EXPECT_EQ(ids(kArchiveFileName), (Lines{"0012", "1012", "0004"}));
  EXPECT_TRUE(noFilesOf(charts_[2]));
  EXPECT_TRUE(filesOf(charts_[0]));
}

TEST_F(ArchiveWindowTest, MoveToTopAndPickByCallerMode) {
  window_->fillList(kListPersons);
  choose("0012");
  window_->list()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  window_->moveChosenToTop();
  EXPECT_EQ(messages_.shown.back(), QStringLiteral("Эта строка уже находится наверху списка."));
  choose("0003");
  window_->moveChosenToTop();
  EXPECT_EQ(ids(kArchiveFileName), (Lines{"0003", "0012", "1012", "0004"}));

  testsupport::FakeChartDataLinks links;
  ArchiveWindow w(links, chart_);
  w.fillList(kListPersons);
  links.shellMode.caller = CallerMode::OpenChart;
  w.pickPreset("1012");
  w.pick();
  EXPECT_EQ(links.preparation.calls(), std::vector<std::string>{"openArchiveChart(1012)"});
  EXPECT_EQ(chart_.archiveId, "1012");
  links.shellMode.caller = CallerMode::MonthForecast;
  w.pickPreset("0012");
  w.pick();
  ASSERT_EQ(links.picks.size(), 1u);
  EXPECT_EQ(links.picks[0].name, Ru("Иван"));
  EXPECT_TRUE(fs::is_directory(MonthForecastFolder(Ru("Иван"), "0012")));
  links.shellMode.caller = static_cast<CallerMode>(99);  // any other does nothing
  w.pickPreset("0012");
  w.pick();
  EXPECT_EQ(links.picks.size(), 1u);

  // A picked id that the archive no longer holds (deleted meanwhile, or a line that lost
  // its columns) hands nothing over to the forecasts and synastry: a message says why.
  write(kArchiveFileName, {FormatArchiveLine(charts_[0]), FormatArchiveLine(charts_[2]).substr(0, 90),
                         FormatArchiveLine(charts_[3])});
  using C = CallerMode;
  struct Case {
    CallerMode callerMode;
    const char* id;
    const char* message;
  };
  const Case cases[] = {
      {C::SolarReturn, "1012", "Гороскоп с номером 1012 в архиве не найден."},
      {C::DailyForecast, "1012", "Гороскоп с номером 1012 в архиве не найден."},
      {C::LongTermForecast, "1012", "Гороскоп с номером 1012 в архиве не найден."},
      {C::FirstSynastryPartner, "1012", "Гороскоп с номером 1012 в архиве не найден."},
      {C::MonthForecast, "0003", "Запись гороскопа с номером 0003 в архиве повреждена."},
      {C::LunarReturn, "0003", "Запись гороскопа с номером 0003 в архиве повреждена."},
  };
  for (const auto& c : cases) {
    links.shellMode.caller = c.callerMode;
    w.pickPreset(c.id);
    w.pick();
    SCOPED_TRACE(static_cast<int>(c.callerMode));
    EXPECT_EQ(links.picks.size(), 1u);
    EXPECT_EQ(messages_.shown.back(), QString::fromUtf8(c.message));
  }
  fs::remove(ArchivePath(root_));
  links.shellMode.caller = CallerMode::SecondSynastryPartner;
  w.pickPreset("0012");
  w.pick();
  EXPECT_EQ(links.picks.size(), 1u);
  EXPECT_EQ(messages_.shown.back(), QStringLiteral("Файл архива карт DataBase.dat не найден."));

  // The id that is there still goes over with its own line.
  write(kArchiveFileName, {FormatArchiveLine(charts_[0]), FormatArchiveLine(charts_[3])});
  links.shellMode.caller = CallerMode::FirstSynastryPartner;
  w.pickPreset("0012");
  w.pick();
  ASSERT_EQ(links.picks.size(), 2u);
  EXPECT_EQ(links.picks[1].line, FormatArchiveLine(charts_[0]));
}

}  // namespace
}  // namespace vm
