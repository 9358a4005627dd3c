#pragma once
// The returns of the Sun and the Moon to a longitude, from the ephemeris library's crossing
// searches. Every return of the program (the return chart, the daily and month forecasts,
// the lunar return, the synastry, the rectification) is found here.

namespace vm {

// T (Julian centuries of ephemeris time) at which the Sun's apparent longitude equals
// `longitude`: the crossing nearest to `nearT` (the Sun passes a longitude once a year, so
// the one less than half a year from it).
double SunReturnNear(double longitude, double nearT);

// T of the last moment at or before T at which the Sun's (the Moon's) apparent longitude
// equals `longitude`: the return in force at T.
double SunReturnAtOrBefore(double longitude, double T);
double MoonReturnAtOrBefore(double longitude, double T);

}  // namespace vm
