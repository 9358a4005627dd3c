// The long-term forecast page long.htm of a Novosibirsk chart: the natal chart is computed
// as the main window computes it, then the twelve-month page is built again and again and
// the time of one page reported (the mean of 5, or one with --short). Name another data
// folder than the shipped one if need be:
//   bench_longterm_page [data folder] [--page long.htm] [--short]
// --page also writes the last page there.
#include "app/programstate.h"
#include "benchrun.h"
#include "app/modestate.h"
#include "chart/chartcompute.h"
#include "chart/chartcomputefiles.h"
#include "chart/chartcusps.h"
#include "chart/chartstore.h"
#include "chart/kindfiles.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermpagewriter.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

using namespace vm;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sets up a work folder, fills the shared chart and store with one fixed birth moment, and
// computes cusps and chart from them. The page input is then taken from that shared state once,
// and only the building of the page text is timed. The order matters: the time and ARMC come from
// the chart's moment and place, and the page input is taken after the chart is computed.
int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  QGuiApplication app(argc, argv);
  fs::path data = bench::ShippedDataFolder();
  std::string pageFile;
  // An argument that is not part of a --page pair names the data folder; if several are given, the
  // last one counts.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--page") && i + 1 < argc) pageFile = argv[++i];
    else data = argv[i];
  }
  const fs::path folder = fs::temp_directory_path() / "velmora-bench-longterm-page";
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Takes only the plain files at the top of the data folder; subfolders and cities.dat are left
  // out.
  for (const auto& e : fs::directory_iterator(data))
    if (e.is_regular_file() && e.path().filename() != "cities.dat") fs::copy_file(e.path(), folder / e.path().filename());
  ProgramFolder::setRoot(folder);

  SharedModeState().chart.kind = ChartKind::Natal;
  SharedChartStore().houseSystemInUse = HouseSystem::Placidus;
  ChartData& c = SharedCurrentChart();
  c.name = Ru("Иван Петров");
  c.moment.day = 30, c.moment.month = 6, c.moment.year = 1985, c.moment.hour = 23, c.moment.minute = 30, c.moment.second = 0;
  c.coordinates.latDeg = 55, c.coordinates.latMin = 2, c.coordinates.lonDeg = 82, c.coordinates.lonMin = 56;
  c.place = Ru("Новосибирск");
  c.recordKind = RecordKind::Man;
  ChartStore& s = SharedChartStore();
  // These two values are derived from the moment and coordinates set above, so a change to the
  // birth data must come before them. They are stored before the cusps are computed from the same
  // store.
  s.currentChartT = JulianCenturiesET(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second);
  s.chartArmc = ArmcOfDateTime(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second, c.coordinates);
  s.houseSystemInUse = HouseSystem::Placidus;
  ComputeCurrentCusps(SharedChartStore(), SharedCurrentChart());
  ChartComputeInput in;
  in.mode.kind = ChartKind::Natal;
  in.callerMode = CallerMode::OpenChart;
  const ChartContext ctx{SharedChartStore(), SharedChartResults(), SharedCurrentChart()};
  ChartSettingsValues values;
  ComputeChart(ctx, in, ReadChartComputeFiles(ctx, in.mode, values));

  const auto xg = ReadForecastOrbs(ReadSettingsFileMended, kProgressionAspectOrbFile);
  const auto xz = ReadForecastOrbs(ReadSettingsFileMended, kTransitAspectOrbFile);
  // Both orb sets are dereferenced in the timed loop, so a failed read has to stop the run here.
  bench::Require(xg && xz, "XG or XZ missing in " + data.string());
  const LongTermPageChart chart = LongTermPageChartOf(SharedChartStore(), SharedCurrentChart());
  const int kRounds = bench::CountFor(shortRun, 5, 1);
  std::string page;
  const auto start = Clock::now();
  // Asks for 12 months from January 2026. Each round replaces the page before it, so the size
  // check and --page see the last one.
  for (int i = 0; i < kRounds; ++i) page = LongTermPageHtml(chart, {1, 2026, 12}, *xg, *xz);
  // The mean of the rounds: 5 pages in 600 ms give 120 ms each. Reading the orbs and computing the
  // chart lie outside this span.
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRounds;
  std::printf("long-term page of 12 months: %.1f ms, %zu bytes\n", ms, page.size());
  bench::Require(!page.empty(), "the page is empty");
  // With no --page the first condition already holds, so nothing is written.
  bench::Require(pageFile.empty() || WriteFileAtomic(pageFile, page), "cannot write " + pageFile);
  fs::remove_all(folder);
  return 0;
}
