// The long-term forecast's saved list, the month forecast's options, saved months and theme
// table, and the two event entries of the rectification, opened through the main window's
// own wiring: each from its menu item, used as a user uses it, the shell's effect seen in
// the program's files, state or the window it shows next.
#include "app/chartdatawindowset.h"
#include "app/longtermwindowset.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/monthforecastwindowset.h"
#include "app/programstate.h"
#include "app/rectificationwindowset.h"
#include "chartdata/atlas.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/placechooserwindow.h"
#include "chartdata/archive.h"
#include "chartdata/chartfiles.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/longterm/ui/longtermtablewindow.h"
#include "forecast/longterm/ui/savedforecastswindow.h"
#include "forecast/month/monthstate.h"
#include "forecast/month/savedmonth.h"
#include "forecast/month/savedmonthlist.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "forecast/month/ui/savedmonthswindow.h"
#include "forecast/month/ui/themetablewindow.h"
#include "rectify/eventlines.h"
#include "rectify/ui/equatorialeventdialog.h"
#include "rectify/ui/natalsolareventdialog.h"
#include "rectify/ui/rectificationcontroller.h"
#include "rectify/ui/rectificationwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testsupport::FindButton;
using testsupport::MenuAction;
using testsupport::ModalSteps;

// The Novosibirsk chart saved in the archive as 0012.
class ForecastWindowsThroughTheShell : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    SharedCurrentChart().archiveId = "0012";
    ASSERT_TRUE(WriteArchive({FormatArchiveLine(SharedCurrentChart())}));
  }

  // The chart's name as the archive's line gives it to the forecasts.
  static std::string archiveName() { return Trim(ParseArchiveLine(FormatArchiveLine(SharedCurrentChart())).name); }

  testsupport::RecordingMessages messages_;
};

// "Прогноз > Долгосрочный...", the chart picked in the archive: the forecast dialog's "Из
// архива" lists the chart's saved forecasts; "Открыть" puts the saved one back into the
// work files and shows the forecast table for its period.
TEST_F(ForecastWindowsThroughTheShell, ASavedLongTermForecastOpensInTheTable) {
  SavedForecast saved;
  saved.result = {"2024 " + Ru("Солнце"), "2025 " + Ru("Луна")};
  saved.before = {"- [ \xCA II", "(11.2023)"};
  saved.monthFrom = 3, saved.yearFrom = 2024, saved.monthTo = 8, saved.yearTo = 2026;
  saved.firstHouseSystem = HouseSystem::Placidus, saved.secondHouseSystem = HouseSystem::Koch;
  const fs::path folder = SavedForecastFolder(archiveName(), "0012");
  fs::create_directories(folder);
  ASSERT_TRUE(WriteLines(SavedForecastPath(folder, SavedForecastName(NormalisedPeriod(3, 2024, 8, 2026))),
                         SavedForecastLines(saved)));

  MainWindow window;
  int listed = -1;
  ModalSteps steps;
  steps.then<LongTermForecastDialog>([](LongTermForecastDialog& d) { FindButton(d, QStringLiteral("Из архива"))->click(); })
      .then<SavedLongTermForecastsWindow>([&](SavedLongTermForecastsWindow& list) {
        listed = list.list()->count();
        list.list()->setCurrentRow(0);
        list.list()->item(0)->setSelected(true);
        FindButton(list, QStringLiteral("Открыть"))->click();
      });
  QAction* longTerm = MenuAction(window, {QStringLiteral("Прогноз"), QStringLiteral("Долгосрочный...")});
  ASSERT_TRUE(longTerm);
  longTerm->trigger();
  ArchiveWindow& archive = window.chartDataWindowSet().archive();
  ASSERT_TRUE(archive.isVisible());
  archive.pickPreset("0012");
  ASSERT_TRUE(testsupport::WaitUntil([&] { return steps.taken() == 2 && !QApplication::activeModalWidget(); }, 5000))
      << messages_.shown.join('\n').toStdString();
  EXPECT_EQ(listed, 1);
  const LongTermPeriod& p = SharedLongTermForecastState().period;
  EXPECT_EQ(std::vector<int>({p.monthFrom, p.yearFrom, p.monthTo, p.yearTo}), std::vector<int>({3, 2024, 8, 2026}));
  EXPECT_EQ(SharedLongTermForecastState().secondHouseSystem, HouseSystem::Koch);
  EXPECT_EQ(ReadLines(ForecastResultPath()).value_or(Lines{}), saved.result);
  EXPECT_TRUE(window.longTerm().table().isVisible());
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
}

// The long-term dialog answers Enter in a year box as «Применить» does: a period before the
// birth (Иван Петров, 1985) is refused with the same message either way, and the dialog
// names both months in one case.
TEST_F(ForecastWindowsThroughTheShell, EnterInALongTermYearBoxPressesApply) {
  MainWindow window;
  QStringList byClick, byEnterFrom, byEnterTo;
  QStringList monthNames;
  ModalSteps steps;
  steps.then<LongTermForecastDialog>([&](LongTermForecastDialog& d) {
    for (QComboBox* box : {d.monthFromBox(), d.monthToBox()}) monthNames << box->itemText(0) << box->itemText(11);
    d.yearFromBox()->setEditText(QStringLiteral("1950"));
    d.yearToBox()->setEditText(QStringLiteral("1951"));
    messages_.shown.clear();
    FindButton(d, QStringLiteral("Применить"))->click();
    byClick = messages_.shown;
    for (auto [box, seen] : {std::pair{d.yearFromBox(), &byEnterFrom}, std::pair{d.yearToBox(), &byEnterTo}}) {
      messages_.shown.clear();
      box->lineEdit()->setFocus();
      QTest::keyClick(box->lineEdit(), Qt::Key_Return);
      *seen = messages_.shown;
    }
    d.close();
  });
  window.chartDataWindowSet().archive();
  MenuAction(window, {QStringLiteral("Прогноз"), QStringLiteral("Долгосрочный...")})->trigger();
  window.chartDataWindowSet().archive().pickPreset("0012");
  ASSERT_TRUE(testsupport::WaitUntil([&] { return steps.taken() == 1 && !QApplication::activeModalWidget(); }, 5000));
  ASSERT_FALSE(byClick.isEmpty());
  EXPECT_EQ(byEnterFrom, byClick);
  EXPECT_EQ(byEnterTo, byClick);
  EXPECT_EQ(monthNames, QStringList({QStringLiteral("январь"), QStringLiteral("декабрь"), QStringLiteral("январь"),
                                     QStringLiteral("декабрь")}));
}

// A complete saved month of the chart: thirteen element lines and a transit block.
SavedMonth completeMonth(int month, int year, const std::string& chartName) {
  SavedMonth m;
  m.month = month, m.year = year, m.chartName = chartName;
  for (int i = 0; i < 13; ++i) m.section(MonthSection::Elements).push_back(Ru("Солнце в 1 доме"));
  m.block(MonthBlock::Transits).assign(DaysInMonth(month, year), Lines{});
  m.block(MonthBlock::Transits)[9] = {Ru("Марс  соединение  Солнце")};
  return m;
}

// "Прогноз > На месяц...", the chart picked in the archive: the month options' "Из архива"
// shows the saved months of the chart; "Открыть" shows the month on the month page, and
// the page's "Интерпретация" builds the theme table of that month, keeping its day scores.
TEST_F(ForecastWindowsThroughTheShell, ASavedMonthOpensOnTheMonthPageAndItsThemeTableIsBuilt) {
  MainWindow window;  // its first start empties DAILY, where the months are kept
  const std::string name = archiveName();
  const fs::path folder = ProgramFolder::path(SavedMonthFolder(name, "0012"));
  fs::create_directories(folder);
  ASSERT_TRUE(WriteLines(SavedMonthPath(folder, SavedMonthFileName(2, 2025)), SavedMonthFileLines(completeMonth(2, 2025, name))));
  MonthForecastWindowSet& month = MonthForecastWindowSet::of(window);
  QString optionsFor;
  ModalSteps steps;
  steps
      .then<MonthOptionsDialog>([&](MonthOptionsDialog& d) {
        optionsFor = d.windowTitle();
        FindButton(d, QStringLiteral("Из архива"))->click();
      })
      .then<SavedMonthsWindow>([](SavedMonthsWindow& saved) {
        ASSERT_EQ(saved.list()->count(), 1);
        saved.list()->setCurrentRow(0);
        saved.list()->item(0)->setSelected(true);
        FindButton(saved, QStringLiteral("Открыть"))->click();
      });
  window.action(MenuItemId::MonthForecast)->trigger();
  ASSERT_TRUE(window.chartDataWindowSet().archive().isVisible());
  window.chartDataWindowSet().archive().pickPreset("0012");
  ASSERT_TRUE(testsupport::WaitUntil([&] { return steps.taken() == 2 && month.window().isVisible(); }, 5000))
      << messages_.shown.join('\n').toStdString();
  ASSERT_TRUE(month.window().shownMonth());
  EXPECT_EQ(month.window().shownMonth()->month, 2);
  EXPECT_EQ(month.window().shownMonth()->year, 2025);
  EXPECT_EQ(SharedMonthForecastState().month, 2);
  EXPECT_EQ(SharedMonthForecastState().year, 2025);
  EXPECT_EQ(SharedMonthForecastState().dayCount, 28);

  QAction* themes = MenuAction(month.window(), {QStringLiteral("Прогноз"), QStringLiteral("Интерпретация")});
  ASSERT_TRUE(themes);
  themes->trigger();
  const fs::path scores = folder / MonthScoreCacheName(2, 2025);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return fs::exists(scores) && month.themeTable().isVisible(); }, 10000))
      << messages_.shown.join('\n').toStdString();
  EXPECT_FALSE(month.themeTable().running());
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('\n').toStdString();
  month.themeTable().close();
  month.window().close();
}

// "Радикс > Ректификация > Ректификация..." of a chart without events starts the entry:
// an event known to the month, accepted with "Применить", is in the chart's list of
// equatorial arcs; "Далее" opens the entry of events known to the day, whose solar-return
// place the main window's place chooser asks; its event is in the list of secondary arcs,
// and its "Далее" shows the rectification window over both lists.
TEST_F(ForecastWindowsThroughTheShell, TheEventsEnteredInTheRectificationWizardAreListed) {
  const std::string novosibirsk = FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 56});
  ASSERT_TRUE(WriteLines(AtlasPath(), {novosibirsk}));
  fs::create_directories(ProgramFolder::path("Rectif"));
  const ChartData& c = SharedCurrentChart();
  MainWindow window;
  QAction* start = MenuAction(window, {QStringLiteral("Радикс"), QStringLiteral("Ректификация"), QStringLiteral("Ректификация...")});
  ASSERT_TRUE(start);
  start->trigger();
  auto* equatorial = window.findChild<EquatorialEventDialog*>();
  ASSERT_TRUE(equatorial && equatorial->isVisible());
  equatorial->events()->setCurrentRow(2);   // the third kind of event
  equatorial->month()->setCurrentIndex(7);  // August
  equatorial->year()->setEditText(QStringLiteral("2010"));
  equatorial->applyButton()->click();
  EXPECT_EQ(ReadLines(RectificationListPath(c.name, c.archiveId, RectificationList::EquatorialArcs)).value_or(Lines{}),
            Lines{EquatorialEventLine(8, 2010, 3, SexOf(c.recordKind))});

  equatorial->nextButton()->click();
  NatalSolarEventDialog* natal = nullptr;
  ASSERT_TRUE(testsupport::WaitUntil([&] { return (natal = window.findChild<NatalSolarEventDialog*>()) && natal->isVisible(); }, 5000));
  EXPECT_FALSE(equatorial->isVisible());
  QString chooserCaption;
  ModalSteps steps;
  steps.then<PlaceChooserWindow>([&](PlaceChooserWindow& chooser) {
    chooserCaption = chooser.windowTitle();
    chooser.atlasPanel()->setCurrentLine(novosibirsk);
    chooser.apply();
  });
  natal->events()->setCurrentRow(16);  // event 17
  natal->day()->setText(QStringLiteral("20"));
  natal->month()->setCurrentIndex(10);  // November
  natal->year()->setEditText(QStringLiteral("2012"));
  natal->hour()->setValue(10);
  natal->applyButton()->click();
  EXPECT_EQ(steps.taken(), 1u);
  EXPECT_TRUE(chooserCaption.contains(QStringLiteral("Ректификация"))) << chooserCaption.toStdString();
  const Lines secondary =
      ReadLines(RectificationListPath(c.name, c.archiveId, RectificationList::SecondaryArcs)).value_or(Lines{});
  ASSERT_EQ(secondary.size(), 1u);
  const auto event = ParseRectificationEventLine(secondary[0]);
  ASSERT_TRUE(event);
  EXPECT_EQ(std::vector<int>({event->number, event->day, event->month, event->year, event->hour}),
            std::vector<int>({17, 20, 11, 2012, 10}));
  EXPECT_EQ(event->solarReturnPlace, (EarthPlace{55, 2, 82, 56}));

  FindButton(*natal, QStringLiteral("Далее"))->click();
  RectificationWindow& events = window.rectification().controller().rectificationWindow();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return events.isVisible(); }, 5000));
  EXPECT_FALSE(natal->isVisible());
  EXPECT_EQ(messages_.shown.size(), 2) << messages_.shown.join('\n').toStdString();  // "Событие добавлено." twice
  events.close();
}

}  // namespace
}  // namespace vm
