#pragma once
// Sunrise and sunset at a place (the Sun's centre on the horizon, seen from the Earth's
// centre without refraction) and the planetary hour of a moment between them: from sunrise
// twelve equal day hours to sunset, and twelve night hours to the next sunrise. The chart's
// hour and the table of planetary hours both read them.
#include "core/earthplace.h"

namespace vm {

// How the Sun goes around a moment.
enum class SunPath {
  RisesAndSets,  // a sunrise and a sunset within a day on either side
  NeverSets,     // polar day: the Sun up, no sunset within a day (or no sunrise before it)
  NeverRises,    // polar night: the Sun down, no sunrise within a day (or no sunset before it)
};

// Where a moment stands between the Sun's crossings of the horizon.
struct SunSpan {
  SunPath path = SunPath::RisesAndSets;
  bool up = false;          // the Sun above the horizon at the moment
  double from = 0, to = 0;  // T of the crossing before the moment (the sunrise by day, the
                            // sunset by night) and of the one after it; NaN where there is
                            // none within 26 hours
};

// The span of T at a place: the crossings within 26 hours before and after it.
SunSpan SunSpanAround(const EarthPlace& place, double T);

// The planetary hour of T in its span: 1..12 by day, 13..24 by night; 0 in a polar day or
// night.
int PlanetaryHourIn(const SunSpan& span, double T);

}  // namespace vm
