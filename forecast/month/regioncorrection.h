#pragma once
// The clock of the region a month calendar is shown in, as its computations are handed it.
#include <functional>

namespace vm {

// Minutes to add to a clock time of the chosen region to get universal time, asked at a
// date and a time of day (hour and minute may run outside their ranges); 0 for GMT.
using RegionCorrection = std::function<int(int day, int month, int year, int hour, int minute)>;

}  // namespace vm
