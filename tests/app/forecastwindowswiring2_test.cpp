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

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QListWidget>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/app/savedforecastfiles.h"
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
  ASSERT_TRUE(testsupport::WriteSavedLongTermForecast(archiveName(), "0012", saved));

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

// The long-term dialog answers Enter in every one of its fields as «Применить» does, the
// field it opens with first: a period before the birth (Иван Петров, 1985) is refused with the
// same message each time, and the dialog names both months in one case.
TEST_F(ForecastWindowsThroughTheShell, EnterInEveryLongTermFieldPressesApply) {
  MainWindow window;
  QStringList byClick, monthNames;
  std::vector<std::pair<QString, QStringList>> byEnter;  // the field, the messages Enter gave
  ModalSteps steps;
  steps.then<LongTermForecastDialog>([&](LongTermForecastDialog& d) {
    for (QComboBox* box : {d.monthFromBox(), d.monthToBox()}) monthNames << box->itemText(0) << box->itemText(11);
    d.yearFromBox()->setEditText(QStringLiteral("1950"));
    d.yearToBox()->setEditText(QStringLiteral("1951"));
    // The field the dialog opens with, then every field that takes the focus.
    QList<QWidget*> fields{QApplication::focusWidget()};
    for (QWidget* w : d.findChildren<QWidget*>())
      if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QPushButton*>(w) && w->isVisible() &&
          !qobject_cast<QLineEdit*>(w))
        fields << w;
    messages_.shown.clear();
    FindButton(d, QStringLiteral("Применить"))->click();
    byClick = messages_.shown;
    for (QWidget* field : fields) {
      if (!field) continue;
      messages_.shown.clear();
      field->setFocus();
      QWidget* typed = QApplication::focusWidget() ? QApplication::focusWidget() : field;
      QTest::keyClick(typed, Qt::Key_Return);
      QTest::qWait(10);
      byEnter.emplace_back(QString::fromLatin1(field->metaObject()->className()) + " " + field->objectName() +
                               (qobject_cast<QAbstractButton*>(field) ? qobject_cast<QAbstractButton*>(field)->text()
                                                                      : QString()),
                           messages_.shown);
    }
    d.close();
  });
  window.chartDataWindowSet().archive();
  MenuAction(window, {QStringLiteral("Прогноз"), QStringLiteral("Долгосрочный...")})->trigger();
  window.chartDataWindowSet().archive().pickPreset("0012");
  ASSERT_TRUE(testsupport::WaitUntil([&] { return steps.taken() == 1 && !QApplication::activeModalWidget(); }, 5000));
  ASSERT_FALSE(byClick.isEmpty());
  ASSERT_GE(byEnter.size(), 18u);  // four period boxes, two house systems, twelve options
  for (const auto& [field, seen] : byEnter) EXPECT_EQ(seen, byClick) << field.toStdString();
  EXPECT_EQ(monthNames, QStringList({QStringLiteral("январь"), QStringLiteral("декабрь"), QStringLiteral("январь"),
                                     QStringLiteral("декабрь")}));
}

// "Прогноз > На месяц...", the chart picked in the archive: the month options' "Из архива"
// shows the saved months of the chart; "Открыть" shows the month on the month page, and
// the page's "Интерпретация" builds the theme table of that month, keeping its day scores.
TEST_F(ForecastWindowsThroughTheShell, ASavedMonthOpensOnTheMonthPageAndItsThemeTableIsBuilt) {
  MainWindow window;  // its first start empties DAILY, where the months are kept
  const std::string name = archiveName();
  const fs::path folder = ProgramFolder::path(SavedMonthFolder(name, "0012"));
  fs::create_directories(folder);
  ASSERT_TRUE(WriteLines(SavedMonthPath(folder, SavedMonthFileName(2, 2025)), SavedMonthFileLines(testsupport::CompleteSavedMonth(2, 2025, name))));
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
