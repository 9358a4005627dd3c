#pragma once
// Moonrises, new moons and lunar days found straight from the ephemeris library, for the
// tests of the program's lunar-day lines. The moonrise is the moment the Moon's geocentric
// centre, with its latitude, comes up over the horizon without refraction (the program's
// definition), found from the library's right ascension, declination and sidereal time by
// sampling and bisection. A lunar day is one plus the moonrises since the last new moon.
#include <swephexp.h>

#include <cmath>
#include <optional>
#include <vector>

namespace vm::testsupport {

// Universal-time Julian day of a civil date and time.
inline double JulianDayUt(int day, int month, int year, double hours = 0) {
  return swe_julday(year, month, day, hours, SE_GREG_CAL);
}

// The Moon's geocentric altitude in degrees at a place (east longitude positive).
inline double MoonAltitude(double jdUt, double latitude, double longitude) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jdUt, SE_MOON, SEFLG_SWIEPH | SEFLG_EQUATORIAL, x, error);
  const double rad = M_PI / 180;
  const double hourAngle = (swe_sidtime(jdUt) * 15 + longitude - x[0]) * rad;
  const double phi = latitude * rad, delta = x[1] * rad;
  return std::asin(std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(hourAngle)) / rad;
}

// The moonrises between two moments, in order (the Moon's altitude sampled every ten
// minutes by default: a rise and a set are hours apart where the Moon rises every day;
// beyond the polar circles, where the Moon may just graze the horizon, more often).
inline std::vector<double> Moonrises(double fromJd, double toJd, double latitude, double longitude,
                                     double stepMinutes = 10) {
  const double step = stepMinutes / 1440;
  std::vector<double> rises;
  double t = fromJd, a = MoonAltitude(t, latitude, longitude);
  while (t < toJd) {
    const double u = t + step, b = MoonAltitude(u, latitude, longitude);
    if (a < 0 && b >= 0) {
      double lo = t, hi = u;
      for (int i = 0; i < 30; ++i) {
        const double mid = (lo + hi) / 2;
        (MoonAltitude(mid, latitude, longitude) < 0 ? lo : hi) = mid;
      }
      rises.push_back(hi);
    }
    t = u;
    a = b;
  }
  return rises;
}

// The Moon's elongation from the Sun in (-180, 180].
inline double MoonElongation(double jdUt) {
  double sun[6] = {}, moon[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jdUt, SE_SUN, SEFLG_SWIEPH, sun, error);
  swe_calc_ut(jdUt, SE_MOON, SEFLG_SWIEPH, moon, error);
  double e = std::fmod(moon[0] - sun[0], 360.0);
  if (e <= -180) e += 360;
  if (e > 180) e -= 360;
  return e;
}

// The last new moon at or before a moment.
inline double PreviousNewMoonJd(double jdUt) {
  double t = jdUt;
  while (!(MoonElongation(t - 0.25) < 0 && MoonElongation(t) >= 0)) t -= 0.25;
  double lo = t - 0.25, hi = t;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    (MoonElongation(mid) < 0 ? lo : hi) = mid;
  }
  return hi;
}

// The new moon within [from, to), if any.
inline std::optional<double> NewMoonBetween(double fromJd, double toJd) {
  const double last = PreviousNewMoonJd(toJd);
  if (last >= fromJd && last < toJd) return last;
  return std::nullopt;
}

// The Moon's geocentric longitude at a moment.
inline double MoonLongitude(double jdUt) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jdUt, SE_MOON, SEFLG_SWIEPH, x, error);
  return x[0];
}

// The lunar returns of a birth (the Moon back at its longitude at birthJd) between two
// moments, in order: hourly steps and bisection.
inline std::vector<double> LunarReturns(double birthJd, double fromJd, double toJd) {
  const double natal = MoonLongitude(birthJd);
  auto past = [&](double jd) { return std::remainder(MoonLongitude(jd) - natal, 360.0); };
  std::vector<double> out;
  for (double t = fromJd; t < toJd; t += 1.0 / 24) {
    if (!(past(t) < 0 && past(t + 1.0 / 24) >= 0)) continue;
    double lo = t, hi = t + 1.0 / 24;
    for (int i = 0; i < 40; ++i) (past((lo + hi) / 2) < 0 ? lo : hi) = (lo + hi) / 2;
    out.push_back(hi);
  }
  return out;
}

// One plus the moonrises since the last new moon.
inline int LunarDayAt(double jdUt, double latitude, double longitude) {
  const double newMoon = PreviousNewMoonJd(jdUt);
  return 1 + static_cast<int>(Moonrises(newMoon, jdUt, latitude, longitude).size());
}

}  // namespace vm::testsupport
