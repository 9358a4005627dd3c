#pragma once
// The ephemeris library called directly, for the tests that check the program's positions
// against it.
#include "core/points.h"

#include <swephexp.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vm::testsupport {

// The geocentric ecliptic longitude of a library body at a Julian day of universal time.
inline double LibraryLongitude(double jdUt, int body) {
  double x[6] = {};
  char err[256] = {};
  EXPECT_GE(swe_calc_ut(jdUt, body, 0, x, err), 0) << err;
  return x[0];
}

// The chart's bodies that the library computes, each with the library's number of it, for the
// node and Black Moon kinds of the settings (0 mean, 1 true or osculating).
inline std::vector<std::pair<BodyIndex, int>> LibraryBodies(int nodeKind, int blackMoonKind) {
  const int apogee = blackMoonKind == 1 ? SE_OSCU_APOG : SE_MEAN_APOG;
  return {{body::Sun, SE_SUN},       {body::Moon, SE_MOON},     {body::Mercury, SE_MERCURY},
          {body::Venus, SE_VENUS},   {body::Mars, SE_MARS},     {body::Jupiter, SE_JUPITER},
          {body::Saturn, SE_SATURN}, {body::Uranus, SE_URANUS}, {body::Neptune, SE_NEPTUNE},
          {body::Pluto, SE_PLUTO},   {body::Chiron, SE_CHIRON}, {body::Ceres, SE_CERES},
          {body::Pallas, SE_PALLAS}, {body::Juno, SE_JUNO},     {body::Vesta, SE_VESTA},
          {body::BlackMoon, apogee}, {body::NorthNode, nodeKind == 0 ? SE_MEAN_NODE : SE_TRUE_NODE}};
}

}  // namespace vm::testsupport
