// The synastry, the daily forecast's windows and the long-term HTML page opened through the
// main window's own wiring: a command of each window reaches the shell, and the shell's
// effect is seen in the program's state or files.
#include "app/chartdatawindowset.h"
#include "app/dailyforecastwindowset.h"
#include "app/mainwindow.h"
#include "app/appservices.h"
#include "app/pointtablewindowset.h"
#include "app/programstate.h"
#include "chart/ui/pointtablewindow.h"
#include "app/modestate.h"
#include "forecast/longterm/movingchart.h"
#include "app/settingswindowset.h"
#include "app/windowopenings.h"
#include "chart/combinedchart.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/daily/ui/forecastdatedialog.h"
#include "forecast/longterm/ui/longtermpagewindow.h"
#include "ui/menukeys.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/widgettest.h"
#include "tests/support/wait.h"

namespace vm {
namespace {

// The Novosibirsk chart saved as 0012, a second chart, 0013, born in the same place, and an
// atlas of that one place.
class WindowsThroughTheShell : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    ASSERT_TRUE(archiveWithPartner());
    ASSERT_TRUE(WriteLines(AtlasPath(),
                           {FormatAtlasLine(Ru("Новосибирск"), "RU-Novosibirsk", {55, 2, 82, 56})}));
  }

  static QAction* menuAction(QMainWindow& window, const QString& menu, const QString& item) {
    for (QAction* m : window.menuBar()->actions())
      if (WithoutMenuKey(m->text()) == menu && m->menu())
        for (QAction* a : m->menu()->actions())
          if (WithoutMenuKey(a->text()) == item) return a;
    return nullptr;
  }

  testsupport::RecordingMessages messages_;
};

// Both picks of "Совмещение..." go through the archive window; a place chooser asked for a
// return place is closed without one, as a user who gives none. The pair ends on the main
// window's wheel.
TEST_F(WindowsThroughTheShell, TheSynastryOfTwoArchivePicksIsShownCombinedOnTheMainWheel) {
  MainWindow window;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  closer.start(20);
  ArchiveWindow& archive = window.chartDataWindowSet().archive();
  SharedModeState().requests.callerMode = CallerMode::FirstSynastryPartner;
  archive.pickPreset("0012");
  ASSERT_TRUE(testsupport::WaitUntil([] { return SharedModeState().requests.callerMode == CallerMode::SecondSynastryPartner; }, 5000));
  EXPECT_TRUE(archive.isVisible());  // the archive is offered for the second partner
  archive.pickPreset("0013");
  ASSERT_TRUE(testsupport::WaitUntil([] { return SharedCombinationPair().chosen; }, 30000));
  EXPECT_EQ(SharedCombinationPair().first.archiveId, "0012");
  EXPECT_EQ(SharedCombinationPair().second.archiveId, "0013");
  EXPECT_TRUE(SharedModeState().chart.twoChartFlag);
  EXPECT_EQ(SharedModeState().chart.twoChartView, 2);
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join("\n").toStdString();
}

// "Радикс > Совмещение...": each archive pick says which chart it picks, the second naming
// the first; the place chooser's question names whose solar return it asks about and why.
TEST_F(WindowsThroughTheShell, TheSynastryPickersSayWhatTheyPickAndWhy) {
  MainWindow window;
  QStringList questions;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    for (QLabel* l : w->findChildren<QLabel*>())
      if (l->text().startsWith(QStringLiteral("Укажите"))) questions << l->text();
    w->close();
  });
  closer.start(20);
  ArchiveWindow& archive = window.chartDataWindowSet().archive();
  QAction* combination = menuAction(window, QStringLiteral("Радикс"), QStringLiteral("Совмещение..."));
  ASSERT_TRUE(combination);
  combination->trigger();
  EXPECT_TRUE(archive.isVisible());
  EXPECT_EQ(archive.pickPurpose(), QStringLiteral("Совмещение: выберите первый гороскоп"));
  EXPECT_TRUE(archive.windowTitle().startsWith(archive.pickPurpose())) << archive.windowTitle().toStdString();
  archive.pickPreset("0012");
  ASSERT_TRUE(testsupport::WaitUntil([] { return SharedModeState().requests.callerMode == CallerMode::SecondSynastryPartner; }, 5000));
  EXPECT_EQ(archive.pickPurpose(), QStringLiteral("Совмещение: выберите второй гороскоп (первый — «Иван Петров»)"));
  archive.pickPreset("0013");
  ASSERT_TRUE(testsupport::WaitUntil([] { return SharedCombinationPair().chosen; }, 30000));
  // Иван Петров was born before Мария Сидорова: his last solar return before her birth is
  // asked about; hers, after his birth, is not.
  ASSERT_EQ(questions.size(), 1) << questions.join('\n').toStdString();
  EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Укажите местоположение владельца гороскопа «Иван Петров» на ")))
      << questions[0].toStdString();
  EXPECT_TRUE(questions[0].contains(QStringLiteral("последнего соляра перед гороскопом «Мария Сидорова»")))
      << questions[0].toStdString();
  EXPECT_TRUE(questions[0].contains(QStringLiteral("1987")));
  // Opened again for a chart of its own, the archive says nothing about a synastry.
  menuAction(window, QStringLiteral("Радикс"), QStringLiteral("Из архива..."))->trigger();
  EXPECT_TRUE(archive.pickPurpose().isEmpty());
}

// "Таблицы > Астероиды" stays with the chart shown: another chart opened from the archive
// while the table is open gives the table of that chart, under its name.
TEST_F(WindowsThroughTheShell, AnOpenPointTableFollowsTheChartShown) {
  MainWindow window;
  SharedAppServices().chart->openArchiveChart("0012");
  window.dispatcher().tick();
  menuAction(window, QStringLiteral("Таблицы"), QStringLiteral("Астероиды"))->trigger();
  PointTableWindow& table = window.pointTables().window();
  const QString waiting = table.tableView()->toPlainText();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return table.tableView()->toPlainText() != waiting; }, 5000));
  EXPECT_EQ(table.windowTitle(), QStringLiteral("Астероиды - Иван Петров"));
  const QString first = table.tableView()->toPlainText();

  SharedAppServices().chart->openArchiveChart("0013");
  window.dispatcher().tick();
  EXPECT_EQ(table.windowTitle(), QStringLiteral("Астероиды - Мария Сидорова"));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return table.tableView()->toPlainText() != first; }, 5000));
  EXPECT_TRUE(table.isVisible());
}

// "Имя..." of the daily forecast window asks the archive for another chart; the date
// dialog's "Применить" in the moving-moment use moves the main window's moving chart.
TEST_F(WindowsThroughTheShell, TheDailyForecastWindowsReachTheArchiveAndTheMovingChart) {
  MainWindow window;
  DailyForecastWindow& daily = window.daily().window();
  QAction* name = menuAction(daily, QStringLiteral("Прогноз"), QStringLiteral("Имя..."));
  ASSERT_TRUE(name);
  name->trigger();
  EXPECT_EQ(SharedModeState().requests.callerMode, CallerMode::DailyForecast);
  EXPECT_TRUE(SharedDailyForecastState().chosenByName);
  EXPECT_TRUE(window.chartDataWindowSet().archive().isVisible());
  window.chartDataWindowSet().archive().hide();

  bool applied = false;
  // Read at once: the 100 ms dispatcher may take the request up before the dialog returns.
  RedrawRequest requested = RedrawRequest::Idle;
  QTimer::singleShot(0, [&] {
    ForecastDateDialog& d = window.daily().dateDialog();
    d.setTypedMoment(DailyMoment{3, 4, 2030, 15, 45, 0});
    applied = d.apply();
    requested = SharedModeState().requests.redrawRequest;
  });
  window.daily().openMovingMomentDate();
  ASSERT_TRUE(applied);
  const CivilDateTime& m = SharedMovingChartState().moment;
  EXPECT_EQ(m.day, 3);
  EXPECT_EQ(m.month, 4);
  EXPECT_EQ(m.year, 2030);
  EXPECT_EQ(requested, RedrawRequest::WithTimeStep);
}

// "Долгосрочный HTML...": "Применить" writes the page of the main window's chart and hands
// it to the desktop's browser.
TEST_F(WindowsThroughTheShell, TheLongTermPageOfTheMainChartIsWrittenAndOpened) {
  testsupport::FakeDesktopOpener opener;
  MainWindow window;
  window.settingsWindows().showLongTermHtml(LongTermHtmlOpening{{2025, 2026, 2027, 2028, 2029, 2030, 2031, 2032}, 2026, 0, 12});
  ASSERT_TRUE(window.settingsWindows().longTermPage().apply());
  const QStringList opened = opener.opened();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("long.htm"))) << opened[0].toStdString();
  const auto page = ReadFileBytes(opened[0].toStdString());
  ASSERT_TRUE(page);
  EXPECT_NE(page->find(Ru("Иван Петров")), std::string::npos);
}

}  // namespace
}  // namespace vm
