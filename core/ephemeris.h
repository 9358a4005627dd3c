#pragma once
// The one door to the ephemeris library. Bodies are the library's numbers. Calc answers zeros
// for a body the library cannot compute: its callers ask LibraryPosition or LibraryRefusal
// first where a body may be missing (Chiron outside its years, an asteroid without its file).
#include <optional>
#include <string>
#include <vector>

namespace vm::eph {

enum Body : int {
  Sun = 0,
  Moon = 1,
  Mercury = 2,
  Venus = 3,
  Mars = 4,
  Jupiter = 5,
  Saturn = 6,
  Uranus = 7,
  Neptune = 8,
  Pluto = 9,
  MeanNode = 10,
  TrueNode = 11,
  MeanApogee = 12,
  OscuApogee = 13,
  Chiron = 15,
  Pholus = 16,
  Ceres = 17,
  Pallas = 18,
  Juno = 19,
  Vesta = 20,
  EclipticNutation = -1,  // longitude = true obliquity of the date, distance = nutation in longitude
};

struct Position {
  double longitude = 0;  // degrees
  double latitude = 0;   // degrees
  double distance = 0;   // AU
};

// The library's number of the asteroid of a catalogue number, read from its own file
// (which may not be installed).
inline constexpr int kNumberedAsteroid = 10000;

// Geocentric apparent position at an ephemeris-time Julian day (flags 0).
Position Calc(double julianDayEt, int body);
// The same, or nothing when the library cannot compute the body (an asteroid whose file is
// not installed); not remembered.
std::optional<Position> LibraryPosition(double julianDayEt, int body);
// The library's reason for giving no position of a body at an ephemeris-time Julian day (its
// own message, naming the years it covers or the file it could not find); empty when it gives
// one.
std::string LibraryRefusal(double julianDayEt, int body);
// A body's speed in longitude and in latitude, degrees a day.
struct Motion {
  double longitude = 0;
  double latitude = 0;
};
// The library's speeds of a body at an ephemeris-time Julian day, or nothing when it cannot
// compute the body. The place comes with them and is kept for Calc at the same moment.
std::optional<Motion> LibraryMotion(double julianDayEt, int body);
// Has the library work out the nutation of a moment with its speed, which it keeps for the
// speeds of the bodies asked next at that moment (asked first without it, the nutation is
// worked out again for them), and keeps the answer for Calc's true obliquity there.
void PrepareMomentOfSpeeds(double julianDayEt);
// The same straight from the library, without the memory of recent answers that calc
// keeps (the benchmarks compare with it).
Position CalcUnremembered(double julianDayEt, int body);
// The apparent place seen from a point of the Earth (geographic longitude east and latitude
// north in degrees, height above the sea in metres), the library's topocentric position;
// zeros where it cannot compute the body. Not remembered.
Position CalcTopocentric(double julianDayEt, int body, double longitude, double latitude, double height);
// A fixed star's apparent geocentric place of the date at an ephemeris-time Julian day, by the
// library's name of it (",alTau"); nothing when the library has no such star or no star file.
std::optional<Position> LibraryStar(const char* name, double julianDayEt);
// The same place on the equator of the date: right ascension where the longitude stands and
// declination where the latitude does.
std::optional<Position> LibraryStarOnEquator(const char* name, double julianDayEt);
// The same star's mean place of the date: without the nutation, the annual aberration and the
// Sun's bending of its light.
std::optional<Position> LibraryMeanStar(const char* name, double julianDayEt);
// The nutation in longitude in degrees at an ephemeris-time Julian day; kept with the true
// obliquity of that moment, which a chart asks for anyway.
double NutationInLongitude(double julianDayEt);
// The library's precession in ecliptic longitude from the equinox of 1 January 2000, 12:00 TT,
// to that of an ephemeris-time Julian day, in degrees: its ayanamsha of the zodiac fixed then.
double PrecessionSince2000(double julianDayEt);
// Delta T in days at a universal-time Julian day.
double DeltaTAt(double julianDayUt);
// Greenwich apparent sidereal time in hours at a universal-time Julian day, the library's, with
// the obliquity and nutation asked of it for the ephemeris-time day of that moment (by default
// the universal day and its delta T). The library keeps the nutation of the last moment asked:
// the positions asked at the same ephemeris-time day then take it from there instead of working
// it out again, as the library's own sidereal time would.
double SiderealTime(double julianDayUt);
double SiderealTime(double julianDayUt, double julianDayEt);
// The library's own sidereal time call, which works the nutation out afresh each time and keeps
// nothing (the benchmarks' bare library calls compare with it).
double SiderealTimeUnremembered(double julianDayUt);
// Cusps 1..12 into cusps[1..12] and the angles into angles[0..9] for a house system letter;
// false where the library refuses the system (Placidus and Koch within its polar circle) and
// gives Porphyry's cusps in its place.
bool HousesArmc(double armc, double latitude, double obliquity, char system,
                double cusps[13], double angles[10]);
void CloseEphemeris();

// The ephemeris-time Julian day at which the Sun's apparent longitude next reaches
// `longitude` after `julianDayEt`.
double SunCrossingAfter(double longitude, double julianDayEt);
// The universal-time Julian day of the greatest phase of the next solar eclipse anywhere on
// the Earth, and of the next lunar eclipse (penumbral ones included), after a universal-time
// Julian day; nothing where the library has no answer.
std::optional<double> NextSolarEclipse(double julianDayUt);
std::optional<double> NextLunarEclipse(double julianDayUt);
// The ephemeris-time Julian day at which the Moon's apparent longitude next reaches
// `longitude` after `julianDayEt`.
double MoonCrossingAfter(double longitude, double julianDayEt);

// Asteroid files that the years 1 to 3000 need and that the library cannot find.
std::vector<std::string> MissingAsteroidFiles();
// The folders the library searches for its data files.
std::vector<std::string> DataFolders();

}  // namespace vm::eph
