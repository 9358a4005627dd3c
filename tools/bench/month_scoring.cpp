// The day-theme scoring of one month: a real month forecast (May 2026, every option) is
// computed once and read back from its saved file, then scored whole again and again; a
// crowded month (30 transit lines a day, 50 slow transits, 40 arc lines a day) shows the
// worst case. Prints the best and mean time of a whole month's scoring (of 20 runs, or 2
// with --short). Name another data folder than the shipped one if need be:
//   bench_month_scoring [data folder] [--short]
#include "app/programstate.h"
#include "benchrun.h"
#include "forecast/month/dayscoring.h"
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

namespace {

// Replaced in main before the first timing. It is both the loop bound and the divisor of the mean
// in timeScoring, so it has to stay above zero.
int kRuns = 20;

// Times whole scorings of one month, each with a fresh run whose construction is inside the
// measured stretch. The scores are counted after the clock is read, so the count costs no measured
// time.
void timeScoring(const char* what, const SavedMonth& month, const DayScoringContext& context) {
  double best = 1e9, total = 0;
  int marked = 0;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = Clock::now();
    DayThemeScoringRun run(month, context);
    while (run.step()) {
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    best = std::min(best, ms);
    total += ms;
    // Reset for each run, so the figure printed is that of the last run and not a sum.
    marked = 0;
    // A score counts when it differs from 2 in lists 0 to 13, or from 0 in the later ones.
    for (int d = 0; d < context.daysInMonth; ++d)
      for (int k = 0; k < kDayThemeLists; ++k) marked += run.scores()[k][d] != (k < 14 ? 2 : 0);
  }
  bench::Require(marked > 0, std::string(what) + ": no day was scored");
  std::printf("%s: %d days, best %.2f ms, mean %.2f ms over %d runs (%d scores off their start)\n",
              what, context.daysInMonth, best, total / kRuns, kRuns, marked);
}

// Built in memory from index arithmetic alone, so each program run scores the same lines.
SavedMonth crowdedMonth() {
  SavedMonth m;
  m.section(MonthSection::Elements).push_back("header");
  // Twelve one-byte glyphs. A hex escape takes in every hex digit after it, so b or f must not
  // directly follow \x96; the backquote ends it here.
  const char* glyphs = "[_\x94\x96`bfjmorw";
  for (int p = 1; p <= 12; ++p)
    m.section(MonthSection::Elements)
        .push_back(std::string(1, glyphs[p - 1]) + " (3.0) \x97 " + std::to_string(p % 12 + 1) + ",4,9");
  const char* aspects = "\xCA\xCB\xCD\xCF\xD1\xD3\xD5\xD7";
  const char* marks[] = {"[0]", "[1]", "[R]", "3\xB0", "1\xB0$"};
  // The first glyph comes from the last five, j to w: k = 0 gives j, aspect \xCA, then [ and (1°).
  for (int k = 0; k < 50; ++k)
    m.section(MonthSection::SlowTransits)
        .push_back(std::string(1, glyphs[7 + k % 5]) + aspects[k % 8] + glyphs[k % 12] + "(1\xB0)");
  const char* houses[] = {"A\xE5", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  // Gives each block its 31 days first, because the loops below index them by d.
  for (auto& block : m.blocks) block.assign(31, Lines{});
  for (int d = 0; d < 31; ++d) {
    for (int k = 0; k < 30; ++k)
      m.block(MonthBlock::Transits)[d].push_back(std::string(1, glyphs[(k + d) % 12]) + aspects[k % 8] +
                                                 glyphs[(k * 5 + d) % 12] + marks[k % 5]);
    // Two lines a pass make the 40 arc lines of a day. On d = 0, k = 1 adds "II *j" to the natal
    // arcs and "IV *_" to the solar ones.
    for (int k = 0; k < 20; ++k) {
      m.block(MonthBlock::NatalArcs)[d].push_back(std::string(houses[(k + d) % 12]) + (k % 2 ? " *" : " .") +
                                                  glyphs[(k * 7 + d) % 12]);
      m.block(MonthBlock::SolarArcs)[d].push_back(std::string(houses[(k * 3 + d) % 12]) + (k % 3 ? " *" : " .") +
                                                  glyphs[(k + 2 * d) % 12] + (k % 4 ? "" : "$"));
    }
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  kRuns = bench::CountFor(bench::TakeShortFlag(argc, argv), 20, 2);
  const fs::path data = argc > 1 ? fs::path(argv[1]) : bench::ShippedDataFolder();
  const bench::WorkFolder work("scoring");
  const fs::path folder = work.path() / "Velmora";
  // Also makes the folder the program folder, so it must precede the engine and the
  // ProgramFolder::path call below.
  bench::Require(work.made() && bench::PrepareMonthBenchFolder(data, folder),
                 "the program folder could not be prepared from " + data.string());

  MonthForecastState s = bench::MayMonthBenchState();
  FolderOptionFiles folderOptions;  // HOUSES as the folder holds it
  MonthRunEngine engine(s, {SharedDailyForecastState(), SharedLongTermForecastState()}, HouseSystem::Zariel, ReadSettingsFileMended,
                          folderOptions);
  engine.chartStage();
  SolarReturnMoment(s, s.month, s.year);
  // The second return is computed only when the arc stage asks for it.
  if (engine.arcStage()) engine.secondReturn();
  engine.longRangeStage();
  for (int d = 1; d <= s.dayCount; ++d) engine.dayStage(d);
  engine.finish();
  const auto lines = ReadLines(ProgramFolder::path(SavedMonthFolder(s.chartName, s.chartId) + "\\" +
                                                   SavedMonthFileName(s.month, s.year)));
  // A file that cannot be read becomes an empty optional and is stopped by the check below.
  const auto month = lines ? ParseSavedMonth(*lines) : std::nullopt;
  bench::Require(month.has_value(), "the saved month could not be read");
  timeScoring("May 2026, Novosibirsk chart", *month, DayScoringContextOf(5, 2026, ChartSex::Female));
  // January has 31 days, as many as crowdedMonth fills.
  timeScoring("crowded month", crowdedMonth(), DayScoringContextOf(1, 2027, ChartSex::Female));
  return 0;
}
