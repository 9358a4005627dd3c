#pragma once
// The Sun's return to its natal place found straight from the ephemeris library, apart from
// the program: the natal Sun at the universal birth moment, then halving a four-day span
// around a day until the Sun stands on it again.
#include <swephexp.h>

#include <cmath>

namespace vm::testsupport {

// The Sun's apparent longitude at a universal-time Julian day.
inline double SunLongitudeUt(double jdUt) {
  double x[6] = {};
  char error[AS_MAXCH] = {};
  swe_calc_ut(jdUt, SE_SUN, 0, x, error);
  return x[0];
}

// The universal-time Julian day within two days of `nearJdUt` at which the Sun's longitude
// equals that at `birthJdUt` plus `shift` degrees.
inline double LibrarySolarReturnJd(double birthJdUt, double nearJdUt, double shift = 0) {
  const double target = SunLongitudeUt(birthJdUt) + shift;
  auto ahead = [&](double jd) { return std::remainder(SunLongitudeUt(jd) - target, 360.0); };
  double lo = nearJdUt - 2, hi = nearJdUt + 2;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (ahead(mid) < 0 ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace vm::testsupport
