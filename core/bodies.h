#pragma once
// Geocentric ecliptic longitude and latitude (degrees) of every chart body at T, Julian
// centuries of ephemeris time since JD 2415020.0, through the ephemeris library; the Sun and
// the Moon seen from a place; Chiron's own orbit for moments the library cannot serve; and
// Proserpina from its table. A body the library cannot compute (an asteroid without its
// file) comes back as 0.
#include "core/earthplace.h"
#include "core/points.h"

namespace vm {

// Geocentric longitude and latitude of a body that the ephemeris library or the core tables
// compute, by one table from body to the library's number: the Sun .. Pluto, the true nodes
// (the South Node opposite the North), Chiron (its mean orbit where the library has none),
// the four asteroids and Proserpina. The Sun and the nodes have latitude 0. The Black Moon,
// Selena and the Part of Fortune are the chart's own points: 0 here.
double EphemerisLongitude(BodyIndex b, double T);
double EphemerisLatitude(BodyIndex b, double T);
// The library's number of a body it computes, or -1 (the nodes answer the true node).
int EphemerisIdOfBody(BodyIndex b);

// Seen from a place with sidereal time ARMC; only the place's latitude is read (its longitude
// is already in the ARMC).
double TopocentricSunLongitude(const EarthPlace& place, double T, double armc);
double TopocentricMoonLongitude(const EarthPlace& place, double T, double armc);
double TopocentricMoonLatitude(const EarthPlace& place, double T, double armc);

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

// Chiron's mean orbit, used when the library has no Chiron for the moment.
double ChironOrbitLongitude(double T);
double ChironOrbitLatitude(double T);

// Proserpina from its table (EphemerisLongitude and EphemerisLatitude answer it too).
double ProserpinaLongitude(double T);
double ProserpinaLatitude(double T);

}  // namespace vm
