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

// The live chart's files from Actual's place (as its owner holds it), the atlas's lines and
// the region's file as it stands, with the house systems given (Z as its owner holds it):
// the region is that of the last atlas line at the place's coordinates, or of the place's own
// atlas line when the atlas holds none. Nothing is written.
LiveChartFiles LiveChartFilesOf(const std::optional<ActualPlace>& actual, const Lines& atlas,
                                const HouseSystemChoice& houses);
// The same with the atlas read from cities.dat.
LiveChartFiles ReadLiveChartFiles(const std::optional<ActualPlace>& actual, const HouseSystemChoice& houses);

}  // namespace vm
