/*
 * Resolves the place to its region first, because the offset table is loaded by the region's name.
 */
#include "chart/livechartfiles.h"

namespace vm {

LiveChartFiles LiveChartFilesOf(const std::optional<ActualPlace>& actual, const Lines& atlas,
                                const HouseSystemChoice& houses) {
  LiveChartFiles files;
  files.actual = actual.value_or(ActualPlace{});
  files.region = RegionOfActualPlace(files.actual, atlas);
  files.table = TimeRegionTable::load(files.region);
  files.houses = houses;
  return files;
}

LiveChartFiles ReadLiveChartFiles(const std::optional<ActualPlace>& actual, const HouseSystemChoice& houses) {
  // Asks for the atlas on each call; a caller already holding its lines can use LiveChartFilesOf.
  return LiveChartFilesOf(actual, ReadAtlasOrDefaults(), houses);
}

}  // namespace vm
