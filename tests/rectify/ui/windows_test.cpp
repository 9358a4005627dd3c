// The rectification as a user works it: events entered, "Применить" with the stages stepping
// on the timer, the offset tables, the automatic search and its results, the manual offsets
// and the corrected birth time put into the current chart.
#include "chart/settingsvalues.h"
#include "rectify/ui/equatorialeventdialog.h"
#include "core/readordefaults.h"
#include "rectify/ui/manualoffsetswindow.h"
#include "rectify/ui/natalsolareventdialog.h"
#include "rectify/ui/offsettableswindow.h"
#include "rectify/ui/rectificationcontroller.h"
#include "rectify/ui/rectificationwindow.h"
#include "rectify/ui/searchwindows.h"

#include "tests/support/widgettest.h"
#include "tests/support/programfolder.h"
#include "tests/support/wait.h"
#include "chart/chartstore.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/chartfiles.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "drawing/ui/sheetprinting.h"
#include "rectify/eventlines.h"
#include "rectify/significators.h"

#include <QAbstractScrollArea>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace vm {
namespace {

// The shell as the rectification sees it: the charts it was asked to show, the places it
// was asked for (always St Petersburg) and the atlas lines it was made to stand at. The
// main window's own implementation is tested through the shell (tests/app).
struct RecordingShell : RectificationShell {
  std::vector<ChartData> shownCharts;
  std::vector<bool> saved;
  std::vector<std::string> prompts;
  std::vector<std::pair<std::string, bool>> presets;
  const ChartData* chart = nullptr;

  bool showCorrectedChart(bool saveToArchive) override {
    shownCharts.push_back(*chart);
    saved.push_back(saveToArchive);
    return true;
  }
  void openHelp(const Utf8Text&) override {}
  void openSavedFile(const QString&) override {}
  std::optional<SolarReturnPlace> askPlace(const std::string&, const std::string& prompt, int) override {
    prompts.push_back(prompt);
    return SolarReturnPlace{{59, 56, 30, 19}, Ru("Санкт-Петербург")};
  }
  void presetPlace(const std::string& line, bool search) override { presets.emplace_back(line, search); }
  void restart() override {}
  CivilDateTime presentDay() const override { return {10, 5, 2010}; }
  HouseSystem polarHouseSystem() override { return values.houseSystems("Z").polarSystem; }
  ChartSettingsValues values;  // as the shell holds them
};

class RectificationWindowsTest : public ::testing::Test {
 protected:
  // The manual offsets window, once the search over the written events has ended.
  static ManualOffsetsWindow& manualAfterSearch(RectificationController& controller) {
    controller.showEvents();
    controller.apply();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !controller.runActive(); }, 60000));
    return controller.manualWindow();
  }
  void SetUp() override {
    testsupport::WidgetApplication();
    ASSERT_TRUE(folder_.valid());
    std::filesystem::create_directories(ProgramFolder::path("Rectif"));
    chart_ = testsupport::BirthRecord("Соколова Анна", {14, 7, 1965, 6, 30, 0}, {55, 45, 37, 37}, "Москва", "0012", RecordKind::Woman);
    const ChartData& c = chart_;
    ChartStore& s = store_;
    s.currentChartT = JulianCenturiesET(14, 7, 1965, 6, 30, 0);
    s.chartArmc = ArmcOfCenturies(c.coordinates, s.currentChartT);
    for (int i = 1; i <= 12; ++i) {
      s.positions.longitude[BodyIndex(i)] = EphemerisLongitude(BodyIndex(i), s.currentChartT);
      s.positions.latitude[BodyIndex(i)] = EphemerisLatitude(BodyIndex(i), s.currentChartT);
    }
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(c)}));
    shell_.chart = &chart_;
  }

  // Five events a user knows: a marriage and a divorce to the month, the father's death,
  // a move and an operation to the hour.
  void writeEvents() {
    const ChartData& c = chart_;
    ASSERT_TRUE(WriteLines(RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs),
                           {EquatorialEventLine(8, 1987, 1, SexOf(c.recordKind)),
                            EquatorialEventLine(3, 1996, 2, SexOf(c.recordKind))}));
    auto event = [](int d, int m, int y, int h, int n) {
      NatalSolarEvent e;
      e.day = d, e.month = m, e.year = y, e.hour = h, e.number = n;
      return e;
    };
    const SolarReturnPlace moscow{{55, 45, 37, 37}, Ru("Москва")};
    ASSERT_TRUE(WriteLines(RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs),
                           {RectificationEventLine(event(20, 11, 1988, 10, 17), moscow, SexOf(c.recordKind)),
                            RectificationEventLine(event(1, 9, 1993, 8, 43), moscow, SexOf(c.recordKind)),
                            RectificationEventLine(event(12, 4, 2001, 9, 33), moscow, SexOf(c.recordKind))}));
  }

  // The second list's line edited as a double click on it asks.
  static void editNatalSolar(RectificationController& controller, int row) {
    QListWidget* list = controller.rectificationWindow().natalSolarList();
    list->setCurrentRow(row);
    emit list->itemDoubleClicked(list->item(row));
  }
  static void clickButton(QWidget& window, const char* text) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(text)) return b->click();
    ADD_FAILURE() << "no button " << text;
  }

  testsupport::TemporaryProgramFolder folder_;
  ChartData chart_;   // the chart rectified
  ChartStore store_;  // its positions
  RecordingShell shell_;
  PageSetupService pageSetup_;  // none registered: printing says it is not available
  std::vector<ChartData>& shownCharts = shell_.shownCharts;
  std::vector<bool>& saved = shell_.saved;
  std::vector<std::string>& prompts = shell_.prompts;
  testsupport::RecordingMessages messages_;
};

TEST_F(RectificationWindowsTest, EntryWindowsWriteTheEventLines) {
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  controller.startNew();
  auto& eq = controller.equatorialDialog();
  eq.events()->setCurrentRow(0);
  eq.month()->setCurrentIndex(2);
  eq.year()->setEditText("1990");
  eq.applyButton()->click();
  // A second event keeps the month chosen for the first.
  eq.events()->setCurrentRow(18);
  eq.year()->setEditText("1999");
  eq.applyButton()->click();
  const ChartData& c = chart_;
  const Lines eqLines = ReadLines(RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs)).value();
  ASSERT_EQ(eqLines.size(), 2u);
  EXPECT_EQ(eqLines[0], Ru("03.1990  Бракосочетание 01"));
  EXPECT_EQ(eqLines[1], Ru("03.1999  Смерть мужа (любовника)19"));
  // A year outside 1..3000 is refused.
  eq.year()->setEditText("3001");
  eq.applyButton()->click();
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("с 1 по 3000")));
  eq.reject();

  auto& ns = controller.natalSolarDialog();
  RectificationBirth b;
  b.moment.day = 14, b.moment.month = 7, b.moment.year = 1965, b.T = store_.currentChartT, b.sex = SexOf(c.recordKind);
  b.name = c.name;
  ns.prepare(EventWizardMode::Wizard, b, {55, 45, 37, 37, c.place}, {10, 5, 2010});
  // The controller adds each accepted event to the chart's list.
  ns.events()->setCurrentRow(27);  // "Смерть супруга"
  ns.day()->setText("5");
  ns.month()->setCurrentIndex(2);
  ns.year()->setEditText("1990");
  ns.hour()->setValue(14);
  EXPECT_EQ(ns.calendar()->selectedDate(), QDate(1990, 3, 5));
  ns.applyButton()->click();
  // Within a year of birth: the birth place without a question.
  ns.events()->setCurrentRow(1);
  ns.day()->setText("1");
  ns.month()->setCurrentIndex(0);
  ns.year()->setEditText("1966");
  ns.applyButton()->click();
  const Lines nsLines = ReadLines(RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs)).value();
  ASSERT_EQ(nsLines.size(), 2u);
  EXPECT_EQ(nsLines[0].substr(0, 17), "05.03.1990 14:00 ");
  EXPECT_NE(nsLines[0].find(Ru("Санкт-Петербург")), std::string::npos);
  EXPECT_NE(nsLines[0].find(Ru("Смерть мужа ")), std::string::npos);
  EXPECT_EQ(nsLines[0].substr(nsLines[0].size() - 13), Ru("5956с03019в28"));
  EXPECT_NE(nsLines[1].find(Ru("Москва")), std::string::npos);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].rfind(Ru("Укажите местоположение владельца гороскопа «") + c.name + Ru("» на 14.07.1989, "), 0), 0u)
      << Utf8FromCp1251(prompts[0]).utf8();
  ns.reject();
}

// An event list that stands there but cannot be read (a link to a folder) is not written
// over with the new event alone: the list stays, the user is told why, and the dialog does
// not claim the event was added.
TEST_F(RectificationWindowsTest, AnUnreadableEventListIsNotWrittenOver) {
  namespace fs = std::filesystem;
  const fs::path list = RectificationListPath(chart_.name, chart_.archiveId, RectificationList::EquatorialArcs);
  const fs::path elsewhere = folder_.root() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(list.parent_path());
  fs::remove(list);
  fs::create_directory_symlink(elsewhere, list);
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  controller.startNew();
  auto& eq = controller.equatorialDialog();
  eq.events()->setCurrentRow(0);
  eq.year()->setEditText("1990");
  eq.applyButton()->click();
  EXPECT_TRUE(fs::is_symlink(list));
  EXPECT_TRUE(fs::is_directory(elsewhere));
  ASSERT_FALSE(messages_.shown.isEmpty());
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("не удается прочитать"))) << messages_.shown.last().toStdString();
  EXPECT_FALSE(messages_.shown.join(QLatin1Char(' ')).contains(QStringLiteral("Событие добавлено")));
  eq.reject();
}

// An event edited or deleted is found by its whole line as it was shown: when another window
// or copy of the program removed or changed it meanwhile, the user is told and the list is
// not written (by its place the change would fall on the next event); an event that only
// moved up is still found.
TEST_F(RectificationWindowsTest, AnEventGoneSinceItWasShownIsNotWrittenOver) {
  const ChartData& c = chart_;
  const auto list = RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs);
  enum class Act { Edit, Delete };
  enum class Meanwhile { Removed, Changed, EarlierRemoved };
  struct Case {
    const char* what;
    Act act;
    Meanwhile meanwhile;
  } cases[] = {
      {"edited, removed meanwhile", Act::Edit, Meanwhile::Removed},
      {"edited, changed meanwhile", Act::Edit, Meanwhile::Changed},
      {"deleted, removed meanwhile", Act::Delete, Meanwhile::Removed},
      {"deleted, changed meanwhile", Act::Delete, Meanwhile::Changed},
      {"edited, the event before removed", Act::Edit, Meanwhile::EarlierRemoved},
      {"deleted, the event before removed", Act::Delete, Meanwhile::EarlierRemoved},
  };
  for (const Case& k : cases) {
    writeEvents();
    const Lines shown = ReadLines(list).value();
    RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
    controller.showEvents();
    QListWidget* rows = controller.rectificationWindow().natalSolarList();
    rows->setCurrentRow(1);
    rows->item(1)->setSelected(true);
    if (k.act == Act::Edit) editNatalSolar(controller, 1);
    Lines other = shown;  // what another copy of the program wrote meanwhile
    if (k.meanwhile == Meanwhile::Removed) other.erase(other.begin() + 1);
    if (k.meanwhile == Meanwhile::EarlierRemoved) other.erase(other.begin());
    if (k.meanwhile == Meanwhile::Changed) other[1].replace(other[1].find("1993"), 4, "1994");
    ASSERT_TRUE(WriteLines(list, other));
    messages_.shown.clear();
    messages_.answer = true;
    if (k.act == Act::Edit) {
      controller.natalSolarDialog().hour()->setValue(12);
      controller.natalSolarDialog().applyButton()->click();
    } else {
      clickButton(controller.rectificationWindow(), "Удалить");
    }
    const Lines after = ReadLines(list).value();
    if (k.meanwhile == Meanwhile::EarlierRemoved) {
      // The event shown is changed or gone where it stands now; the next one is untouched.
      ASSERT_EQ(after.size(), k.act == Act::Edit ? 2u : 1u) << k.what;
      EXPECT_EQ(after.back(), shown[2]) << k.what;
      if (k.act == Act::Edit) {
        EXPECT_TRUE(after[0] != shown[1] && after[0] != shown[0]) << after[0];
      }
    } else {
      EXPECT_EQ(after, other) << k.what;
      ASSERT_FALSE(messages_.shown.isEmpty()) << k.what;
      EXPECT_TRUE(messages_.shown.last().startsWith(
          QStringLiteral("Этого события уже нет в списке «%1» в том виде, в каком оно было показано")
              .arg(QString::fromStdString(list.filename().string()))))
          << messages_.shown.last().toStdString();
      EXPECT_TRUE(messages_.shown.last().contains(k.act == Act::Edit ? QStringLiteral("Изменение не записано.")
                                                                     : QStringLiteral("Ничего не удалено.")))
          << k.what;
      EXPECT_EQ(rows->count(), static_cast<int>(other.size())) << k.what;  // shown again
    }
    controller.natalSolarDialog().reject();
    controller.rectificationWindow().reject();
  }
}

// Events the birth cannot have seen are refused where they are typed, and a list damaged in
// its file stops "Применить" with the lines named; the births of older relatives stay.
TEST_F(RectificationWindowsTest, ImpossibleEventsAreRefusedAndDamagedListsNamed) {
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  const ChartData& c = chart_;
  const auto eqList = RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs);
  const auto nsList = RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs);
  controller.startNew();
  auto& eq = controller.equatorialDialog();
  eq.events()->setCurrentRow(1);  // "Развод"
  eq.month()->setCurrentIndex(5);
  eq.year()->setEditText("1965");  // June 1965, a month before the birth
  eq.applyButton()->click();
  EXPECT_EQ(messages_.shown.last(), QStringLiteral("Событие не принято: дата раньше рождения (14.07.1965 06:30 GMT)."));
  eq.events()->setCurrentRow(0);  // "Бракосочетание"
  eq.month()->setCurrentIndex(6);
  eq.year()->setEditText("2400");
  eq.applyButton()->click();
  EXPECT_EQ(messages_.shown.last(), QStringLiteral("Событие не принято: дата позже сегодняшнего дня (10.05.2010): "
                                                   "событие ещё не произошло."));
  EXPECT_FALSE(std::filesystem::exists(eqList));
  eq.reject();

  auto& ns = controller.natalSolarDialog();
  RectificationBirth b;
  b.moment = c.moment;
  b.T = store_.currentChartT;
  b.sex = SexOf(c.recordKind);
  b.name = c.name;
  ns.prepare(EventWizardMode::Add, b, {55, 45, 37, 37, c.place}, {10, 5, 2010});
  auto accepted = [&] { return ReadLinesOrDefaults(nsList); };
  auto enter = [&](int row, int year) {
    ns.events()->setCurrentRow(row);
    ns.day()->setText("3");
    ns.month()->setCurrentIndex(2);
    ns.year()->setEditText(QString::number(year));
    ns.hour()->setValue(9);
    ns.applyButton()->click();
  };
  enter(16, 1960);  // "Смерть отца" five years before the birth
  EXPECT_TRUE(messages_.shown.last().startsWith(QStringLiteral("Событие не принято: дата раньше рождения")));
  EXPECT_TRUE(accepted().empty());
  enter(4, 2150);  // "Рождение брата" in 2150: refused before any place is asked for
  EXPECT_TRUE(messages_.shown.last().startsWith(QStringLiteral("Событие не принято: дата позже сегодняшнего дня (10.05.2010)")))
      << messages_.shown.last().toStdString();
  EXPECT_TRUE(prompts.empty());
  EXPECT_TRUE(accepted().empty());
  enter(0, 1940);  // "Рождение матери": her solar return in Giza, as the window shows
  ASSERT_EQ(accepted().size(), 1u);
  EXPECT_EQ(accepted()[0].substr(0, 17), "03.03.1940 09:00 ");
  ns.reject();

  // A month 13, a day and an hour that do not exist, an unknown event, a garbage line and
  // two events still to come.
  ASSERT_TRUE(WriteLines(eqList, {EquatorialEventLine(8, 1987, 1, SexOf(c.recordKind)),
                                  EquatorialEventLine(13, 1990, 2, SexOf(c.recordKind)),
                                  EquatorialEventLine(3, 1996, 25, SexOf(c.recordKind)),
                                  EquatorialEventLine(7, 2400, 1, SexOf(c.recordKind))}));
  const NatalSolarEvent wrong{.number = 32, .day = 31, .month = 2, .year = 2001, .hour = 25};
  const NatalSolarEvent career{.number = 38, .day = 15, .month = 6, .year = 2150, .hour = 12};
  ASSERT_TRUE(WriteLines(nsList, {Ru("какой-то мусор, а не событие"),
                                  RectificationEventLine(wrong, {55, 45, 37, 37, Ru("Москва")}, SexOf(c.recordKind)),
                                  RectificationEventLine(career, {55, 45, 37, 37, Ru("Москва")}, SexOf(c.recordKind))}));
  controller.showEvents();
  messages_.shown.clear();
  controller.rectificationWindow().applyButton()->click();
  EXPECT_FALSE(controller.runActive());
  ASSERT_EQ(messages_.shown.size(), 1);
  const QString text = messages_.shown.last();
  for (const char* part : {"строка 2 «13.1990  Развод»: месяца 13 нет",
                           "строка 3 «03.1996»: неизвестный номер события 25",
                           "строка 1 «какой-то мусор, а не событие»: строка не читается",
                           "строка 2 «31.02.2001 25:00  Москва  Болезнь»",
                           "даты 31.02.2001 нет в календаре; часа 25 нет",
                           "строка 4 «07.2400  Бракосочетание»: дата позже сегодняшнего дня (10.05.2010)",
                           "строка 3 «15.06.2150 12:00  Москва",
                           "дата позже сегодняшнего дня (10.05.2010): событие ещё не произошло"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n"
                                                        << text.toStdString();
  EXPECT_FALSE(ReadLines(RectificationListPath(c.name, c.archiveId, RectificationList::Events)));
  EXPECT_FALSE(controller.tablesWindow().isVisible());
  EXPECT_TRUE(controller.rectificationWindow().applyButton()->isEnabled());
  controller.rectificationWindow().reject();
}

// Both entry windows show every event kind whole.
TEST_F(RectificationWindowsTest, TheEventListsShowTheirLongestKindsWhole) {
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  controller.startNew();
  for (QListWidget* list : {controller.equatorialDialog().events(), controller.natalSolarDialog().events()}) {
    QWidget* window = list->window();
    window->show();
    QCoreApplication::processEvents();
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
      widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    EXPECT_GE(list->viewport()->width(), widest) << window->windowTitle().toStdString();
    window->hide();
  }
  controller.equatorialDialog().reject();
}

TEST_F(RectificationWindowsTest, PlaceChooserStartsAtTheBirthPlaceAndAtTheStoredPlaceOfAnEditedEvent) {
  const std::string spb = FormatAtlasLine(Ru("Санкт-Петербург"), "RU-Russia", {59, 56, 30, 19});
  ASSERT_TRUE(WriteLines(AtlasPath(),
                         {FormatAtlasLine(Ru("Москва"), "RU-Russia", {55, 45, 37, 37}),
                          FormatAtlasLine(Ru("Москва-Товарная"), "RU-Russia", {55, 45, 37, 37}), spb,
                          FormatAtlasLine(Ru("Сантьяго"), "CL-Chile", {-33, -27, -70, -40})}));
  const auto& presets = shell_.presets;
  writeEvents();
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  // "Далее" of the wizard: the last atlas line at the birth place, into the search field.
  controller.startNew();
  controller.equatorialDialog().nextButton()->click();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return presets.size() == 1u; }, 5000));
  EXPECT_EQ(presets[0].first, FormatAtlasLine(Ru("Москва-Товарная"), "RU-Russia", {55, 45, 37, 37}));
  EXPECT_TRUE(presets[0].second);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return controller.natalSolarDialog().isVisible(); }, 5000));
  controller.natalSolarDialog().reject();

  // Editing an event whose solar return was in St Petersburg: the chooser stands there.
  const ChartData& c = chart_;
  const auto list = RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs);
  Lines lines = ReadLines(list).value();
  NatalSolarEvent e;
  e.day = 3, e.month = 6, e.year = 1995, e.hour = 11, e.number = 38;
  lines.push_back(RectificationEventLine(e, {59, 56, 30, 19, Ru("Санкт-Петербург")}, SexOf(c.recordKind)));
  lines.push_back(RectificationEventLine(e, {-33, -27, -70, -40, ""}, SexOf(c.recordKind)));
  lines.push_back(RectificationEventLine(e, {10, 0, 10, 0, ""}, SexOf(c.recordKind)));
  ASSERT_TRUE(WriteLines(list, lines));
  controller.showEvents();
  editNatalSolar(controller, 3);
  ASSERT_EQ(presets.size(), 2u);
  EXPECT_EQ(presets[1], std::make_pair(spb, false));
  controller.natalSolarDialog().reject();
  // South and west match by their letters.
  editNatalSolar(controller, 4);
  ASSERT_EQ(presets.size(), 3u);
  EXPECT_EQ(presets[2].first, FormatAtlasLine(Ru("Сантьяго"), "CL-Chile", {-33, -27, -70, -40}));
  controller.natalSolarDialog().reject();
  // A place the atlas does not hold leaves the chooser as it was.
  editNatalSolar(controller, 5);
  EXPECT_EQ(presets.size(), 3u);
  controller.natalSolarDialog().reject();
  controller.rectificationWindow().reject();
}

TEST_F(RectificationWindowsTest, ApplyRunsTheStagesSearchesAndAppliesTheCorrectedTime) {
  writeEvents();
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  controller.showEvents();
  auto& w = controller.rectificationWindow();
  EXPECT_EQ(w.equatorialList()->count(), 2);
  EXPECT_EQ(w.natalSolarList()->count(), 3);
  w.uncertaintyBox()->setEditText("15");
  w.applyButton()->click();
  EXPECT_TRUE(controller.runActive());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !controller.runActive(); }, 60000));
  ASSERT_TRUE(controller.tablesWindow().isVisible());
  EXPECT_GT(controller.tablesWindow().picture().height(), 470);
  // The window takes the tables' width and no more height than they need.
  OffsetTablesWindow& tables = controller.tablesWindow();
  QCoreApplication::processEvents();
  auto* area = qobject_cast<QAbstractScrollArea*>(tables.centralWidget());
  ASSERT_TRUE(area);
  EXPECT_GE(area->viewport()->width(), tables.picture().width());
  EXPECT_LE(area->viewport()->height(), tables.picture().height());
  const ChartData& c = chart_;
  const Lines run = ReadLines(RectificationListPath(c.name, c.archiveId, RectificationList::Events)).value();
  EXPECT_EQ(run[0], Ru("^Бракосочетание"));
  EXPECT_EQ(run.back(), Ru("Плацидус"));

  controller.startSearch();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return controller.resultsWindow().isVisible(); }, 60000));
  auto& results = controller.resultsWindow();
  // The manual rectification waits while the results are on screen.
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !controller.tablesWindow().manualEnabled(); }, 5000));
  const RatedOffsets best = results.chosen();
  EXPECT_LE(std::fabs(best.natal), 8.7 + 1e-9);
  ASSERT_TRUE(results.chosenTexts().corrected);
  results.applyButton()->click();
  ASSERT_FALSE(shownCharts.empty());
  EXPECT_TRUE(saved.back());
  const int tenths = static_cast<int>(std::lround(best.natal * 10));
  const int seconds = (6 * 60 + 30) * 60 + tenths * 24;
  EXPECT_EQ(chart_.moment.hour * 3600 + chart_.moment.minute * 60 + chart_.moment.second, seconds);
  EXPECT_FALSE(controller.tablesWindow().isVisible());
}

TEST_F(RectificationWindowsTest, ManualOffsetsShowAndCloseRestoresTheArchivedTime) {
  writeEvents();
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  ManualOffsetsWindow& manual = manualAfterSearch(controller);
  manual.setOffsets("-1,3", "+0.0");
  manual.showButton()->click();
  ASSERT_FALSE(shownCharts.empty());
  EXPECT_FALSE(saved.back());
  EXPECT_EQ(chart_.moment.hour, 6);
  EXPECT_EQ(chart_.moment.minute, 24);
  EXPECT_EQ(chart_.moment.second, 48);
  clickButton(manual, "Выделить");
  EXPECT_EQ(controller.tablesWindow().natalOffset(), -1.3);
  EXPECT_TRUE(ReadLines(ProgramFolder::path("DOLUT\\000")));
  manual.closeButton()->click();
  EXPECT_EQ(chart_.moment.minute, 30);
  EXPECT_EQ(chart_.moment.second, 0);
  EXPECT_EQ(chart_.sunShift, 0);
  // A typed text that holds no number only beeps.
  manual.setOffsets("+", "1");
  const size_t before = shownCharts.size();
  manual.showButton()->click();
  EXPECT_EQ(shownCharts.size(), before);
}

TEST_F(RectificationWindowsTest, AChartMissingFromTheArchiveNeverTakesAnotherChartsTime) {
  // The archive holds only another chart; closing the manual window keeps this chart's own
  // moment instead of the last line read.
  ChartData other = chart_;
  other.name = Ru("Другой");
  other.archiveId = "0044";
  other.moment.hour = 23;
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(other)}));
  writeEvents();
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  ManualOffsetsWindow& manual = manualAfterSearch(controller);
  manual.setOffsets("+2,0", "+0.0");
  manual.showButton()->click();
  EXPECT_EQ(chart_.moment.minute, 38);
  manual.closeButton()->click();
  EXPECT_EQ(chart_.moment.hour, 6);
  EXPECT_EQ(chart_.moment.minute, 30);
}

TEST_F(RectificationWindowsTest, AMissingArcTableStopsTheSearchAndNamesIt) {
  writeEvents();
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  controller.showEvents();
  controller.apply();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return !controller.runActive(); }, 60000));
  std::filesystem::remove(ProgramFolder::path("DOLUT\\301"));
  controller.startSearch();
  EXPECT_TRUE(messages_.shown.last().contains(QStringLiteral("DOLUT\\301"))) << messages_.shown.last().toStdString();
  EXPECT_FALSE(controller.resultsWindow().isVisible());
}

TEST_F(RectificationWindowsTest, ASearchAfterARestartWithAShortHousesFileStillRuns) {
  // The stages ran in an earlier session; HOUSES has since lost its natal line.
  writeEvents();
  {
    RectificationController earlier(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
    earlier.showEvents();
    earlier.apply();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !earlier.runActive(); }, 60000));
  }
  ASSERT_TRUE(WriteLines(ProgramFolder::path("HOUSES"), {Ru("Плацидус")}));
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  EXPECT_NO_THROW(controller.startSearch());
  EXPECT_TRUE(testsupport::WaitUntil([&] { return controller.resultsWindow().isVisible(); }, 60000));
}

TEST_F(RectificationWindowsTest, OffsetTablesKeepMarksAndClearThemWithEsc) {
  RectificationController controller(nullptr, {chart_, store_}, shell_, pageSetup_, shell_.values);
  auto& t = controller.tablesWindow();
  t.setPage(chart_.name, {"$", Ru("^Смерть отца"), "~20.11.1988", "NIV *_(-3.9\xB0", "#", "!", Ru("Плацидус"), Ru("Кох")},
            -3.0, 0);
  t.setMarkColour(2);
  t.putMark(100, 240);
  EXPECT_EQ(t.marks()[0].colour, 2);
  EXPECT_EQ(t.marks()[0].y, 240);
  QTest::keyClick(&t, Qt::Key_Escape);
  EXPECT_EQ(t.marks()[0].colour, -10);
  EXPECT_EQ(t.natalOffset(), kNoManualOffset);
}

}  // namespace
}  // namespace vm
