/*
 * Turns Gregorian dates into day counts and ephemeris time, brings overflowing date fields back
 * into range, and converts ecliptic, equatorial and sidereal angles in degrees. A date and time,
 * taken as universal time, becomes a day count; Delta T from the ephemeris turns that into T, and
 * the ARMC can be had from either. The day count clamps a month out of range instead of carrying
 * it, so such fields must pass through the normalisers first.
 */
#include "core/timebase.h"

#include "core/ephemeris.h"

#include <cmath>

namespace vm {
namespace {

constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

long long floorDiv(long long a, long long b) {
  long long q = a / b;
  // C++ division rounds toward zero, so a negative inexact quotient is lowered by one: -5 / 60
  // gives 0, then -1, and carry turns minute -5 into 55 of the hour before.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Brings value into 0..base-1 and carries the whole bases, up or down, into next.
void carry(int& value, int& next, int base) {
  const long long whole = floorDiv(value, base);
  value = static_cast<int>(value - whole * base);
  next = static_cast<int>(next + whole);
}

// The month into 1..12, the years carried.
void carryMonth(int& month, int& year) {
  int fromZero = month - 1;
  carry(fromZero, year, 12);
  month = fromZero + 1;
}

// Carries the fields from the month down; shared by both normalisations.
void normalizeDayMonth(int& day, int& month, int& year) {
  carryMonth(month, year);
  while (day < 1) {
    --month;
    carryMonth(month, year);
    // The length added is that of the month just stepped back to: day 0 of March 2023 becomes 28
    // February.
    day += DaysInMonth(month, year);
  }
  while (!IsValidDayOfMonth(day, month, year)) {
    // Subtract before the month advances, since the days belong to the month being left: 31 April
    // becomes 1 May.
    day -= DaysInMonth(month, year);
    ++month;
    carryMonth(month, year);
  }
}

void carryHours(int& day, int& hour, int& minute) {
  carry(minute, hour, 60);
  carry(hour, day, 24);
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int month, int year) {
  static constexpr int kLen[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  return month == 2 && IsLeapYear(year) ? 29 : kLen[month - 1];
}

double DaysSince1900(int day, int month, int year, int hour, int minute, int second) {
  long long y1 = year - 1;
  int m = month < 1 ? 1 : (month > 12 ? 12 : month);
  // The leap day counts only from March on. The day is added unchecked, so one past the month's
  // end runs into the next month.
  long long n = 365 * y1 + floorDiv(y1, 4) - floorDiv(y1, 100) + floorDiv(y1, 400) +
                kDaysBefore[m - 1] + ((m >= 3 && IsLeapYear(year)) ? 1 : 0) + (day - 1);
  // Day 0 is noon of 31 December 1899, so 1 January 1900 at 0h gives 0.5.
  return static_cast<double>(n) - 693594.5 + hour / 24.0 + minute / 1440.0 + second / 86400.0;
}

double JulianCenturiesET(int day, int month, int year, int hour, int minute, int second) {
  double days = DaysSince1900(day, month, year, hour, minute, second);
  return (days + eph::DeltaTAt(days + kJdEpoch)) / 36525.0;
}

double SinDeg(double x) { return std::sin(x / kDegPerRad); }
double CosDeg(double x) { return std::cos(x / kDegPerRad); }
double ArctanDeg(double y) { return std::atan(y) * kDegPerRad; }

double DeclinationOfPoint(double longitude, double latitude, double obliquity) {
  return DeclinationOfPoint(longitude, latitude, ObliquityTrig(obliquity));
}

ObliquityTrig::ObliquityTrig(double obliquity) : sin(SinDeg(obliquity)), cos(CosDeg(obliquity)) {}

double DeclinationOfPoint(double longitude, double latitude, const ObliquityTrig& obliquity) {
  double s = obliquity.cos * SinDeg(latitude) + obliquity.sin * CosDeg(latitude) * SinDeg(longitude);
  // The arcsine of s by way of the arctangent; fabs keeps the root real should rounding push s
  // just past 1.
  return ArctanDeg(s / std::sqrt(std::fabs(1 - s * s)));
}

namespace {
double convertRightAscension(double& x, double factor) {
  x = Norm360(x);
  if (x == 90.0 || x == 270.0) return x;
  double r = ArctanDeg(SinDeg(x) * factor / CosDeg(x));
  // The arctangent covers only -90 to 90, so the left half circle is shifted: with factor 1, 135
  // gives -45, then -225, normalised to 135.
  if (x > 90 && x < 270) r -= 180;
  return Norm360(r);
}
}  // namespace

double EclipticToRightAscension(double& longitude, double obliquity) {
  return convertRightAscension(longitude, CosDeg(obliquity));
}

double RightAscensionToEcliptic(double& rightAscension, double obliquity) {
  return convertRightAscension(rightAscension, 1 / CosDeg(obliquity));
}

double ArmcOfUniversalTime(double julianDayUt, const EarthPlace& place) {
  return Norm360(15.0 * eph::SiderealTime(julianDayUt) + place.longitude());
}

namespace {
// At the ephemeris-time day of T itself, which the positions of T are asked at: the library's
// nutation of that moment serves both.
double armcAt(double julianDayUt, double T, const EarthPlace& place) {
  return Norm360(15.0 * eph::SiderealTime(julianDayUt, JulianDayET(T)) + place.longitude());
}
}  // namespace

double UniversalJulianDayOf(double T) {
  const double et = JulianDayET(T);
  // Delta T is given at a universal moment; one step back from the ephemeris moment finds it to
  // far below a second of time.
  return et - eph::DeltaTAt(et - eph::DeltaTAt(et));
}

double ArmcOfDateTime(int day, int month, int year, int hour, int minute, int second,
                      const EarthPlace& place) {
  return armcAt(DaysSince1900(day, month, year, hour, minute, second) + kJdEpoch,
                JulianCenturiesET(day, month, year, hour, minute, second), place);
}

double ArmcOfCenturies(const EarthPlace& place, double T) { return armcAt(UniversalJulianDayOf(T), T, place); }

double MeanObliquity(double T) {
  return 23.452294 - 0.0130125 * T - 1.64e-6 * T * T + 5.03e-7 * T * T * T;
}

double TrueObliquityOfDate(double T) { return eph::Calc(JulianDayET(T), eph::EclipticNutation).longitude; }

bool IsValidDayOfMonth(int day, int month, int year) {
  // With a month outside 1..12 there is no length to check against, so only day 0 is refused.
  if (month < 1 || month > 12) return day != 0;
  return day >= 1 && day <= DaysInMonth(month, year);
}

void NormalizeDateTime(int& day, int& month, int& year, int& hour, int& minute, int& second) {
  // Smallest unit first, as each carry can overflow the next: 31 December 2023 23:59:60 ends as 1
  // January 2024 00:00:00.
  carry(second, minute, 60);
  NormalizeDateMinute(day, month, year, hour, minute);
}

void NormalizeDateMinute(int& day, int& month, int& year, int& hour, int& minute) {
  carryHours(day, hour, minute);
  normalizeDayMonth(day, month, year);
}

}  // namespace vm
