#pragma once
// The universal civil date and time of a moment given in Julian centuries of ephemeris time
// (the inverse of JulianCenturiesET, with the library's delta T).
#include "core/civildatetime.h"

namespace vm {

// The universal date and time of T, rounded to the whole second (proleptic Gregorian
// calendar, as JulianCenturiesET counts).
CivilDateTime UniversalMomentOf(double T);
// The same rounded to the nearest minute (seconds 0).
CivilDateTime UniversalMinuteOf(double T);

}  // namespace vm
