// The automatic search of a rectification over the full offset range (uncertainty 30
// minutes: 251 natal offsets by 99 solar offsets, then the 351 of the range widened by the
// band beyond it) for a chart with ten events, five known to the month and five to the hour.
// The arc tables, the band's too, are made by a real run of both stages in a temporary
// program folder; the stages and the search are timed apart (best and mean of 5, or one run
// with --short).
#include "benchrun.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/timebase.h"
#include "rectify/eventlines.h"
#include "rectify/offsetsearch.h"
#include "rectify/rectificationrun.h"
#include "rectify/significators.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace vm;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  QTemporaryDir dir;
  bench::Require(dir.isValid(), "no work folder could be made");
  ProgramFolder::setRoot(dir.path().toStdString());
  std::filesystem::create_directories(ProgramFolder::path("Rectif"));

  RectificationRunInput in;
  RectificationBirth& b = in.birth;
  b.moment.day = 14;
  b.moment.month = 7;
  b.moment.year = 1965;
  b.moment.hour = 6;
  b.moment.minute = 30;
  b.T = JulianCenturiesET(14, 7, 1965, 6, 30, 0);
  b.coordinates.latDeg = 55;
  b.coordinates.latMin = 45;
  b.coordinates.lonDeg = 37;
  b.coordinates.lonMin = 37;
  b.armc = ArmcOfCenturies(b.coordinates, b.T);
  for (BodyIndex p : body::Planets()) {
    b.longitudes[p] = EphemerisLongitude(p, b.T);
    b.latitudes[p] = EphemerisLatitude(p, b.T);
  }
  b.chartSun = b.longitudes[body::Sun];
  in.today = {1, 1, 2026};
  in.uncertainty = 30;
  in.natalSystemName = Ru("Плацидус");
  in.solarSystemName = Ru("Плацидус");
  in.runFile = ProgramFolder::path("Rectif\\bench.001");
  const int eq[5][3] = {{8, 1990, 1}, {3, 1983, 4}, {11, 1995, 10}, {6, 1992, 3}, {2, 2004, 6}};
  for (const auto& e : eq) in.equatorialEvents.push_back(EquatorialEventLine(e[0], e[1], e[2], b.sex));
  const int ns[5][5] = {{20, 11, 1988, 10, 17}, {5, 3, 1990, 14, 35}, {1, 9, 1982, 8, 38}, {12, 6, 1999, 12, 43}, {30, 1, 2007, 9, 32}};
  for (const auto& e : ns) {
    NatalSolarEvent ev;
    ev.day = e[0];
    ev.month = e[1];
    ev.year = e[2];
    ev.hour = e[3];
    ev.number = e[4];
    in.natalSolarEvents.push_back(RectificationEventLine(ev, {55, 45, 37, 37, Ru("Москва")}, b.sex));
  }

  double stageBest = 1e9, stageSum = 0, searchBest = 1e9, searchSum = 0;
  const int runs = bench::CountFor(shortRun, 5, 1);
  RatedOffsets top;
  for (int r = 0; r < runs; ++r) {
    auto t0 = Clock::now();
    RectificationRun run(in);
    run.start();
    while (run.step()) {
    }
    const double stages = std::chrono::duration<double>(Clock::now() - t0).count();
    stageBest = std::min(stageBest, stages);
    stageSum += stages;

    t0 = Clock::now();
    std::string missing;
    const auto tables = LoadArcTables(run.equatorialCount(), run.natalSolarCount(), missing);
    const auto band = LoadBandArcTables(run.equatorialCount(), run.natalSolarCount());
    if (!tables || !band) bench::Fail("missing " + missing + (band ? "" : " (or a table of the band)"));
    SearchChart chart;
    chart.T = b.T;
    chart.armc = b.armc;
    chart.birthPlace = EarthPlace{b.coordinates.latDeg, b.coordinates.latMin};
    chart.system = HouseSystem::Placidus;
    chart.bodies = b.longitudes;
    OffsetSearch search(*tables, run.equatorialCount(), run.natalSolarCount(), chart, in.uncertainty, &*band);
    while (search.step()) {
    }
    bench::Require(search.ratings()[0].score > 0, "the search rated no offset");
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    searchBest = std::min(searchBest, s);
    searchSum += s;
    top = search.ratings()[0];
  }
  std::printf("stages (10 events): best %.3f s, mean %.3f s\n", stageBest, stageSum / runs);
  std::printf("search (251 + 351 x 99 offsets): best %.3f s, mean %.3f s\n", searchBest, searchSum / runs);
  std::printf("best variant: score %.4f, natal %+.1f, solar %+.1f\n", top.score, top.natal, top.solar);
  return 0;
}
