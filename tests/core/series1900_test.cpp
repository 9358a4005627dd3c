#include "core/ephemeris.h"
#include "core/kepler.h"
#include "core/series1900.h"
#include "core/timebase.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vm {
namespace {

double libraryLongitude(double T, eph::Body body) { return eph::Calc(JulianDayET(T), body).longitude; }

// Over 1700-2300 the series stay within these arcs of the library (geometric series against
// apparent positions; the Moon's truncated series dominates its figure).
TEST(Series1900, FollowTheLibrary) {
  struct Body {
    const char* name;
    double (*series)(double);
    eph::Body body;
    double tolerance;
  };
  const Body bodies[] = {
      {"Sun", AnalyticSunLongitude, eph::Sun, 0.01},
      {"Mercury", AnalyticMercuryLongitude, eph::Mercury, 0.03},
      {"Venus", AnalyticVenusLongitude, eph::Venus, 0.06},
      {"Mars", AnalyticMarsLongitude, eph::Mars, 0.06},
      {"Moon", AnalyticMoonLongitude, eph::Moon, 0.04},
  };
  for (double T = -2; T <= 4; T += 0.00373) {
    for (const Body& b : bodies)
      EXPECT_LE(AngularDistance(b.series(T) - libraryLongitude(T, b.body)), b.tolerance)
          << b.name << " T=" << T;
    eph::Position moon = eph::Calc(JulianDayET(T), eph::Moon);
    EXPECT_NEAR(AnalyticMoonLatitude(T), moon.latitude, 0.03) << T;
    EXPECT_NEAR(SunRadiusVector(T), eph::Calc(JulianDayET(T), eph::Sun).distance, 5e-5) << T;
  }
}

// The archive selection decides the Sun's sign and degree from the series wherever no
// boundary lies within kAnalyticSunBound: over all the years it does so, the series stays
// within half that bound of the library's apparent Sun.
TEST(Series1900, SunStaysWithinTheSelectionsBoundOverTheYearsOneTo3000) {
  double worst = 0, worstT = 0;
  const double span = kAnalyticSunLastT - kAnalyticSunFirstT;
  for (int i = 0; i <= 6000; ++i) {
    const double T = kAnalyticSunFirstT + span * i / 6000 + (i % 7) * 0.000137;
    const double d = AngularDistance(AnalyticSunLongitude(T) - libraryLongitude(T, eph::Sun));
    if (d > worst) worst = d, worstT = T;
  }
  EXPECT_LT(worst, kAnalyticSunBound / 2) << "at T " << worstT;
  EXPECT_GT(worst, 0.002);  // the library was there to compare with
}

TEST(Series1900, RangesOfTheResults) {
  for (double T = -19; T <= 11; T += 0.0101) {
    double mars = AnalyticMarsLongitude(T);
    EXPECT_GE(mars, 0);
    EXPECT_LE(mars, 360);
    for (double lon : {AnalyticSunLongitude(T), AnalyticMercuryLongitude(T),
                       AnalyticVenusLongitude(T), AnalyticMoonLongitude(T)}) {
      EXPECT_GE(lon, 0);
      EXPECT_LE(lon, 360);
    }
    EXPECT_LE(std::fabs(AnalyticMoonLatitude(T)), 5.35) << T;
    // Mercury and Venus never stray far from the Sun.
    EXPECT_LE(AngularDistance(AnalyticMercuryLongitude(T) - AnalyticSunLongitude(T)), 28.5);
    EXPECT_LE(AngularDistance(AnalyticVenusLongitude(T) - AnalyticSunLongitude(T)), 47.5);
  }
}

// Near opposition the arctangent alone would put Mars half a circle away.
TEST(Series1900, MarsAtOpposition) {
  const double T = JulianCenturiesET(28, 8, 2003, 18, 0, 0);
  double mars = AnalyticMarsLongitude(T);
  EXPECT_LE(AngularDistance(mars - AnalyticSunLongitude(T) - 180), 1);
  EXPECT_LE(AngularDistance(mars - libraryLongitude(T, eph::Mars)), 0.06);
}

TEST(Series1900, KeplerStopsAtTheToleranceOrTheBound) {
  for (double m : {0.0, 10.0, 135.0, 359.0})
    for (double e : {0.0167, 0.2056, 0.384554}) {
      double E = EccentricAnomaly(m, e, 1e-5);
      EXPECT_LT(std::fabs(E - m - kDegPerRad * e * SinDeg(E)), 1e-5) << m << " " << e;
    }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(EccentricAnomaly(nan, 0.2, 1e-5)));
  // So large a mean anomaly cannot reach the tolerance in doubles; the bound ends it.
  EXPECT_TRUE(std::isfinite(EccentricAnomaly(3.6e19, 0.2, 1e-5)));
}

TEST(Series1900, FarMomentsAndNonNumbersEnd) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double T : {-100.0, 100.0, 1e15, nan}) {
    double values[] = {AnalyticSunLongitude(T), SunRadiusVector(T), AnalyticMercuryLongitude(T),
                       AnalyticVenusLongitude(T), AnalyticMarsLongitude(T), AnalyticMoonLongitude(T),
                       AnalyticMoonLatitude(T)};
    if (std::fabs(T) <= 100) {
      for (double v : values) EXPECT_TRUE(std::isfinite(v)) << T;
    }
  }
}

}  // namespace
}  // namespace vm
