#pragma once
// The clock of the region a month calendar is shown in, as its computations are handed it.
#include <algorithm>
#include <functional>

namespace vm {

// Minutes to add to a clock time of the chosen region to get universal time, asked at a
// date and a time of day (hour and minute may run outside their ranges); 0 for GMT.
using RegionCorrection = std::function<int(int day, int month, int year, int hour, int minute)>;

// The correction that gives the moment a clock time is first shown, for a bound of a day or
// a part of it: the time's own, or where the clock skips it (a change at 0:00 that moves the
// clock on, as in 1981-84) that of the hour before, which is the moment of the change. A
// skipped time reads as the later offset, so the larger of the two corrections is the moment.
// `region` is a RegionCorrection or a clock with the same call.
template <class Region>
int FirstShownCorrection(const Region& region, int day, int month, int year, int hour, int minute) {
  return std::max(region(day, month, year, hour, minute), region(day, month, year, hour, minute - 61));
}

}  // namespace vm
