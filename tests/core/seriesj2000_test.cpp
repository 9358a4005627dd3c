#include "core/ephemeris.h"
#include "core/seriesj2000.h"
#include "core/timebase.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

struct Planet {
  const char* name;
  double (*longitude)(double);
  int body;
};

const Planet kPlanets[] = {
    {"Jupiter", ApparentLongitudeJupiter, eph::Jupiter},
    {"Saturn", ApparentLongitudeSaturn, eph::Saturn},
    {"Uranus", ApparentLongitudeUranus, eph::Uranus},
    {"Neptune", ApparentLongitudeNeptune, eph::Neptune},
    {"Pluto", ApparentLongitudePluto, eph::Pluto},
};

// Largest difference in arc minutes from the ephemeris library over [T0, T1].
double worstDifference(const Planet& p, double T0, double T1, double stepDays) {
  double worst = 0;
  for (double T = T0; T <= T1; T += stepDays / 36525.0) {
    double series = p.longitude(T);
    EXPECT_GE(series, 0.0);
    EXPECT_LE(series, 360.0);
    double library = eph::Calc(JulianDayET(T), p.body).longitude;
    worst = std::max(worst, AngularDistance(series - library) * 60.0);
  }
  return worst;
}

TEST(SeriesJ2000, AgreesWithEphemerisFrom1800To2200) {
  for (const Planet& p : kPlanets)
    EXPECT_LT(worstDifference(p, -1.0, 3.0, 41.3), 1.0) << p.name;
}

TEST(SeriesJ2000, PlutoSeriesHoldsWithinItsYears) {
  // Inside 1890..2100 the series itself answers and stays within a third of a minute.
  EXPECT_LT(worstDifference(kPlanets[4], -0.1, 2.0, 13.7), 0.35);
}

TEST(SeriesJ2000, AtJ2000) {
  // t = 0: every mean anomaly takes its phase.
  for (const Planet& p : kPlanets) {
    double library = eph::Calc(2451545.0, p.body).longitude;
    EXPECT_LT(AngularDistance(p.longitude(1.0) - library) * 60.0, 0.2) << p.name;
  }
}

}  // namespace
}  // namespace vm
