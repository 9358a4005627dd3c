#pragma once
// Geocentric ecliptic longitude and latitude (degrees) of every chart body at T, Julian
// centuries of ephemeris time since JD 2415020.0, through the ephemeris library; the Sun and
// the Moon seen from a place; Chiron's own orbit for moments the library cannot serve; and
// Proserpina from its table. A body the library cannot compute (an asteroid without its
// file) comes back as 0.

namespace vm {

double SunLongitude(double T);
double MoonLongitude(double T);
double MercuryLongitude(double T);
double VenusLongitude(double T);
double MarsLongitude(double T);
double JupiterLongitude(double T);
double SaturnLongitude(double T);
double UranusLongitude(double T);
double NeptuneLongitude(double T);
double PlutoLongitude(double T);
double TrueNodeLongitude(double T);
double SouthNodeLongitude(double T);
double ChironLongitude(double T);
double CeresLongitude(double T);
double PallasLongitude(double T);
double JunoLongitude(double T);
double VestaLongitude(double T);

double MoonLatitude(double T);
double MercuryLatitude(double T);
double VenusLatitude(double T);
double MarsLatitude(double T);
double JupiterLatitude(double T);
double SaturnLatitude(double T);
double UranusLatitude(double T);
double NeptuneLatitude(double T);
double PlutoLatitude(double T);
double ChironLatitude(double T);
double CeresLatitude(double T);
double PallasLatitude(double T);
double JunoLatitude(double T);
double VestaLatitude(double T);

// Seen from the place at latitude latDeg/latMin (both signed) with sidereal time ARMC.
double TopocentricSunLongitude(int latDeg, int latMin, double T, double armc);
double TopocentricMoonLongitude(int latDeg, int latMin, double T, double armc);
double TopocentricMoonLatitude(int latDeg, int latMin, double T, double armc);

// A small body's orbit: eccentricity, semi-major axis (AU), argument of perihelion, node
// and inclination (degrees); the factor sqrt((1 + e) / (1 - e)) of the true anomaly is
// worked out when it is 0.
struct OrbitElements {
  double eccentricity = 0, axis = 1, perihelion = 0, node = 0, inclination = 0;
  double anomalyFactor = 0;
};
struct OrbitPlace {
  double longitude = 0, latitude = 0;  // geocentric ecliptic, degrees
};
// The geocentric place of a body on its orbit, t centuries after the elements' epoch, at
// the mean anomaly M, seen with the Sun at its longitude and distance (AU).
OrbitPlace PlaceOnOrbit(const OrbitElements& orbit, double t, double meanAnomaly, double sunLongitude,
                        double sunDistance);

// The true obliquity of the ecliptic at T, from the ephemeris library.
double TrueObliquityOfDate(double T);

// Chiron's mean orbit, used when the library has no Chiron for the moment.
double ChironOrbitLongitude(double T);
double ChironOrbitLatitude(double T);

double ProserpinaLongitude(double T);
double ProserpinaLatitude(double T);

}  // namespace vm
