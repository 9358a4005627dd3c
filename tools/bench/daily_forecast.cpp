// The daily forecast of one day for one chart, as "На день..." runs it: the archive record,
// the orbs, the house systems, the natal chart, the positions of the day and the return,
// and the six work files (house arcs and transits, every transit option on), then the page:
// the work files read back and the page drawn off screen at its full height. Prints the time
// of one run with and without the page (best and mean of 50; of 3 with --short). Name
// another data folder than the shipped one if need be: bench_daily_forecast [data folder] [--short]
#include "benchchart.h"
#include "benchrun.h"
#include "chart/kindfiles.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "forecast/daily/dailypage.h"
#include "forecast/daily/dailyrun.h"
#include "drawing/qpaintersink.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace vm;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The page of the day as the window draws it: the work files and the state read, the
// height found by a first pass, then the picture drawn.
int drawPage(const DailyForecastState& s, const fs::path& folder) {
  DailyPageInputs in;
  in.files = ReadDailyWorkFiles(folder);
  in.chartName = s.chartName;
  in.forecastMoment = s.forecastMoment;
  in.elementsHouseSystem = s.elementsHouseSystem;
  in.elementLines = s.elementLines;
  in.highlight = LifeAreaContextOf(s, 22, 0x00B000, 0x0000D0);
  auto draw = [&](QImage& image) {
    QPainter painter(&image);
    QPainterSink sink(painter);
    SheetDrawingState state;
    state.target = static_cast<int>(SheetTargetKind::Picture);
    SheetPrimitives primitives(state);
    primitives.setSink(SheetTargetKind::Picture, &sink);
    return DrawDailyPage(primitives, in);
  };
  QImage probe(1, 1, QImage::Format_RGB32);
  const DailyPageLayout layout = draw(probe);
  QImage page(kDailyPictureWidth, layout.pageHeight, QImage::Format_RGB32);
  page.fill(Qt::white);
  return static_cast<int>(draw(page).cells.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  QGuiApplication app(argc, argv);
  const fs::path data = argc > 1 ? fs::path(argv[1]) : bench::ShippedDataFolder();
  bench::Require(fs::exists(data / kTransitAspectOrbFile), "no orbs XZ in " + data.string());
  // The glyph fonts the window draws with.
  const QDir fonts(QString::fromStdString((data / "Fonts").string()));
  for (const QString& f : fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
    QFontDatabase::addApplicationFont(fonts.filePath(f));
  const fs::path folder = fs::temp_directory_path() / "velmora-bench-daily";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(data / kTransitAspectOrbFile, folder / kTransitAspectOrbFile);
  ProgramFolder::setRoot(folder);

  bench::Require(WriteLines(ArchivePath(), {FormatArchiveLine(bench::NovosibirskBenchChart())}) &&
                     WriteLines(ProgramFolder::path("HOUSES"),
                                {Ru("Плацидус"), Ru("Плацидус"), Ru("Кох"), Ru("Плацидус")}),
                 "the archive or HOUSES could not be written");

  DailyForecastState s;
  s.chartId = "0042";
  s.forecastMoment = {14, 12, 2026, 6, 0, 0};
  s.returnMoment = {14, 5, 2026, 7, 41, 12};
  s.returnPlace = s.lunarDayPlace = {55, 2, 82, 55};
  s.dayArc = 146.3;
  const DailyTransitOptions options{true, true, true, true};
  FolderOptionFiles folderOptions;

  const int kRuns = bench::CountFor(shortRun, 50, 3);
  double best = 1e9, total = 0, bestAll = 1e9, totalAll = 0;
  int cells = 0;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    const DailyRunResult r = RunDailyForecast(s, HouseSystem::Zariel, options, folder, ReadSettingsFileMended, folderOptions);
    const auto computed = Clock::now();
    if (!r.ok) bench::Fail("the forecast did not run: " + Cp1251ToUtf8(r.message));
    cells = drawPage(s, folder);
    bench::Require(cells > 0, "the page of the day holds nothing");
    const double ms = std::chrono::duration<double, std::milli>(computed - start).count();
    const double all = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    best = std::min(best, ms);
    total += ms;
    bestAll = std::min(bestAll, all);
    totalAll += all;
  }
  std::printf(
      "daily forecast of one day (computation and six work files): "
      "best %.2f ms, mean %.2f ms over %d runs\n",
      best, total / kRuns, kRuns);
  std::printf(
      "the same with the page read back and drawn off screen (%d click boxes): "
      "best %.2f ms, mean %.2f ms\n",
      cells, bestAll, totalAll / kRuns);
  fs::remove_all(folder);
  return 0;
}
