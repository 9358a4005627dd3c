#pragma once
// Apparent geocentric ecliptic longitudes of the outer planets from the analytic J2000
// perturbation series, without the ephemeris library. T is Julian centuries of ephemeris
// time since JD 2415020.0; each result lies in [0, 360] by the rule of Norm360. Pluto
// outside the years 1890 to 2100 comes from the ephemeris library.

namespace vm {

double ApparentLongitudeJupiter(double T);
double ApparentLongitudeSaturn(double T);
double ApparentLongitudeUranus(double T);
double ApparentLongitudeNeptune(double T);
double ApparentLongitudePluto(double T);

}  // namespace vm
