#pragma once
// The ephemeris library called directly, for the tests that check the program's positions
// against it.
#include <swephexp.h>

#include <gtest/gtest.h>

namespace vm::testsupport {

// The geocentric ecliptic longitude of a library body at a Julian day of universal time.
inline double LibraryLongitude(double jdUt, int body) {
  double x[6] = {};
  char err[256] = {};
  EXPECT_GE(swe_calc_ut(jdUt, body, 0, x, err), 0) << err;
  return x[0];
}

}  // namespace vm::testsupport
