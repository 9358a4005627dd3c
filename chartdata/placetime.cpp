/*
 * Finds the offset of a chart's place at the chart's own moment through its atlas region and that
 * region's period table.
 */
#include "chartdata/placetime.h"

#include "chartdata/recompute.h"
#include "chartdata/timeregionoffset.h"

namespace vm {

std::optional<int> PlaceOffsetAtMoment(const ChartData& chart) {
  const std::string region = RegionOfChartPlace(chart);
  if (region.empty()) return std::nullopt;
  const std::optional<TimeRegionTable> table = TimeRegionTable::load(region);
  if (!table || table->damaged()) return std::nullopt;
  const CivilDateTime& m = chart.moment;
  const RegionOffset offset = table->atUniversal(m.day, m.month, m.year, m.hour, m.minute, m.second);
  if (!offset.determined) return std::nullopt;
  return offset.total();
}

void SetReturnLocalTime(ChartData& chart) {
  const std::optional<int> offset = PlaceOffsetAtMoment(chart);
  // Offset and letter change together: an unknown offset becomes 0 with 'G', whereas a known
  // offset of 0 still gets 'L'.
  chart.offsetSeconds = offset.value_or(0);
  chart.timeKindLetter = offset ? 'L' : 'G';
}

}  // namespace vm
