#pragma once
// Low-precision positions from closed formulae of the 1900 epoch: the apparent Sun, the
// Sun-Earth distance, Mercury, Venus, Mars and the Moon. No ephemeris files, no state, no
// allocation; the forecast and rectification loops call them many thousands of times.
// T: Julian centuries of ephemeris time since JD 2415020.0. Results in degrees (distance in
// astronomical units); longitudes reduced into [0, 360] with Norm360.

namespace vm {

double AnalyticSunLongitude(double T);
double SunRadiusVector(double T);
double AnalyticMercuryLongitude(double T);
double AnalyticVenusLongitude(double T);
double AnalyticMarsLongitude(double T);
double AnalyticMoonLongitude(double T);
double AnalyticMoonLatitude(double T);  // signed, not reduced

}  // namespace vm
