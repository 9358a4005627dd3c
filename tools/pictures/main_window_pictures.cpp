// Pictures of the main window's chart to look at, never a test: the live chart, a natal
// chart, its cosmogram, its progressions, a horary chart (and one beyond the polar circle,
// in the polar house system), a solar return beside its radix
// (on screen and as exported), and the aspect table window, each saved as a PNG file into
// the folder given (default /tmp/velmora-pictures).
// Usage: main_window_pictures [folder]
#include "app/appservices.h"
#include "app/aspecttablewindowset.h"
#include "app/chartdatawindowset.h"
#include "app/chartpicture.h"
#include "app/chartviewswitches.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/pictureexportcommands.h"
#include "app/programstate.h"
#include "chart/ui/solarreturnwindow.h"
#include "app/speechwindowset.h"
#include "forecast/longterm/ui/timedynamicswindow.h"
#include "app/toolwindowset.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/placechooserwindow.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "interp/ui/aspecttablewindow.h"
#include "tools/bench/shippedfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

using namespace vm;
namespace fs = std::filesystem;

namespace {

QString folder;

void save(const QImage& image, const char* name) {
  const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png");
  image.save(path);
  std::printf("%s %dx%d\n", qPrintable(path), image.width(), image.height());
}

void savePicture(MainWindow& window, const char* name) {
  QApplication::processEvents();
  save(window.chartPicture().image(), name);
}

std::string atlasLine() {
  std::string line = Ru("Москва");
  line.resize(43, ' ');
  line += "55 45 " + Ru("с") + "   037 37 " + Ru("в");
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/velmora-pictures");
  QDir().mkpath(folder);
  const fs::path shipped = bench::UseShippedProgramFolder();
  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  fs::copy(shipped, root, fs::copy_options::recursive);
  ProgramFolder::setRoot(root);

  ChartData natal;
  natal.name = Ru("Анна Проба");
  natal.moment = {15, 3, 1985, 7, 20, 0};
  natal.coordinates.latDeg = 55, natal.coordinates.latMin = 45, natal.coordinates.lonDeg = 37, natal.coordinates.lonMin = 37;
  natal.place = Ru("Москва");
  natal.archiveId = "0001";
  natal.recordKind = RecordKind::Woman;
  natal.offsetSeconds = 10800;
  ChartData horary = natal;
  horary.name = Ru("Вопрос");
  horary.archiveId = "0002";
  horary.recordKind = RecordKind::Horary;
  horary.moment = {2, 11, 2024, 14, 5, 0};
  // A horary chart beyond the polar circle, in the polar house system of ZH.
  ChartData polar = horary;
  polar.name = Ru("Вопрос в Мурманске");
  polar.archiveId = "0003";
  polar.moment = {10, 3, 2024, 10, 0, 0};
  polar.coordinates.latDeg = 68, polar.coordinates.latMin = 59, polar.coordinates.lonDeg = 33, polar.coordinates.lonMin = 6;
  polar.place = Ru("Мурманск");
  if (!WriteArchive({FormatArchiveLine(natal), FormatArchiveLine(horary), FormatArchiveLine(polar)})) return 1;

  SharedModeState() = ModeState{};
  SharedModeState().flags.startupOnce.windowStateApplied = true;
  SharedModeState().flags.startupOnce.dpiWarningShown = true;
  MainWindow window;
  window.resize(1200, 900);
  window.show();
  window.dispatcher().tick();
  savePicture(window, "live");

  SharedAppServices().chart->openArchiveChart("0001");
  window.dispatcher().tick();
  savePicture(window, "natal");
  // The export with the aspect grid, as "Сохранить в формате JPEG..." draws it.
  save(window.pictureExport().drawPicture(false, true), "natal-export");

  window.action(HouseSystemItem(HouseSystem::NoHouses))->trigger();
  window.dispatcher().tick();
  savePicture(window, "cosmogram");
  window.action(HouseSystemItem(HouseSystem::Placidus))->trigger();
  window.dispatcher().tick();

  window.action(MenuItemId::Progressions)->trigger();
  window.dispatcher().tick();
  window.dispatcher().tick();
  savePicture(window, "progressions");
  window.tools().timeDynamics().closeDynamics();
  window.dispatcher().tick();

  SharedAppServices().chart->openArchiveChart("0002");
  window.dispatcher().tick();
  savePicture(window, "horary");
  SharedAppServices().chart->openArchiveChart("0003");
  window.dispatcher().tick();
  savePicture(window, "horary-polar");

  // A solar return beside its radix, as the solar-return window and the place chooser
  // leave it, then "совмещение".
  ModeState& s = SharedModeState();
  SharedCurrentChart() = natal;
  KeptSolarReturn() = KeptReturn{natal.archiveId, natal.name, natal.recordKind, {15, 3, 2024, 16, 0, 0}};
  s.requests.callerMode = CallerMode::SolarReturn;
  s.chart.requestedReturnView = 1;
  PlaceChooserWindow& chooser = window.chartDataWindowSet().placeChooser();
  chooser.atlasPanel()->setCurrentLine(atlasLine());
  chooser.apply();
  window.dispatcher().tick();
  window.viewSwitches().mirror(s, true);
  window.viewSwitches().returnItem(ReturnViewItem::Together)->click();
  window.dispatcher().tick();
  savePicture(window, "return-with-radix");
  save(window.pictureExport().drawPicture(false, true), "return-with-radix-export");

  // The aspect table of the natal chart, then of the live chart.
  SharedAppServices().chart->openArchiveChart("0001");
  window.dispatcher().tick();
  window.action(MenuItemId::AspectTable)->trigger();
  window.dispatcher().tick();
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* table = dynamic_cast<AspectTableWindow*>(w)) {
      QApplication::processEvents();
      save(table->grab().toImage(), "aspect-table");
    }
  window.dispatcher().openLiveChart();
  window.dispatcher().tick();
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* table = dynamic_cast<AspectTableWindow*>(w)) save(table->grab().toImage(), "aspect-table-live");
  return 0;
}
