#include "app/chartdatawindowset.h"
#include "app/programstate.h"
#include "chartdata/atlas.h"
#include "app/mainwindow.h"
#include "app/modestate.h"
#include "app/appservices.h"
#include "chart/chartresults.h"
#include "interp/ui/aspecttablewindow.h"
#include "app/aspecttablewindowset.h"
#include "app/speechwindowset.h"
#include "core/programfolder.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/placechooserwindow.h"
#include "core/textfile.h"
#include "core/cp1251.h"
#include "core/utf8text.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chart/chartstore.h"
#include "app/chartpicture.h"
#include "ui/menukeys.h"

#include <QAction>
#include <QDialog>
#include <QSpinBox>
#include <filesystem>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "tests/app/programstatescopes.h"
#include "tests/app/shippedfolder.h"
#include "tests/app/testapplication.h"
#include "tests/app/appservicefakes.h"

namespace vm {
namespace {

QApplication& application() { return testsupport::SharedTestApplication(); }

TEST(MainWindow, MenuBarFollowsTheRulesOnATick) {
  application();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  SharedModeState().chart.kind = ChartKind::Natal;
  SharedModeState().chart.secondChartKind = SecondChartKind::Transits;

  MainWindow window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Velmora 8.3"));
  const QStringList expected = {"Радикс", "Актуал", "Хорар", "Поиск", "Элекция",
                                "Прогноз", "Аспекты", "Дома", "Позиция", "Таблицы",
                                "Изображение", "Обмен", "Справка"};
  QStringList menus;
  for (QAction* a : window.menuBar()->actions()) menus << WithoutMenuKey(a->text());
  EXPECT_EQ(menus, expected);

  window.dispatcher().tick();
  EXPECT_EQ(WithoutMenuKey(window.action(MenuItemId::AspectTable)->text()), QStringLiteral("Список транзитов"));
  EXPECT_TRUE(window.action(MenuItemId::RadixInterpretation)->isEnabled());
  EXPECT_FALSE(window.action(MenuItemId::Pause)->isEnabled());
  EXPECT_TRUE(window.action(MenuItemId::CancelMovingChart)->isEnabled());
  EXPECT_TRUE(window.action(MenuItemId::PictureAspectTable)->isChecked());  // CHECK default

  // "Производные дома" takes its mark and shows the first derived house, starting at I.
  QAction* derived = window.action(MenuItemId::HoraryDerivedHouses);
  derived->setEnabled(true);
  window.derivedHouseSpin()->setValue(5);
  derived->trigger();
  EXPECT_TRUE(derived->isChecked());
  EXPECT_TRUE(window.derivedHouseSpin()->isVisibleTo(&window));
  EXPECT_EQ(window.derivedHouseSpin()->value(), 1);
  derived->trigger();
  EXPECT_FALSE(derived->isChecked());

  // An aspect family's mark follows the filter state its command sets, with its "Все".
  QAction* harmonious = window.action(MenuItemId::Harmonious);
  QAction* septiles = window.action(MenuItemId::Septiles);
  harmonious->trigger();
  septiles->trigger();
  EXPECT_EQ(SharedModeState().chart.aspectFamily, '7');
  EXPECT_FALSE(harmonious->isChecked());
  EXPECT_TRUE(septiles->isChecked());
  EXPECT_TRUE(window.action(MenuItemId::AllFamilies)->isVisible());
  window.action(MenuItemId::AllFamilies)->trigger();
  EXPECT_FALSE(septiles->isChecked());
  EXPECT_FALSE(window.action(MenuItemId::AllFamilies)->isVisible());
  EXPECT_EQ(SharedModeState().chart.aspectFamily, 'L');

  // A house system is stored in Z and marked, the chart shown being in the archive.
  ChartData shown;
  shown.name = Ru("Проба");
  shown.moment.day = 1, shown.moment.month = 5, shown.moment.year = 1980, shown.moment.hour = 10;
  shown.coordinates.latDeg = 55, shown.coordinates.latMin = 45, shown.coordinates.lonDeg = 37, shown.coordinates.lonMin = 37;
  shown.archiveId = "0042";
  shown.recordKind = RecordKind::Man;
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(shown)}));
  *state.chart = shown;
  window.action(HouseSystemItem(HouseSystem::Koch))->trigger();
  EXPECT_TRUE(window.action(HouseSystemItem(HouseSystem::Koch))->isChecked());
  EXPECT_FALSE(window.action(HouseSystemItem(HouseSystem::Placidus))->isChecked());
  EXPECT_EQ(ReadLines(ProgramFolder::path("Z")), (Lines{"2", "0"}));

  // The chart shown was deleted from the archive meanwhile: the chart held is drawn with the
  // next system all the same (the archive is not searched again), and the menu marks it.
  ASSERT_TRUE(WriteArchive({}));
  window.action(HouseSystemItem(HouseSystem::Placidus))->trigger();
  EXPECT_FALSE(window.action(HouseSystemItem(HouseSystem::Koch))->isChecked());
  EXPECT_TRUE(window.action(HouseSystemItem(HouseSystem::Placidus))->isChecked());
  EXPECT_EQ(ReadLines(ProgramFolder::path("Z")), (Lines{"1", "0"}));
}

TEST(MainWindow, PictureIsAsTallAsTheWheelAndStaysPutUnderTheFilterLabel) {
  application();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  {
    MainWindow window;
    window.resize(1200, 900);
    window.show();
    window.dispatcher().openLiveChart();
    QApplication::processEvents();
    auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // The default wheel: centre 330 + ring 286, and 798 below for the tables and hints.
    EXPECT_EQ(area->widget()->height(), 330 + 286 + 798);
    const int top = area->mapTo(&window, QPoint(0, 0)).y();

    window.action(MenuItemId::Harmonious)->trigger();
    window.dispatcher().tick();
    QApplication::processEvents();
    bool shown = false;
    for (QLabel* label : window.findChildren<QLabel*>())
      shown = shown || label->text().contains(QStringLiteral("гармоничные"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(area->mapTo(&window, QPoint(0, 0)).y(), top);
  }
}

// The texts of the information boxes the window has open, closed after reading.
QStringList takeBoxTexts(MainWindow& window) {
  QStringList texts;
  for (QMessageBox* box : window.findChildren<QMessageBox*>()) {
    texts << box->text();
    box->close();
    delete box;
  }
  return texts;
}

// A kind-settings file that is missing, unreadable or damaged comes back from its reserve
// copy, saying so; without a reserve copy the file is named and the picture drawn last
// stays. A trailing blank is no damage.
TEST(MainWindow, AKindSettingsFileIsMendedFromItsReserveCopyOrNamed) {
  application();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(VELMORA_SOURCE_DIR) / "data";
  fs::create_directory(ProgramFolder::root() / "Reserve");
  fs::copy_file(shipped / "Reserve" / "XA", ProgramFolder::root() / "Reserve" / "XA");
  const Lines xa = *ReadLines(shipped / "XA");
  {
    MainWindow window;
    fs::remove(ProgramFolder::path("XA"));
    window.dispatcher().openLiveChart();
    EXPECT_EQ(ReadLines(ProgramFolder::path("XA")), std::optional<Lines>(xa));
    EXPECT_EQ(takeBoxTexts(window),
              QStringList{"Файл настроек «XA» не найден: он восстановлен из резервной копии в папке Reserve."});

    Lines damaged = xa;
    damaged[0] = "600x";
    damaged[1] = damaged[1] + " ";  // a trailing blank, as editors leave it
    ASSERT_TRUE(WriteLines(ProgramFolder::path("XA"), damaged));
    window.dispatcher().openLiveChart();
    EXPECT_EQ(takeBoxTexts(window),
              QStringList{QString::fromStdString("Файл настроек «XA» поврежден: строка 1 («600x») не читается как "
                                                 "целое число. Взято значение из резервной копии в папке Reserve: " +
                                                 xa[0] + "; файл исправлен.")});
    EXPECT_EQ(SharedChartStore().settings.kind.orbTable.at(1, 1), std::stoi(xa[0]));
    Lines fixed = damaged;
    fixed[0] = xa[0];
    EXPECT_EQ(ReadLines(ProgramFolder::path("XA")), std::optional<Lines>(fixed));

    const QImage before = window.chartPicture().image().copy();
    fs::remove(ProgramFolder::path("Reserve/XA"));
    fs::remove(ProgramFolder::path("XA"));
    fs::create_directory(ProgramFolder::root() / "XA");  // unreadable: a folder stands there
    SharedModeState().requests.redrawRequest = RedrawRequest::Requested;
    window.dispatcher().tick();
    window.dispatcher().tick();  // the same failure is told once
    const QStringList told = takeBoxTexts(window);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], QStringLiteral("Файл настроек «XA» не удается прочитать, а его резервной копии в папке "
                                      "Reserve нет или она повреждена.\nГороскоп не пересчитан: на экране "
                                      "остается прежний рисунок."));
    EXPECT_EQ(window.chartPicture().image(), before);
  }
}

// The aspect table follows the chart shown at once, with that chart's title: a natal
// chart, then the live chart of "Гороскоп" (before, its rows and title stayed with the
// natal chart until the next redraw of the minute or of the coordinates).
TEST(MainWindow, TheAspectTableFollowsTheChartShownWithItsTitle) {
  application();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  testsupport::PrepareShippedFolderPastStartup(dir, *state.mode);
  ChartData natal;
  natal.name = Ru("Проба");
  natal.moment = {1, 5, 1980, 10, 0, 0};
  natal.coordinates.latDeg = 55, natal.coordinates.latMin = 45, natal.coordinates.lonDeg = 37, natal.coordinates.lonMin = 37;
  natal.archiveId = "0042";
  natal.recordKind = RecordKind::Man;
  ASSERT_TRUE(WriteArchive({FormatArchiveLine(natal)}));
  {
    MainWindow window;
    window.dispatcher().openLiveChart();
    SharedAppServices().chart->openArchiveChart("0042");
    window.dispatcher().tick();
    window.action(MenuItemId::AspectTable)->trigger();
    AspectTableWindow& table = window.speech().aspectTable().window();
    EXPECT_EQ(Utf8FromCp1251(table.contents().title).utf8(), "Аспекты натального гороскопа -- Проба");
    const std::array<std::string, 33> natalRows = table.contents().rows;

    window.dispatcher().openLiveChart();
    const CivilDateTime& u = SharedCurrentChart().moment;
    EXPECT_EQ(Utf8FromCp1251(table.contents().title).utf8(),
              "Аспекты актуального гороскопа на " + std::to_string(u.day) + "." + (u.month < 10 ? "0" : "") +
                  std::to_string(u.month) + "." + std::to_string(u.year) + " " + std::to_string(u.hour) + ":" +
                  (u.minute < 10 ? "0" : "") + std::to_string(u.minute) + ":" + (u.second < 10 ? "0" : "") +
                  std::to_string(u.second) + " GMT");
    EXPECT_NE(table.contents().rows, natalRows);
    for (int r = 1; r <= 33; ++r) EXPECT_EQ(table.contents().rows[r - 1], SharedChartResults().planetRowTexts[r]) << r;
    table.close();
  }
}

// Records what the menu commands ask of the chart-data windows.
struct CountingChartData : testsupport::FakeChartDataWindows {
  std::vector<char> archiveFilters;  // the filter of every archive window shown
  int birthDataShown = 0;
  int atlasShown = 0;
  void showArchive(char filter) override { archiveFilters.push_back(filter); }
  void showBirthData(const BirthDataOpening&) override { ++birthDataShown; }
  void showAtlas(const AtlasOpening&) override { ++atlasShown; }
};

TEST(MainWindow, ChartDataCommandsReachTheirWindowsOnce) {
  application();
  testsupport::ProgramStateScopes state;
  QTemporaryDir dir;
  ProgramFolder::setRoot(dir.path().toStdString());
  // An empty atlas and region folder: nothing missing for the windows to report.
  ASSERT_TRUE(WriteLines(AtlasPath(), {}));
  std::filesystem::create_directories(ProgramFolder::path("TR"));
  const ChartDataWindows* registered = nullptr;
  {
    MainWindow window;
    registered = &window.chartDataWindowSet();
    EXPECT_TRUE(SharedAppServices().chartData.holds(registered));

    // "Из архива..." lists the charts in the archive window with CallerMode 1.
    window.action(MenuItemId::RadixFromArchive)->trigger();
    EXPECT_TRUE(window.chartDataWindowSet().archive().isVisible());
    EXPECT_EQ(SharedModeState().requests.callerMode, CallerMode::OpenChart);
    window.chartDataWindowSet().archive().hide();

    // Each command opens its window once, after it has set the state.
    CountingChartData counting;
    SharedAppServices().chartData = &counting;
    window.action(MenuItemId::SolarReturn)->trigger();
    EXPECT_EQ(SharedModeState().requests.callerMode, CallerMode::SolarReturn);
    EXPECT_EQ(counting.archiveFilters, std::vector<char>{'P'});
    EXPECT_EQ(counting.birthDataShown, 0);
    window.action(MenuItemId::HoraryNew)->trigger();
    EXPECT_EQ(SharedModeState().requests.pendingChartKind, ChartKind::Horary);
    EXPECT_EQ(counting.birthDataShown, 1);
    EXPECT_EQ(counting.atlasShown, 0);
    window.action(MenuItemId::LiveCoordinates)->trigger();
    EXPECT_EQ(counting.atlasShown, 1);
    EXPECT_EQ(counting.archiveFilters.size(), 1u);
    EXPECT_EQ(counting.birthDataShown, 1);
    SharedAppServices().chartData = &window.chartDataWindowSet();

    // A window of another subsystem asks for a place: the chooser shows its question and
    // the line it was given, modally.
    PlaceChooserWindow& chooser = window.chartDataWindowSet().placeChooser();
    // The window's own timers may put up a message of theirs on a slow machine before the
    // chooser is shown: every modal dialog is dismissed until the chooser has come and gone.
    QTimer dismiss;
    dismiss.setInterval(10);
    QObject::connect(&dismiss, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    dismiss.start();
    SharedAppServices().chartData->showPlaceChooser({"Соляр", "Укажите местоположение", std::string(61, 'x')});
    dismiss.stop();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Соляр"));
    EXPECT_EQ(chooser.atlasPanel()->currentLine(), std::string(61, 'x'));
  }
  EXPECT_FALSE(SharedAppServices().chartData);  // taken back with the window
}

}  // namespace
}  // namespace vm
