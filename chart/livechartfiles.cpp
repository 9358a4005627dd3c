#include "chart/livechartfiles.h"

#include "core/readordefaults.h"

namespace vm {
namespace {

std::string regionOfActual(const ActualPlace& actual) {
  return RegionOfActualPlace(actual, ReadLinesOrDefaults(AtlasPath()));
}

}  // namespace

LiveChartFiles ReadLiveChartFiles(const HouseSystemChoice& houses) {
  LiveChartFiles files;
  files.actual = ReadActual().value_or(ActualPlace{});
  files.region = regionOfActual(files.actual);
  files.table = TimeRegionTable::load(files.region);
  files.houses = houses;
  return files;
}

std::string ActualPlaceRegion() {
  const auto actual = ReadActual();
  return actual ? regionOfActual(*actual) : std::string();
}

}  // namespace vm
