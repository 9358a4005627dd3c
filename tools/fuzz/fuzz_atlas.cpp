// The atlas reader: cities.dat through the line check, the line reader, the place search
// by coordinates, the update merge and check, the region finder of the recomputation, and
// the file Actual through its reader and repair.
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "chartdata/birthtime.h"
#include "chartdata/recompute.h"
#include "chartdata/timeupdate.h"
#include "chartdata/timezoneweb.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "tools/fuzz/fuzzdriver.h"

#include <filesystem>

namespace {

using namespace vm;

fuzz::Target makeTarget() {
  fuzz::Target t{"atlas", {}, {}};
  if (auto atlas = readLines(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "cities.dat")) {
    // A few hundred shipped lines: the search and merge stay fast enough for many inputs.
    Lines part(atlas->begin(), atlas->begin() + std::min<size_t>(atlas->size(), 300));
    t.seeds.push_back(joinLines(part));
  }
  const std::string kyiv = formatAtlasLine(ru("Киев"), "UA-Kyiv", {50, 26, 30, 31});
  t.seeds.push_back(joinLines({kyiv, formatAtlasLine(ru("Гиза"), "EG-Egypt", {30, 0, 31, 7}),
                               formatAtlasLine("South", "--", {-33, -52, -70, -40})}));
  t.seeds.push_back(joinLines({ru("Киев"), "50", "26", "30", "31", kyiv, "UA-Kyiv"}));  // an Actual
  ChartData chart;
  chart.coordinates = {50, 27, 30, 31};
  chart.place = ru("Киев");
  chart.offsetSeconds = 7200;
  const Lines archive = {formatArchiveLine(chart)};
  t.run = [archive](std::string_view input) {
    const Lines lines = splitLines(input);
    (void)firstBadAtlasLine(lines);
    (void)checkDownloadedAtlas(lines, lines);
    (void)mergedAtlas(lines, lines, {});
    for (const std::string& l : lines) {
      (void)isAtlasLine(l);
      (void)parseAtlasLine(l);
      (void)atlasRegion(l);
      (void)placeNameBeforeComment(l);
      (void)correctedCoordinateText(field(l, kAtlasCoordinateColumn, 18));
      (void)timeZoneLocation(l);
      (void)LocalMeanTimeOffset(l);
      (void)conversionRegion(l);
    }
    (void)findAtlasLineByCoordinates(lines, {50, 26, 30, 31});
    for (PlaceMatching m : {PlaceMatching::ExactCoordinates, PlaceMatching::CoordinatesOrNearbyName})
      (void)recomputeArchiveLines(archive, lines, m);
    fuzz::putFile("Actual", input);
    if (auto actual = readActual()) {
      (void)regionOfActualPlace(*actual, lines);
      (void)repairActualLine(*actual, lines);
      (void)correctActualLatitude(*actual);
    }
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
