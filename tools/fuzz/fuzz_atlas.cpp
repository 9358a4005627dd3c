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
  if (auto atlas = ReadLines(std::filesystem::path(VELMORA_SOURCE_DIR) / "data" / "cities.dat")) {
    // A few hundred shipped lines: the search and merge stay fast enough for many inputs.
    Lines part(atlas->begin(), atlas->begin() + std::min<size_t>(atlas->size(), 300));
    t.seeds.push_back(JoinLines(part));
  }
  const std::string kyiv = FormatAtlasLine(Ru("Киев"), "UA-Kyiv", {50, 26, 30, 31});
  t.seeds.push_back(JoinLines({kyiv, FormatAtlasLine(Ru("Гиза"), "EG-Egypt", {30, 0, 31, 7}),
                               FormatAtlasLine("South", "--", {-33, -52, -70, -40})}));
  t.seeds.push_back(JoinLines({Ru("Киев"), "50", "26", "30", "31", kyiv, "UA-Kyiv"}));  // an Actual
  ChartData chart;
  chart.coordinates = {50, 27, 30, 31};
  chart.place = Ru("Киев");
  chart.offsetSeconds = 7200;
  const Lines archive = {FormatArchiveLine(chart)};
  t.run = [archive](std::string_view input) {
    const Lines lines = SplitLines(input);
    (void)FirstBadAtlasLine(lines);
    (void)CheckDownloadedAtlas(lines, lines);
    (void)MergedAtlas(lines, lines, {});
    for (const std::string& l : lines) {
      (void)IsAtlasLine(l);
      (void)ParseAtlasLine(l);
      (void)AtlasRegion(l);
      (void)PlaceNameBeforeComment(l);
      (void)CorrectedCoordinateText(Field(l, kAtlasCoordinateColumn, 18));
      (void)TimeZoneLocation(l);
      (void)LocalMeanTimeOffset(l);
      (void)ConversionRegion(l);
    }
    (void)FindAtlasLineByCoordinates(lines, {50, 26, 30, 31});
    for (PlaceMatching m : {PlaceMatching::ExactCoordinates, PlaceMatching::CoordinatesOrNearbyName})
      (void)RecomputeArchiveLines(archive, lines, m);
    fuzz::PutFile("Actual", input);
    if (auto actual = ReadActual()) {
      (void)RegionOfActualPlace(*actual, lines);
      (void)RepairActualLine(*actual, lines);
      (void)CorrectActualLatitude(*actual);
    }
  };
  return t;
}

}  // namespace

VELMORA_FUZZER(makeTarget)
