// The long-term influence table of a three-year forecast of a Novosibirsk chart: the
// forecast is run once and shown in the table window, then the sheet is drawn on the screen
// image again and again and the time of one drawing reported (of 20, or 2 with --short).
// Name another data folder than the shipped one if need be:
//   bench_longterm_table [data folder] [--look picture.png] [--pdf table.pdf] [--theme N] [--short]
// --look shows the window off screen and saves what it shows; --pdf prints every band.
#include "app/programstate.h"
#include "core/optionfiles.h"
#include "benchrun.h"
#include "chart/kindfiles.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/ui/longtermtablewindow.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QPrinter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using namespace vm;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The table alone: nothing is wired to a shell, the default chart settings draw it.
struct BenchTableShell : LongTermTableShell {
  void choosePeriod() override {}
  void chooseChart() override {}
  void openSaved() override {}
  void openHelpTopic(const Utf8Text&) override {}
  void openSavedFile(const QString&) override {}
  void openArchivedFiles(PictureFormat) override {}
  void readCell(const LongTermSheetCell&) override {}
  ChartSettings chartSettings() const override { return ChartSettings{}; }
  const LongTermForecastState& forecastState() const override { return SharedLongTermForecastState(); }
};

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  QApplication app(argc, argv);
  fs::path data = bench::ShippedDataFolder();
  std::string look, pdf;
  int theme = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--look") && i + 1 < argc) look = argv[++i];
    else if (!std::strcmp(argv[i], "--pdf") && i + 1 < argc) pdf = argv[++i];
    else if (!std::strcmp(argv[i], "--theme") && i + 1 < argc) theme = std::atoi(argv[++i]);
    else data = argv[i];
  }
  const fs::path folder = fs::temp_directory_path() / "velmora-bench-longterm-table";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* f : {kTransitAspectOrbFile, kProgressionAspectOrbFile, "ZR", "Design"}) fs::copy_file(data / f, folder / f);
  ProgramFolder::setRoot(folder);
  const QDir fonts(QString::fromStdString((data / "Fonts").string()));
  for (const QString& f : fonts.entryList({"*.ttf", "*.TTF", "*.otf"}, QDir::Files))
    QFontDatabase::addApplicationFont(fonts.filePath(f));

  ChartData chart;
  chart.name = Ru("Иван Петров");
  chart.moment.day = 30, chart.moment.month = 6, chart.moment.year = 1985, chart.moment.hour = 23, chart.moment.minute = 30;
  chart.coordinates.latDeg = 55, chart.coordinates.latMin = 2, chart.coordinates.lonDeg = 82, chart.coordinates.lonMin = 56;
  chart.place = Ru("Новосибирск");
  chart.archiveId = "0007";
  chart.recordKind = RecordKind::Man;
  bench::Require(WriteLines(ArchivePath(), {FormatArchiveLine(chart)}), "the archive could not be written");

  LongTermForecastState& s = SharedLongTermForecastState();
  s.chartId = "0007";
  const auto transitOrbs = ReadForecastOrbs(ReadSettingsFileMended, kTransitAspectOrbFile), progressionOrbs = ReadForecastOrbs(ReadSettingsFileMended, kProgressionAspectOrbFile);
  bench::Require(transitOrbs && progressionOrbs, "the orbs XZ or XG could not be read");
  s.transitOrbs = *transitOrbs;
  s.progressionOrbs = *progressionOrbs;
  for (int i = 0; i < 12; ++i) s.options.ticked[i] = true;
  FolderOptionFiles folderOptions;
  bench::Require(WriteLongTermOptions(folderOptions, s.options), "the forecast options could not be written");
  LoadNatalState(s, ArchiveLineOfChart("0007"), HouseSystem::Placidus, HouseSystem::Koch);
  s.period = NormalisedPeriod(1, 2025, 12, 2027);
  LongTermRunEngine engine(s);
  engine.start();
  while (engine.monthsLeft()) engine.nextMonth();
  engine.finish();

  BenchTableShell shell;
  LongTermTableWindow window(shell, folderOptions);
  // The window takes the finished forecast as the shell hands it over, so the time is that
  // of the sheet the user sees; a sheet without months times nothing and fails.
  window.showForecast();
  window.setTheme(theme);
  const auto& cells = window.layout().cells;
  const long months = std::count_if(cells.begin(), cells.end(), [](const LongTermSheetCell& c) { return c.kind == 'M'; });
  bench::Require(window.holdsForecast(), "the table window holds no forecast: nothing to time");
  bench::Require(months > 0 && window.layout().drawnHeight > 0, "the table shows no month of the forecast: nothing to time");
  const int kRounds = bench::CountFor(shortRun, 20, 2);
  const auto start = Clock::now();
  for (int i = 0; i < kRounds; ++i) window.redraw();
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
  std::printf("long-term table of %d months (%ld drawn): one drawing %.1f ms, sheet %d x %d\n", s.period.monthCount,
              months, ms, window.sheetImage().width(), window.layout().drawnHeight);
  if (!look.empty()) {
    window.resize(1100, 900);
    window.show();
    app.processEvents();
    window.grab().save(QString::fromStdString(look));
    window.sheetImage().save(QString::fromStdString(look + ".sheet.png"));
  }
  if (!pdf.empty()) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    const PageValues a4;
    std::printf("printed on %d sheets of A4\n", window.printedPageCount(printer, a4, 100));
    const Utf8Text failure = window.print(printer, a4, 100, [](int page, int) { return page; });
    bench::Require(failure.empty(), failure.utf8());
  }
  fs::remove_all(folder);
  return 0;
}
