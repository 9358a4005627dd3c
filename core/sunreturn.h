#pragma once
// The Sun's return to a longitude, from the ephemeris library's crossing search. Every solar
// return of the program (the return chart, the daily and month forecasts, the synastry) is
// found here.

namespace vm {

// T (Julian centuries of ephemeris time) at which the Sun's apparent longitude equals
// `longitude`: the crossing nearest to `nearT` (the Sun passes a longitude once a year, so
// the one less than half a year from it).
double SunReturnNear(double longitude, double nearT);

}  // namespace vm
