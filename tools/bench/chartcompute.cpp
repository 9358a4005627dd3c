// The whole chart computation (bodies, cusps, aspects, strength, texts) and its wheel
// layout (aspect lines, glyph places) of 1,000 natal charts of different dates and places,
// from the shipped settings read once, in an empty program folder, as the main window runs
// them after opening each chart, beside the bare library calls for the same charts' bodies
// and houses (one position call per body, one house call, delta T and sidereal time);
// prints the time per chart of both and their ratio. The planet-table rows and the lunar
// day, which only the aspect table, printed sheets, documents and judgements read, are made
// when read: the time of the computation with all of them read once is printed too; and the
// planetary hour of each chart (its sunrise and sunset, with the Sun at the chart's moment
// already computed, as the chart leaves it) beside one library position call of the bare
// ones. Name another data folder than the shipped one, or --short for 100 charts, best of
// two rounds (the first reads the ephemeris files):
//   bench_chartcompute [data folder] [--short]
// The two ratios are printed for the budget check as well ("figure chart_to_library" and
// "figure chart_read_to_library"; the planetary hour's is bench_sunrise's). With
// --lunar-year it times the lunar days of every day of 2026 at Мурманск, as the calendar
// asks for them day by day, each round from nothing kept.
#include "chart/chartcompute.h"
#include "app/programstate.h"
#include "chart/chartcomputefiles.h"
#include "chart/chartcusps.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/planetaryhour.h"
#include "wheel/wheellayout.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/earthplace.h"
#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/lunar.h"
#include "core/programfolder.h"
#include "core/timebase.h"
#include "benchrun.h"
#include "workfolder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

using namespace vm;
namespace fs = std::filesystem;

namespace {

struct Moment {
  int day, month, year, hour, minute;
  EarthPlace place;
};

std::vector<Moment> moments(int count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> year(1900, 2030), month(1, 12), day(1, 28), hour(0, 23),
      minute(0, 59), lat(-55, 65), lon(-170, 170);
  std::vector<Moment> out;
  for (int i = 0; i < count; ++i) {
    Moment m{day(random), month(random), year(random), hour(random), minute(random), {lat(random), 30, lon(random), 15}};
    if (m.place.latDeg < 0) m.place.latMin = -m.place.latMin;
    if (m.place.lonDeg < 0) m.place.lonMin = -m.place.lonMin;
    out.push_back(m);
  }
  return out;
}

// The library alone: the chart's sixteen bodies and its Placidus houses. Neither side is
// inlined, so that a profiler (valgrind --tool=callgrind --toggle-collect=...) finds them.
[[gnu::noinline]] double bareLibrary(const Moment& m) {
  static constexpr eph::Body kBodies[] = {
      eph::Sun, eph::Moon, eph::Mercury, eph::Venus, eph::Mars, eph::Jupiter,
      eph::Saturn, eph::Uranus, eph::Neptune, eph::Pluto, eph::TrueNode, eph::Chiron,
      eph::Ceres, eph::Pallas, eph::Juno, eph::Vesta};
  const double jdUt = DaysSince1900(m.day, m.month, m.year, m.hour, m.minute, 0) + kJdEpoch;
  const double jdEt = jdUt + eph::DeltaTAt(jdUt);
  const double armc = Norm360(15 * eph::SiderealTimeUnremembered(jdUt) + m.place.longitude());
  double sum = 0;
  for (eph::Body b : kBodies) {
    const eph::Position p = eph::CalcUnremembered(jdEt, b);
    sum += p.longitude + p.latitude + p.distance;
  }
  double cusps[13], angles[10];
  eph::HousesArmc(armc, m.place.latitude(), MeanObliquity((jdEt - kJdEpoch) / 36525),
                  'P', cusps, angles);
  for (int n = 1; n <= 12; ++n) sum += cusps[n];
  return sum + angles[3];
}

// The chart's moment and place into the shared chart and store, and its time values and
// Placidus cusps worked out by the chart's opening, as the main window sets them before a
// computation.
void setMoment(const Moment& m) {
  ChartData& c = SharedCurrentChart();
  c.moment.day = m.day, c.moment.month = m.month, c.moment.year = m.year;
  c.moment.hour = m.hour, c.moment.minute = m.minute, c.moment.second = 0;
  c.coordinates = m.place;
  ChartStore& s = SharedChartStore();
  s.houseSystemInUse = HouseSystem::Placidus;
  ComputeTimeBaseAndCusps(s, c);
}

// The planetary hour of a chart in microseconds, the Sun's place and speed and the obliquity
// at its moment computed beforehand as the chart computes them.
double planetaryHourMicroseconds(const Moment& m) {
  setMoment(m);
  const double T = SharedChartStore().currentChartT;
  const double warm = eph::LibraryMotion(JulianDayET(T), eph::Sun).value_or(eph::Motion{}).longitude +
                      EphemerisLongitude(body::Sun, T) + EphemerisLatitude(body::Sun, T) + TrueObliquityOfDate(T);
  const auto start = std::chrono::steady_clock::now();
  FillDayAndHourRulers({SharedChartStore(), SharedChartResults(), SharedCurrentChart()});
  const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  return us + 0 * warm;
}

// The lunar days of every day of 2026 at Мурманск from local midnight (Moscow time) to the
// next, in milliseconds, in a thread of its own so that nothing found before is kept; the
// rises and new moons counted go to `changes`.
double lunarYearMilliseconds(std::size_t& changes) {
  double ms = 0;
  std::thread run([&] {
    const EarthPlace murmansk{68, 58, 33, 5};
    const auto start = std::chrono::steady_clock::now();
    for (int day = 0; day < 365; ++day) {
      const double from = JulianCenturiesET(1, 1, 2026, 0, -180, 0) + day / 36525.0;
      const LunarDaysOfStretch stretch = LunarDaysBetween(murmansk, from, from + 1 / 36525.0);
      changes += stretch.changes.size() + static_cast<std::size_t>(stretch.first);
    }
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  });
  run.join();
  return ms;
}

int lunarYear() {
  double best = 1e9;
  std::size_t changes = 0;
  for (int round = 0; round < 3; ++round) best = std::min(best, lunarYearMilliseconds(changes));
  std::printf("lunar days of 2026 at Мурманск, day by day: %.1f ms (best of 3, %zu changes and days)\n", best, changes / 3);
  return changes == 0 ? 1 : 0;
}

[[gnu::noinline]] double wholeChart(const Moment& m, const ChartComputeInput& in, const ChartComputeFiles& files,
                                     WheelGeometry& wheel) {
  setMoment(m);
  ChartStore& s = SharedChartStore();
  const ChartContext ctx{SharedChartStore(), SharedChartResults(), SharedCurrentChart()};
  ComputeChart(ctx, in, files);
  const WheelLayout layout = LayOutChartWheel(ctx, in.wheelRotation, wheel);
  return s.positions.cusp[1] + layout.displayList.count();
}

// The same, and then every text made when read, read once.
[[gnu::noinline]] double wholeChartRead(const Moment& m, const ChartComputeInput& in, const ChartComputeFiles& files,
                                     WheelGeometry& wheel) {
  const double cusp = wholeChart(m, in, files, wheel);
  const ChartResults& r = SharedChartResults();
  std::size_t length = r.lunarDayText.text().size();
  for (int row = 1; row <= kPlanetTableRows; ++row) length += r.planetRowTexts[row].size();
  return cusp + static_cast<double>(length);
}

// Milliseconds per chart of each way of computing the charts, timed in turns of a few dozen
// charts: each turn takes the same charts through every way in order, so that all of them meet
// the machine in the same state (its clock, its other load) and their ratios hold as the
// machine changes during a run. No way finds the library's memory of the last dates warm for
// it: a pass over the turn ends on another chart than the next pass begins with.
template <class... Ways>
std::array<double, sizeof...(Ways)> millisecondsPerChartInTurns(const std::vector<Moment>& charts, double& checksum,
                                                               Ways... ways) {
  constexpr std::size_t kTurn = 50;
  std::array<double, sizeof...(Ways)> total{};
  for (std::size_t from = 0; from < charts.size(); from += kTurn) {
    const std::size_t to = std::min(charts.size(), from + kTurn);
    std::size_t way = 0;
    auto pass = [&](auto f) {
      const auto start = std::chrono::steady_clock::now();
      for (std::size_t i = from; i < to; ++i) checksum += f(charts[i]);
      total[way++] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    (pass(ways), ...);
  }
  for (double& t : total) t /= static_cast<double>(charts.size());
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--lunar-year") == 0) return lunarYear();
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  const fs::path data = argc > 1 ? fs::path(argv[1]) : bench::ShippedDataFolder();
  const bench::WorkFolder work("chartcompute");
  const fs::path folder = work.path();
  const bench::WorkFolder empty("chartcompute-empty");
  bench::Require(work.made() && empty.made(), "no work folder could be made");
  bench::Require(fs::is_directory(data), "no data folder " + data.string());
  for (const auto& e : fs::directory_iterator(data))
    if (e.is_regular_file()) fs::copy_file(e.path(), folder / e.path().filename());
  ProgramFolder::setRoot(folder);

  const std::vector<Moment> charts = moments(bench::CountFor(shortRun, 1000, 100));
  ChartComputeInput in;
  in.mode.kind = ChartKind::Natal;
  in.callerMode = CallerMode::OpenChart;
  in.strengthColumnAllowed = true;
  WheelGeometry wheel;
  // The shipped settings are read once into values; the charts are then computed from them
  // in an empty folder, so no file is read or written while they are timed.
  ChartSettingsValues values;
  const ChartComputeFiles files =
      ReadChartComputeFiles({SharedChartStore(), SharedChartResults(), SharedCurrentChart()}, in.mode, values);
  ProgramFolder::setRoot(empty.path());

  double checksum = 0, whole = 1e9, bare = 1e9, read = 1e9, hour = 1e9;
  const int rounds = bench::CountFor(shortRun, 3, 2);
  for (int round = 0; round < rounds; ++round) {
    const auto [bareRound, wholeRound, readRound] = millisecondsPerChartInTurns(
        charts, checksum, bareLibrary, [&](const Moment& m) { return wholeChart(m, in, files, wheel); },
        [&](const Moment& m) { return wholeChartRead(m, in, files, wheel); });
    bare = std::min(bare, bareRound);
    whole = std::min(whole, wholeRound);
    read = std::min(read, readRound);
    double hours = 0;
    for (const Moment& m : charts) hours += planetaryHourMicroseconds(m);
    hour = std::min(hour, hours / static_cast<double>(charts.size()));
  }
  std::printf("charts: %zu (best of %d rounds)\n", charts.size(), rounds);
  std::printf("whole chart computation: %.3f ms per chart\n", whole);
  std::printf("bare library calls:      %.3f ms per chart\n", bare);
  std::printf("ratio: %.2f (checksum %.6g)\n", whole / bare, checksum);
  std::printf("with every row and the lunar day read: %.3f ms per chart (ratio %.2f)\n", read, read / bare);
  // One library position call: the bare calls of a chart are sixteen of them and its houses.
  const double call = 1000 * bare / 16;
  std::printf("planetary hour: %.1f us per chart (%.2f library position calls of %.1f us)\n", hour, hour / call, call);
  bench::Require(bare > 0 && whole > 0 && std::isfinite(checksum), "the charts were not computed");
  bench::PrintFigure("chart_to_library", whole / bare);
  bench::PrintFigure("chart_read_to_library", read / bare);
  return 0;
}
