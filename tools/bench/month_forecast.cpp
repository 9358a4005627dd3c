// One month forecast as a run computes it: the chart stage (DOLPP), the return and the arc
// passes (with the second return of a birthday inside the month), the six long-range files,
// every day's transit file with its lunar lines, and the saved month read back from the work
// files and written. Prints the best and mean time of a whole month and the share of its
// day stage (of 10 runs, or 2 with --short). Name another data folder than the shipped one
// if need be: bench_month_forecast [data folder] [--short]
#include "app/programstate.h"
#include "benchrun.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/monthrun.h"
#include "monthbenchfolder.h"
#include "workfolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

using namespace vm;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  const fs::path data = argc > 1 ? fs::path(argv[1]) : bench::ShippedDataFolder();
  const bench::WorkFolder work("month");
  const fs::path folder = work.path() / "Velmora";
  bench::Require(work.made() && bench::PrepareMonthBenchFolder(data, folder),
                 "the program folder could not be prepared from " + data.string());

  const int kRuns = bench::CountFor(shortRun, 10, 2);
  FolderOptionFiles folderOptions;  // HOUSES as the folder holds it
  double best = 1e9, total = 0, bestDays = 1e9;
  for (int i = 0; i < kRuns; ++i) {
    MonthForecastState s = bench::MayMonthBenchState();
    const auto start = Clock::now();
    MonthRunEngine engine(s, {SharedDailyForecastState(), SharedLongTermForecastState()}, HouseSystem::Zariel, ReadSettingsFileMended,
                          folderOptions);
    engine.chartStage();
    SolarReturnMoment(s, s.month, s.year);
    if (engine.arcStage()) engine.secondReturn();
    engine.longRangeStage();
    const auto daysStart = Clock::now();
    for (int d = 1; d <= s.dayCount; ++d) engine.dayStage(d);
    const auto daysEnd = Clock::now();
    const SavedMonth saved = engine.finish();
    bench::Require(!saved.block(MonthBlock::Transits).empty(), "the saved month holds no day");
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    best = std::min(best, ms);
    total += ms;
    bestDays = std::min(bestDays, std::chrono::duration<double, std::milli>(daysEnd - daysStart).count());
  }
  std::printf(
      "month forecast of May 2026 (all stages, every work file and the saved month): "
      "best %.1f ms, mean %.1f ms over %d runs; the 31 days alone best %.1f ms\n",
      best, total / kRuns, kRuns, bestDays);
  return 0;
}
