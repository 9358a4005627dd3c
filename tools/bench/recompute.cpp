// Recomputes an archive of 10,000 charts after a time-region change, with both ways of
// tying a chart to its region, and prints the time of each run (files read and written).
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/recompute.h"
#include "chartdata/timeregionfile.h"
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

constexpr int kRegions = 60, kPlaces = 20000, kCharts = 10000, kChartPlaces = 2500;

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

int main() {
  char pattern[] = "/tmp/bench_recompute_XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  fs::path root = pattern;
  ProgramFolder::setRoot(root);
  fs::create_directories(root / "TR");
  for (int r = 0; r < kRegions; ++r)
    if (!WriteTimeRegionFile(regionName(r), regionFile(r, 3))) return 1;

  std::mt19937 rng(42);
  Lines atlas;
  std::vector<EarthPlace> coords;
  for (int i = 0; i < kPlaces; ++i) {
    EarthPlace c{static_cast<int>(rng() % 80), static_cast<int>(rng() % 60),
                 static_cast<int>(rng() % 180), static_cast<int>(rng() % 60)};
    coords.push_back(c);
    atlas.push_back(FormatAtlasLine("Place" + std::to_string(i), regionName(i % kRegions), c));
  }
  if (!WriteAtlasSorted(atlas)) return 1;
  atlas = *ReadAtlas();

  Lines archive;
  const char kinds[] = {'L', 'L', 'L', 'L', 'L', 'L', 'L', 'G', 'S', 'X'};
  for (int i = 0; i < kCharts; ++i) {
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
    archive.push_back(FormatArchiveLine(c));
  }

  for (auto matching : {PlaceMatching::CoordinatesOrNearbyName, PlaceMatching::ExactCoordinates}) {
    if (!WriteArchive(archive)) return 1;
    for (int r = 0; r < kRegions; ++r)
      if (!WriteTimeRegionFile(regionName(r), regionFile(r, 4))) return 1;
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
        ok ? "ok" : "FAILED", kCharts, stats.localCharts, stats.recomputed, stats.kept,
        stats.unmatched, last, ms);
  }
  fs::remove_all(root);
  return 0;
}
