// Every command that saves a picture, through the windows' own menus and the shell's real
// wiring: the save dialog offers one kind of name (no blank before the extension, two charts
// as «A - B», the same from the synastry window and the main window), and when no program
// on the desktop opens the file the message says first that it was saved, and where.
#include "app/appservices.h"
#include "app/chartdatawindowset.h"
#include "app/dailyforecastwindowset.h"
#include "app/longtermwindowset.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/monthforecastwindowset.h"
#include "app/programstate.h"
#include "app/rectificationwindowset.h"
#include "app/synastrywindowset.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/ui/dailyforecastwindow.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/longterm/ui/longtermtablewindow.h"
#include "forecast/longterm/ui/savedforecastswindow.h"
#include "forecast/month/savedmonth.h"
#include "forecast/month/savedmonthlist.h"
#include "forecast/month/ui/monthforecastwindow.h"
#include "forecast/month/ui/monthoptionsdialog.h"
#include "forecast/month/ui/savedmonthswindow.h"
#include "forecast/month/ui/themetablewindow.h"
#include "rectify/ui/offsettableswindow.h"
#include "rectify/ui/rectificationcontroller.h"
#include "synastry/ui/synastrywindow.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/modalsteps.h"
#include "tests/app/novosibirskchart.h"
#include "tests/app/savedforecastfiles.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testsupport::FindButton;
using testsupport::ModalSteps;

std::vector<QMessageBox*> shownBoxes() {
  std::vector<QMessageBox*> out;
  for (QWidget* w : QApplication::allWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) out.push_back(box);
  return out;
}

void closeBoxes() {
  for (QMessageBox* box : shownBoxes()) box->close();
  QApplication::processEvents();
}

// The window's own command that saves its picture in JPEG («в формате JPEG...» or «Сохранить
// в формате JPEG...»; not the archive's «формат JPEG...», nor a command of a window it owns).
QAction* saveJpegAction(QWidget& window) {
  for (QAction* a : window.findChildren<QAction*>()) {
    QObject* owner = a->parent();  // a menu stands for the window whose bar holds it
    while (owner && (!owner->isWidgetType() || qobject_cast<QMenu*>(owner))) owner = owner->parent();
    if (owner && static_cast<QWidget*>(owner)->window() == &window && a->text().contains(QStringLiteral("в формате JPEG")))
      return a;
  }
  return nullptr;
}

// Иван Петров (0012) with his partner Мария Сидорова (0013), a saved long-term forecast and a
// saved month of his.
class SavedFilesThroughTheShell : public testsupport::NovosibirskChartTest {
 protected:
  void SetUp() override {
    NovosibirskChartTest::SetUp();
    ASSERT_TRUE(archiveWithPartner());
  }
  void TearDown() override { closeBoxes(); }

  static std::string archiveName() { return Trim(ParseArchiveLine(FormatArchiveLine(SharedCurrentChart())).name); }

  // The long-term table showing a saved forecast of 03.2024 to 08.2026.
  static void showLongTermTable(MainWindow& window) {
    SavedForecast saved;
    ASSERT_TRUE(testsupport::WriteSavedLongTermForecast(archiveName(), "0012", saved));
    ModalSteps steps;
    steps.then<LongTermForecastDialog>([](LongTermForecastDialog& d) { FindButton(d, QStringLiteral("Из архива"))->click(); })
        .then<SavedLongTermForecastsWindow>([&](SavedLongTermForecastsWindow& list) {
          list.list()->setCurrentRow(0);
          list.list()->item(0)->setSelected(true);
          FindButton(list, QStringLiteral("Открыть"))->click();
        });
    window.action(MenuItemId::LongTermForecast)->trigger();
    window.chartDataWindowSet().archive().pickPreset("0012");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return steps.taken() == 2 && !QApplication::activeModalWidget(); }, 5000));
    ASSERT_TRUE(window.longTerm().table().isVisible());
  }

  // The month page showing a saved February 2025, and its theme table built.
  static void showMonth(MainWindow& window) {
    const std::string name = archiveName();
    const fs::path folder = ProgramFolder::path(SavedMonthFolder(name, "0012"));
    fs::create_directories(folder);
    ASSERT_TRUE(WriteLines(SavedMonthPath(folder, SavedMonthFileName(2, 2025)),
                           SavedMonthFileLines(testsupport::CompleteSavedMonth(2, 2025, name))));
    MonthForecastWindowSet& month = MonthForecastWindowSet::of(window);
    ModalSteps steps;
    steps.then<MonthOptionsDialog>([](MonthOptionsDialog& d) { FindButton(d, QStringLiteral("Из архива"))->click(); })
        .then<SavedMonthsWindow>([](SavedMonthsWindow& saved) {
          saved.list()->setCurrentRow(0);
          saved.list()->item(0)->setSelected(true);
          FindButton(saved, QStringLiteral("Открыть"))->click();
        });
    window.action(MenuItemId::MonthForecast)->trigger();
    window.chartDataWindowSet().archive().pickPreset("0012");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return steps.taken() == 2 && month.window().isVisible(); }, 5000));
    QAction* themes = testsupport::MenuAction(month.window(), {QStringLiteral("Прогноз"), QStringLiteral("Интерпретация")});
    ASSERT_TRUE(themes);
    themes->trigger();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return month.themeTable().isVisible() && !month.themeTable().running(); }, 10000));
  }

  // The synastry of the two charts, picked in the archive.
  static void showSynastry(MainWindow& window) {
    QTimer closer;  // the return places the pair may ask are not given
    QObject::connect(&closer, &QTimer::timeout, [] {
      if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    closer.start(20);
    window.action(MenuItemId::Combination)->trigger();
    ArchiveWindow& archive = window.chartDataWindowSet().archive();
    archive.pickPreset("0012");
    ASSERT_TRUE(testsupport::WaitUntil(
        [] { return SharedModeState().requests.callerMode == CallerMode::SecondSynastryPartner; }, 5000));
    archive.pickPreset("0013");
    ASSERT_TRUE(testsupport::WaitUntil([] { return SharedCombinationPair().chosen; }, 10000));
    ASSERT_TRUE(window.synastry().window().isVisible());
  }

  // The daily forecast of the chart shown, run by its window.
  void showDaily(MainWindow& window) {
    // The house systems and the transit options as the date dialog hands them to their owner.
    ChartSettingsValues& settings = SharedAppServices().settings;
    ASSERT_TRUE(settings.changeOptionLines("HOUSES", {Ru("Плацидус"), Ru("Плацидус"), Ru("Плацидус"), Ru("Плацидус")}));
    ASSERT_TRUE(settings.changeOptionLines("CONT-D", {"0", "0", "0", "0"}));
    DailyForecastState& s = SharedDailyForecastState();
    s.chartId = "0012";
    s.chartName = SharedCurrentChart().name;
    s.forecastMoment = {14, 12, 2026, 6, 0, 0};
    s.returnMoment = {30, 4, 2026, 20, 10, 4};
    s.returnPlace = {55, 0, 37, 37};
    ASSERT_TRUE(window.daily().window().runForecast()) << messages_.shown.join('\n').toStdString();
    window.daily().window().show();
  }

  testsupport::RecordingMessages messages_;
};

TEST_F(SavedFilesThroughTheShell, EverySavedPictureIsNamedOneWayAndSaidToBeSaved) {
  MainWindow window;
  window.show();
  struct Case {
    const char* what;
    std::function<void()> show;         // brings the window up with something to save
    std::function<QWidget&()> window;   // the window whose «в формате JPEG...» saves
    QString offered;                    // the name the save dialog offers
    bool replaces = false;              // the name is that of a file saved before: asked, and replaced
  };
  const QString pair = QStringLiteral("Иван Петров - Мария Сидорова.jpg");
  const Case cases[] = {
      {"the synastry window", [&] { showSynastry(window); }, [&]() -> QWidget& { return window.synastry().window(); }, pair},
      // The same name as the synastry window's picture: the question to replace it is the proof.
      {"the main window over the pair", [] {}, [&]() -> QWidget& { return window; }, pair, true},
      {"the daily forecast", [&] { showDaily(window); }, [&]() -> QWidget& { return window.daily().window(); },
       QStringLiteral("Иван Петров - 14.12.2026  6-00 GMT.jpg")},
      {"the month page", [&] { showMonth(window); },
       [&]() -> QWidget& { return MonthForecastWindowSet::of(window).window(); },
       QStringLiteral("Иван Петров - февраль 2025.jpg")},
      {"the theme table", [] {}, [&]() -> QWidget& { return MonthForecastWindowSet::of(window).themeTable(); },
       QStringLiteral("Иван Петров - февраль 2025 - Инт.jpg")},
      {"the long-term table", [&] { showLongTermTable(window); }, [&]() -> QWidget& { return window.longTerm().table(); },
       QStringLiteral("Иван Петров - 03.2024 - 08.2026.jpg")},
      {"the rectification tables", [] {},
       [&]() -> QWidget& {
         // The tables of the chart as a run shows them (an empty run file: nothing computed).
         auto& tables = window.rectification().controller().tablesWindow();
         tables.setPage(SharedCurrentChart().name, {}, 1000.0, 1000.0);
         tables.show();
         return tables;
       },
       QStringLiteral("Иван Петров - Ректификация.jpg")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(c.show());
    QWidget& saving = c.window();
    QAction* save = saveJpegAction(saving);
    ASSERT_TRUE(save);
    testsupport::FakeDesktopOpener opener(3);  // no program opens the file
    QString offered, folder;
    ModalSteps steps;
    steps.then<QFileDialog>([&](QFileDialog& dialog) {
      offered = fs::path(dialog.selectedFiles().value(0).toStdString()).filename().string().c_str();
      folder = dialog.directory().dirName();
      QMetaObject::invokeMethod(&dialog, "accept", Qt::QueuedConnection);
    });
    QString question;
    if (c.replaces)
      steps.then<QMessageBox>([&](QMessageBox& box) {
        question = box.text();
        box.button(QMessageBox::Yes)->click();
      });
    save->trigger();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return steps.taken() == steps.count() && !QApplication::activeModalWidget(); }, 5000));
    if (c.replaces) {
      EXPECT_TRUE(question.contains(QStringLiteral("/JPEG/") + c.offered)) << question.toStdString();
    }
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(folder, QStringLiteral("JPEG"));
    const QStringList opened = opener.opened();
    ASSERT_EQ(opened.size(), 1) << messages_.shown.join('\n').toStdString();
    EXPECT_TRUE(fs::exists(opened[0].toStdString())) << opened[0].toStdString();
    const std::vector<QMessageBox*> boxes = shownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const QString text = boxes[0]->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Файл сохранён: «") + opened[0] + QStringLiteral("»")))
        << text.toStdString();
    closeBoxes();
  }
}

}  // namespace
}  // namespace vm
