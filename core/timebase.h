#pragma once
// Time as T (Julian centuries of ephemeris time since JD 2415020.0), angle arithmetic,
// sidereal time and ARMC, the fixed-obliquity conversions and civil-date helpers.
#include "core/earthplace.h"

#include <cmath>

namespace vm {

inline constexpr double kDegPerRad = 57.29577951308232;
// Fixed obliquity figures that several conversions use instead of MeanObliquity.
inline constexpr double kCosEps = 0.9174;
inline constexpr double kSecEps = 1.09;
inline constexpr double kSinEps = 0.398;
inline constexpr double kJdEpoch = 2415020.0;

// Days since JD 2415020.0 of a universal date and time; fields outside their ranges
// (but the month) count linearly.
double DaysSince1900(int day, int month, int year, int hour, int minute, int second);
double JulianCenturiesET(int day, int month, int year, int hour, int minute, int second);
inline double JulianDayET(double T) { return T * 36525.0 + kJdEpoch; }

// Angles into 0..360 (a negative whole circle gives 360), into -180..180, and the distance
// on the circle; NaN and values beyond 1e18 count as 0. Inline: the aspect search and the
// planet-table rows call them for every pair.
inline double Norm360(double x) {
  if (std::isnan(x) || std::fabs(x) > 1e18) x = 0;
  if (x >= 0) return x - 360.0 * std::trunc(x / 360.0);
  return x + 360.0 * std::trunc(std::fabs(x) / 360.0) + 360.0;
}
inline double Norm180(double x) {
  const double n = Norm360(x);
  return n > 180 ? n - 360 : n;
}
inline double AngularDistance(double x) { return std::fabs(Norm180(x)); }
double SinDeg(double x);
double CosDeg(double x);
double ArctanDeg(double y);

double DeclinationOfPoint(double longitude, double latitude);
double EclipticToRightAscension(double& longitude);
double RightAscensionToEcliptic(double& rightAscension);

// The ARMC at a place for a civil date and time or for T; only the place's longitude is read.
double ArmcOfDateTime(int day, int month, int year, int hour, int minute, int second,
                      const EarthPlace& place);
double ArmcOfCenturies(const EarthPlace& place, double T);
double MeanObliquity(double T);

bool IsLeapYear(int year);
int DaysInMonth(int month, int year);
bool IsValidDayOfMonth(int day, int month, int year);
void NormalizeDateTime(int& day, int& month, int& year, int& hour, int& minute, int& second);
void NormalizeDateMinute(int& day, int& month, int& year, int& hour, int& minute);

}  // namespace vm
