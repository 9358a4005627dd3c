// Recomputes an archive of 9,999 charts (every four-digit id) after a time-region change,
// with both ways of tying a chart to its region, and prints the time of each run (files
// read and written). A run that does not recompute (the archive refused, a file that could
// not be written, no chart tied to its region) names why and ends the program with status 1.
// With --short: 500 charts.
#include "benchrun.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/recompute.h"
#include "chartdata/timeregionfile.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

using namespace vm;
namespace fs = std::filesystem;

namespace {

// The archive holds at most 9,999 charts: ids are four digits.
constexpr int kRegions = 60, kPlaces = 20000, kMostCharts = 9999, kFewCharts = 500, kChartPlaces = 2500;

// A region history of 24 periods, most with daylight rules, the last offset given.
Lines regionFile(int r, int lastOffsetHours) {
  Lines lines{"20240101000000Bench"};
  lines.push_back("00010101000000?????????");
  lines.push_back("18800101000000+02~30~17");
  for (int y = 1920; y < 2010; y += 4) {
    TimeRegionPeriod p;
    p.startKey = ZeroPadded(y, 4) + "0101000000";
    p.determined = true;
    p.standardOffset = ((r + y) % 5 + 1) * 3600;
    p.hasDaylight = y % 8 == 0;
    p.start = {'L', 7, 3, 2, 0, 0};
    p.end = {'L', 7, 10, 3, 0, 0};
    lines.push_back(FormatTimeRegionPeriod(p));
  }
  lines.push_back("20100101000000+" + ZeroPadded(lastOffsetHours, 2) + ":00:00");
  return lines;
}

std::string regionName(int r) { return "Region" + std::to_string(r); }

}  // namespace

int main(int argc, char** argv) {
  const int charts = bench::CountFor(bench::TakeShortFlag(argc, argv), kMostCharts, kFewCharts);
  char pattern[] = "/tmp/bench_recompute_XXXXXX";
  bench::Require(mkdtemp(pattern) != nullptr, "no work folder could be made under /tmp");
  fs::path root = pattern;
  ProgramFolder::setRoot(root);
  fs::create_directories(root / "TR");
  for (int r = 0; r < kRegions; ++r)
    bench::Require(WriteTimeRegionFile(regionName(r), regionFile(r, 3)), "a time region could not be written");

  std::mt19937 rng(42);
  Lines atlas;
  std::vector<EarthPlace> coords;
  for (int i = 0; i < kPlaces; ++i) {
    EarthPlace c{static_cast<int>(rng() % 80), static_cast<int>(rng() % 60),
                 static_cast<int>(rng() % 180), static_cast<int>(rng() % 60)};
    coords.push_back(c);
    atlas.push_back(FormatAtlasLine("Place" + std::to_string(i), regionName(i % kRegions), c));
  }
  bench::Require(WriteAtlasSorted(atlas), "the atlas could not be written");
  const auto written = ReadAtlas();
  bench::Require(written && written->size() == atlas.size(), "the atlas written could not be read back whole");
  atlas = *written;

  Lines archive;
  int localCharts = 0;  // every place of the atlas has a region: each of them is recomputed
  const char kinds[] = {'L', 'L', 'L', 'L', 'L', 'L', 'L', 'G', 'S', 'X'};
  for (int i = 0; i < charts; ++i) {
    int p = static_cast<int>(rng() % kChartPlaces);
    AtlasPlace place = ParseAtlasLine(atlas[p]);
    ChartData c;
    c.name = "Chart" + std::to_string(i);
    c.moment.day = 1 + rng() % 28, c.moment.month = 1 + rng() % 12, c.moment.year = 1900 + rng() % 120;
    c.moment.hour = rng() % 24, c.moment.minute = rng() % 60, c.moment.second = rng() % 60;
    c.coordinates = place.coordinates;
    c.place = place.name;
    c.archiveId = ZeroPadded(i + 1, 4);
    c.offsetSeconds = 10800;
    c.timeKindLetter = kinds[i % 10];
    localCharts += c.timeKindLetter == 'L';
    archive.push_back(FormatArchiveLine(c));
  }

  for (auto matching : {PlaceMatching::CoordinatesOrNearbyName, PlaceMatching::ExactCoordinates}) {
    bench::Require(WriteArchive(archive), "the archive could not be written");
    for (int r = 0; r < kRegions; ++r)
      bench::Require(WriteTimeRegionFile(regionName(r), regionFile(r, 4)), "a time region could not be written");
    RecomputeStats stats;
    int last = -1;
    auto t0 = std::chrono::steady_clock::now();
    bool ok = RecomputeArchiveOffsets(
        matching, [&](int pct) { last = pct; }, &stats);
    auto t1 = std::chrono::steady_clock::now();
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    std::printf(
        "%s: %s, %d charts, %d local, %d recomputed, %d kept, %d unmatched, "
        "progress %d%%: %.1f ms\n",
        matching == PlaceMatching::ExactCoordinates ? "exact coordinates"
                                                    : "coordinates or nearby name",
        ok ? "ok" : "FAILED", charts, stats.localCharts, stats.recomputed, stats.kept,
        stats.unmatched, last, ms);
    if (!ok) bench::Fail("the archive was not recomputed: " + Cp1251ToUtf8(stats.failure));
    // Seven charts in ten are local; every place of the atlas has a region.
    bench::Require(stats.localCharts == localCharts && stats.recomputed == localCharts && last == 100,
                   "not every local chart was recomputed");
  }
  fs::remove_all(root);
  return 0;
}
