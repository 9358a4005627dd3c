// A five-year long-term forecast of one chart, every step of the run (the arcs, the 60
// months, the saving), timed whole and with the time spent inside the ephemeris library.
// Name another data folder than the shipped one if need be:
//   bench_longterm_forecast [data folder] [--keep] [--short]
// With --keep the program folder with its work files stays for a look; --short forecasts
// one year.
#include "app/programstate.h"
#include "benchrun.h"
#include "chart/kindfiles.h"
#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "forecast/longterm/longtermfiles.h"
#include "forecast/longterm/longtermrun.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace vm;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Both totals grow with every call of the two timed functions below. main zeroes them at the start
// of each round, so what it prints at the end covers the second round alone.
double libraryMs = 0;
long libraryCalls = 0;

// Stands in for the library's longitude in the forecast's EphemerisSource: it passes the call on
// unchanged and adds the elapsed milliseconds and one call to the totals.
double timedLongitude(LibraryBody body, double T) {
  const auto start = Clock::now();
  const double v = LibraryEphemeris().longitude(body, T);
  libraryMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  ++libraryCalls;
  return v;
}

double timedLatitude(LibraryBody body, double T) {
  const auto start = Clock::now();
  const double v = LibraryEphemeris().latitude(body, T);
  libraryMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  ++libraryCalls;
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  const fs::path data = argc > 1 && std::strcmp(argv[1], "--keep") != 0 ? fs::path(argv[1]) : bench::ShippedDataFolder();
  bench::Require(fs::exists(data / kTransitAspectOrbFile) && fs::exists(data / kProgressionAspectOrbFile), "no orbs XZ and XG in " + data.string());
  // The flag counts only as the last argument. Without arguments argv[argc - 1] is the program
  // name, so the index stays valid.
  const bool keep = std::strcmp(argv[argc - 1], "--keep") == 0;
  const fs::path folder = fs::temp_directory_path() / "velmora-bench-longterm";
  // A run with --keep leaves this folder behind, and copy_file throws when its target already
  // exists, so the old folder has to go first.
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* f : {kTransitAspectOrbFile, kProgressionAspectOrbFile}) fs::copy_file(data / f, folder / f);
  ProgramFolder::setRoot(folder);

  ChartData chart;
  chart.name = Ru("Иванова Анна");
  chart.moment.day = 15, chart.moment.month = 6, chart.moment.year = 1980, chart.moment.hour = 8, chart.moment.minute = 30;
  chart.coordinates.latDeg = 55, chart.coordinates.latMin = 45, chart.coordinates.lonDeg = 37, chart.coordinates.lonMin = 37;
  chart.archiveId = "0012";
  chart.recordKind = RecordKind::Woman;
  bench::Require(WriteLines(ArchivePath(), {FormatArchiveLine(chart)}), "the archive could not be written");

  const EphemerisSource timed{timedLongitude, timedLatitude};
  LongTermForecastState& s = SharedLongTermForecastState();
  // Must be the archive id written above, since the natal state is loaded from the archive line of
  // that id.
  s.chartId = "0012";
  const auto transitOrbs = ReadForecastOrbs(ReadSettingsFileMended, kTransitAspectOrbFile), progressionOrbs = ReadForecastOrbs(ReadSettingsFileMended, kProgressionAspectOrbFile);
  bench::Require(transitOrbs && progressionOrbs, "the orbs XZ or XG could not be read");
  s.transitOrbs = *transitOrbs;
  s.progressionOrbs = *progressionOrbs;
  for (int i = 0; i < 12; ++i) s.options.ticked[i] = true;  // every technique and option

  // One warm-up run opens the ephemeris files; the second is measured.
  double totalMs = 0, arcsMs = 0;
  for (int round = 0; round < 2; ++round) {
    // Zeroing here drops the calls of the warm-up round. Without it the library's share would set
    // two rounds of calls against the time of one.
    libraryMs = 0;
    libraryCalls = 0;
    const auto start = Clock::now();
    LoadNatalState(s, ArchiveLineOfChart("0012"), HouseSystem::Placidus, HouseSystem::Koch, timed);
    // January 2025 to December 2029 makes 5 x 12 = 60 months; the short run ends in December 2025,
    // after 12.
    s.period = NormalisedPeriod(1, 2025, 12, shortRun ? 2025 : 2029);
    LongTermRunEngine engine(s, timed);
    engine.start();
    // Counted from the start of the round, so this part holds the loading of the natal state as
    // well as start(), but no month.
    arcsMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    while (engine.monthsLeft()) engine.nextMonth();
    engine.finish();
    totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  // The work folder began empty, so a result file found in it comes from this run. A call count of
  // zero would mean that the timed functions were bypassed.
  bench::Require(s.period.monthCount > 0 && fs::exists(ForecastResultPath()) && libraryCalls > 0,
                 "the forecast wrote no result");
  std::printf("long-term forecast, %d months: %.1f ms in all (arcs and head %.1f ms)\n",
              s.period.monthCount, totalMs, arcsMs);
  // Both times belong to the second round: 300 ms in the library out of 1200 ms in all prints
  // 25.0%.
  std::printf("ephemeris library: %ld calls, %.1f ms, %.1f%% of the time\n", libraryCalls,
              libraryMs, 100.0 * libraryMs / totalMs);
  if (keep) std::printf("work files kept in %s\n", folder.string().c_str());
  else fs::remove_all(folder);
  return 0;
}
