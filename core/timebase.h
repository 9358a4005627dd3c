#pragma once
// Time as T (Julian centuries of ephemeris time since JD 2415020.0), angle arithmetic,
// sidereal time and ARMC, the obliquity and the ecliptic-to-equator conversions and civil-date
// helpers.
#include "core/civildatetime.h"
#include "core/earthplace.h"

#include <cmath>

namespace vm {

inline constexpr double kDegPerRad = 57.29577951308232;
inline constexpr double kJdEpoch = 2415020.0;

// Days since JD 2415020.0 of a universal date and time; fields outside their ranges
// (but the month) count linearly.
double DaysSince1900(int day, int month, int year, int hour, int minute, int second);
double JulianCenturiesET(int day, int month, int year, int hour, int minute, int second);
inline double JulianCenturiesET(const CivilDateTime& m) {
  return JulianCenturiesET(m.day, m.month, m.year, m.hour, m.minute, m.second);
}
inline double JulianDayET(double T) { return T * 36525.0 + kJdEpoch; }

// Angles into 0..360 (a negative whole circle gives 360), into -180..180, and the distance
// on the circle; NaN and values beyond 1e18 count as 0. Inline: the aspect search and the
// planet-table rows call them for every pair.
inline double Norm360(double x) {
  // Within a turn either side of 0 (most calls) the general sums below reduce to these,
  // bit for bit (x / 360 truncates to 0 there; -0 comes out as 0), without the division.
  if (x >= 0 && x < 360) return x + 0.0;
  if (x < 0 && x > -360) return x + 360.0;
  if (std::isnan(x) || std::fabs(x) > 1e18) x = 0;
  if (x >= 0) return x - 360.0 * std::trunc(x / 360.0);
  return x + 360.0 * std::trunc(std::fabs(x) / 360.0) + 360.0;
}
inline double Norm180(double x) {
  const double n = Norm360(x);
  return n > 180 ? n - 360 : n;
}
inline double AngularDistance(double x) { return std::fabs(Norm180(x)); }
// The motion mark of a point at `now` and a moment later at `later`: 'R' when it moves back
// along the zodiac, measured across 0 Aries; a blank when it moves on or stands.
inline char RetrogradeMarkOf(double now, double later) { return Norm180(later - now) < 0 ? 'R' : ' '; }
double SinDeg(double x);
double CosDeg(double x);
double ArctanDeg(double y);

// Ecliptic places of the date turned to the equator by the obliquity of the same date
// (TrueObliquityOfDate of the place's T), as the library turns them.
double DeclinationOfPoint(double longitude, double latitude, double obliquity);
// An obliquity's sine and cosine, worked out once for the many points of one chart: the
// declination of each point then takes them as the form above would.
struct ObliquityTrig {
  explicit ObliquityTrig(double obliquity);
  double sin = 0, cos = 1;
};
double DeclinationOfPoint(double longitude, double latitude, const ObliquityTrig& obliquity);
double EclipticToRightAscension(double& longitude, double obliquity);
double RightAscensionToEcliptic(double& rightAscension, double obliquity);

// The ARMC at a place: the library's apparent sidereal time of Greenwich at the universal moment
// plus the place's longitude, for a universal Julian day, a civil date and time or T; only the
// place's longitude is read. Every sidereal time of the program comes from here.
double ArmcOfUniversalTime(double julianDayUt, const EarthPlace& place);
double ArmcOfDateTime(int day, int month, int year, int hour, int minute, int second,
                      const EarthPlace& place);
double ArmcOfCenturies(const EarthPlace& place, double T);
// The universal Julian day of T.
double UniversalJulianDayOf(double T);
double MeanObliquity(double T);
// The true obliquity of the ecliptic at T (mean obliquity and nutation), in degrees, from the
// ephemeris library.
double TrueObliquityOfDate(double T);

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);
bool IsValidDayOfMonth(int day, int month, int year);
void NormalizeDateTime(int& day, int& month, int& year, int& hour, int& minute, int& second);
void NormalizeDateMinute(int& day, int& month, int& year, int& hour, int& minute);

}  // namespace vm
