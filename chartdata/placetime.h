#pragma once
// The local time of a chart cast for another moment than the one it was entered for (a
// solar or lunar return, a chart moved in time): the offset of its place at that moment,
// from the time regions, not the offset the chart was entered with.
#include "chartdata/currentchart.h"

#include <optional>

namespace vm {

// The offset (local minus universal time, seconds) of the chart's place at the chart's
// universal moment; nothing when no atlas region answers for the place then (no region,
// no region file, a damaged one or no period that applies).
std::optional<int> PlaceOffsetAtMoment(const ChartData& chart);

// A return at its place: the place's offset at the return's moment, as local time ('L');
// universal time ('G', offset 0) when the regions cannot tell it.
void SetReturnLocalTime(ChartData& chart);

}  // namespace vm
