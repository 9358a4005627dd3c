// The daily forecast of one day for one chart, as "На день..." runs it: the archive record,
// the orbs, the house systems, the natal chart, the positions of the day and the return,
// and the six work files (house arcs and transits, every transit option on). Prints the
// time of one run (best and mean of 50). Run from the source tree, or name the shipped data
// folder: bench_daily_forecast [data folder]
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "forecast/daily/dailyrun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace vm;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  const fs::path data = argc > 1 ? fs::path(argv[1]) : fs::path("data");
  const fs::path folder = fs::temp_directory_path() / "velmora-bench-daily";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(data / "XZ", folder / "XZ");
  ProgramFolder::setRoot(folder);

  ChartData chart;
  chart.name = ru("Новосибирск");
  chart.day = 14, chart.month = 5, chart.year = 1985, chart.hour = 3, chart.minute = 25;
  chart.latDeg = 55, chart.latMin = 2, chart.lonDeg = 82, chart.lonMin = 55;
  chart.place = ru("Новосибирск");
  chart.archiveId = "0042";
  chart.kindLetter = '\xC6';
  if (!writeLines(archivePath(), {formatArchiveLine(chart)})) return 1;
  if (!writeLines(ProgramFolder::path("HOUSES"),
                  {ru("Плацидус"), ru("Плацидус"), ru("Кох"), ru("Плацидус")}))
    return 1;

  DailyForecastState s;
  s.chartId = "0042";
  s.forecastMoment = {14, 12, 2026, 6, 0, 0};
  s.returnMoment = {14, 5, 2026, 7, 41, 12};
  s.returnPlace = s.lunarDayPlace = {55, 2, 82, 55};
  s.dayArc = 146.3;
  const DailyTransitOptions options{true, true, true, true};

  constexpr int kRuns = 50;
  double best = 1e9, total = 0;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    const DailyRunResult r = RunDailyForecast(s, 9, options, folder);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (!r.ok) {
      std::fprintf(stderr, "run failed\n");
      return 1;
    }
    best = std::min(best, ms);
    total += ms;
  }
  std::printf("daily forecast of one day (computation and six work files, no page): "
              "best %.2f ms, mean %.2f ms over %d runs\n",
              best, total / kRuns, kRuns);
  fs::remove_all(folder);
  return 0;
}
