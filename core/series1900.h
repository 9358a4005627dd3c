#pragma once
// Low-precision positions from closed formulae of the 1900 epoch: the apparent Sun, the
// Sun-Earth distance, Mercury, Venus, Mars and the Moon. No ephemeris files, no state, no
// allocation; the forecast and rectification loops call them many thousands of times.
// T: Julian centuries of ephemeris time since JD 2415020.0. Results in degrees (distance in
// astronomical units); longitudes reduced into [0, 360] with Norm360.

namespace vm {

double AnalyticSunLongitude(double T);
// Over the years 1 to 3000 (T from kAnalyticSunFirstT to kAnalyticSunLastT) the Sun above
// stays within a hundredth of a degree of the ephemeris library's apparent Sun; this bound
// leaves room to spare. A test of the Sun's sign or degree that its longitude passes with a
// boundary no nearer than the bound has the answer the library's longitude would give.
inline constexpr double kAnalyticSunBound = 0.05;
inline constexpr double kAnalyticSunFirstT = -18.98;  // early in the year 1
inline constexpr double kAnalyticSunLastT = 10.99;    // late in the year 2999
double SunRadiusVector(double T);
double AnalyticMercuryLongitude(double T);
double AnalyticVenusLongitude(double T);
double AnalyticMarsLongitude(double T);
double AnalyticMoonLongitude(double T);
double AnalyticMoonLatitude(double T);  // signed, not reduced

}  // namespace vm
