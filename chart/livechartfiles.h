#pragma once
// The reading that goes before the live chart's set-up: the actual place (Actual), the time
// region of the place by the atlas, the region's file and the house systems of Z, into the
// values SetUpLiveChart takes. The clock's refreshes hand the same values in again.
#include <optional>
#include <string>

#include "chart/housesystemfile.h"
#include "chartdata/atlas.h"
#include "chartdata/timeregionoffset.h"

namespace vm {

struct LiveChartFiles {
  ActualPlace actual;                    // empty at latitude and longitude 0 without Actual
  std::string region;                    // the place's time region, "" none
  std::optional<TimeRegionTable> table;  // the region's file; nothing when it has none
  HouseSystemChoice houses;              // Z
};

// Actual, the atlas and the region's file as they stand, with the house systems given (Z as
// its owner holds it); nothing is written (a place the atlas does not hold takes the region
// of its own atlas line).
LiveChartFiles ReadLiveChartFiles(const HouseSystemChoice& houses);

// The time region of the actual place: the last atlas line at its coordinates, or its own
// atlas line when the atlas holds none; "" without Actual.
std::string ActualPlaceRegion();

}  // namespace vm
