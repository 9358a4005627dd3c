#pragma once
// Geocentric ecliptic longitude and latitude (degrees) of every chart body at T, Julian
// centuries of ephemeris time since JD 2415020.0, through the ephemeris library; the Sun and
// the Moon seen from a place; and Proserpina from its table. A body the library cannot compute
// (Chiron outside its years, an asteroid without its file) comes back as 0: EphemerisAbsence
// tells it, and every chart leaves such a body out.
#include "core/earthplace.h"
#include "core/points.h"

#include <optional>
#include <string>

namespace vm {

// Geocentric longitude and latitude of a body that the ephemeris library or the core tables
// compute, by one table from body to the library's number: the Sun .. Pluto, the true nodes
// (the South Node opposite the North), Chiron (none where the library has none),
// the four asteroids and Proserpina. The Sun and the nodes have latitude 0. The Black Moon,
// Selena and the Part of Fortune are the chart's own points: 0 here.
double EphemerisLongitude(BodyIndex b, double T);
double EphemerisLatitude(BodyIndex b, double T);
// The library's number of a body it computes, or -1 (the nodes answer the true node).
int EphemerisIdOfBody(BodyIndex b);

// Seen from a place with sidereal time ARMC, as the ephemeris library places them for an
// observer at the sea's height; only the place's latitude is read (its longitude is already in
// the ARMC).
double TopocentricSunLongitude(const EarthPlace& place, double T, double armc);
double TopocentricMoonLongitude(const EarthPlace& place, double T, double armc);
double TopocentricMoonLatitude(const EarthPlace& place, double T, double armc);

// Why the library gives no place for a body at T.
struct PointAbsence {
  enum class Why {
    OutsideYears,  // the moment lies outside the years the library covers for it (Chiron: 675..4650)
    MissingFile,   // the library's file for it is not installed
  };
  Why why = Why::OutsideYears;
  std::string file;  // the missing file's name
};
// The absence of a body the library computes (Chiron, the four asteroids, the planets), or none
// when the library gives its place; none for every point the program works out itself. Such a
// body is missing from the chart: shown nowhere and in no aspect, table row or text.
std::optional<PointAbsence> EphemerisAbsence(BodyIndex b, double T);
// The notice that tells the user why (Windows-1251).
std::string AbsenceNotice(BodyIndex b, const PointAbsence& absence);
// The same of any body by the library's number (an asteroid of its own file too), and the
// notice of it under its name (Windows-1251).
std::optional<PointAbsence> LibraryBodyAbsence(int libraryBody, double T);
std::string LibraryBodyAbsenceNotice(int libraryBody, const std::string& name, const PointAbsence& absence);

// Proserpina from its table (EphemerisLongitude and EphemerisLatitude answer it too).
double ProserpinaLongitude(double T);
double ProserpinaLatitude(double T);
// Its rate in longitude, degrees a day: the table's line at T and the Sun's speed.
double ProserpinaSpeed(double T);

}  // namespace vm
