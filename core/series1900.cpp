/*
 * Computes geocentric ecliptic longitudes of the Sun, Moon, Mercury, Venus and Mars, and the
 * Moon's latitude, from polynomials and periodic terms in T, with angles in degrees. T counts
 * centuries: the Sun's mean longitude gains about 100 turns per unit. For a planet, the Sun's
 * longitude and distance come first, then solve() places the planet around the Sun and
 * geocentric() shifts the view to the Earth. The Moon needs neither step: its arguments go
 * straight into tables of sine terms. Nothing is stored between calls.
 */
#include "core/series1900.h"

#include "core/kepler.h"
#include "core/timebase.h"
#include "core/trig.h"

#include <cmath>

namespace vm {
namespace {

// Earth's mean anomaly, not reduced.
double sunMeanAnomaly(double T) {
  // The angle grows by almost 100 turns per unit of T and is passed on as it is, into sines and
  // into Kepler's equation alike.
  return 358.475833 + 35999.04975 * T - 0.00015 * T * T - 0.0000033 * T * T * T;
}

// Arguments of the small solar terms shared by the longitude and the distance.
struct SolarArguments {
  // The longitude takes the cosine of the first three and the sine of the last; the distance takes
  // the opposite function of each.
  double a, b, c, d;
  explicit SolarArguments(double T)
      : a(153.22 + 22518.7541 * T),
        b(216.57 + 45037.5082 * T),
        c(312.69 + 32964.3577 * T),
        d(350.74 + 445267.1142 * T - 0.00144 * T * T) {}
};

// Mean anomalies that enter the planetary arguments, reduced.
double mercuryMeanAnomaly(double T) { return Norm360(102.27938 + 149472.51529 * T + 0.000007 * T * T); }
double venusMeanAnomaly(double T) { return Norm360(212.60322 + 58517.80387 * T + 0.001286 * T * T); }
double marsMeanAnomaly(double T) { return Norm360(319.51913 + 19139.85475 * T + 0.000181 * T * T); }
double jupiterMeanAnomaly(double T) { return Norm360(225.32833 + 3034.69202 * T + 0.000722 * T * T); }

// Elements of one planet for the mean equinox of date, with the corrections applied.
struct Orbit {
  // Filled by position, so the order of the members matters. L is the mean longitude and may be
  // unreduced; M is the mean anomaly. Any correction to the place in the orbit must go into both,
  // since solve() uses L - M as the direction of perihelion.
  double L, M, e, i, node, a, tolerance;
};

// Longitude and latitude in degrees, and the distance from the Sun. The longitude can pass 360,
// because solve() may add half a circle and callers add further terms, so reduce it before
// comparing.
struct Heliocentric {
  double l, b, r;
};

// Kepler's orbit to the heliocentric longitude l0 (before the half-circle test), latitude and
// radius. `before` is added to l0 ahead of the half-circle test, `radiusTerms` to the radius.
Heliocentric solve(const Orbit& o, double before, double radiusTerms) {
  double E = EccentricAnomaly(o.M, o.e, o.tolerance);
  // True anomaly by the half-angle formula. It comes out between -180 and 180, which is enough
  // because u is reduced below.
  double v = 2 * ArctanDeg(std::sqrt((1 + o.e) / (1 - o.e)) * TanDeg(E / 2));
  double r = o.a * (1 - o.e * CosDeg(E)) + radiusTerms;
  // Angle from the ascending node to the planet along its orbit.
  double u = Norm360(o.L + v - o.M - o.node);
  // Projects u onto the ecliptic. The arctangent covers only half a circle, so the result is 180
  // degrees off when u lies between 90 and 270.
  double l0 = Norm360(o.node + ArctanDeg(TanDeg(u) * CosDeg(o.i))) + before;
  // With a node of 48, u of 120 and almost no inclination, the arctangent gives -60 and l0 is 348;
  // the test gives 180, so l becomes 528, which is the expected 168.
  double test = Norm360(l0 - o.node - u);
  double l = (test > 90 && test < 270) ? l0 + 180 : l0;
  double b = AsinDeg(SinDeg(u) * SinDeg(o.i));
  return {l, b, r};
}

// Geocentric longitude, not reduced, from the heliocentric place and the Sun.
double geocentric(const Heliocentric& h, double sun, double radius) {
  // Adds the Earth-Sun and Sun-planet vectors: n is the part across the Sun's direction, d the
  // part along it.
  double n = h.r * CosDeg(h.b) * SinDeg(h.l - sun);
  double d = h.r * CosDeg(h.b) * CosDeg(h.l - sun) + radius;
  // The arctangent reaches at most 90 degrees either side of the Sun, which is right only while d
  // is positive. Mercury and Venus orbit closer to the Sun than the Earth, so it holds for them;
  // Mars needs the test its caller makes.
  return sun + ArctanDeg(n / d);
}

}  // namespace

// Mean longitude plus the equation of the centre C plus small periodic terms. At T = 0 the mean
// anomaly is 358.476, just short of perihelion, so C is about -0.052.
double AnalyticSunLongitude(double T) {
  double L = 279.69668 + 36000.76892 * T + 0.0003025 * T * T;
  double M = sunMeanAnomaly(T);
  double C = (1.91946 - 0.004789 * T - 0.000014 * T * T) * SinDeg(M) +
             (0.020094 - 0.0001 * T) * SinDeg(2 * M) + 0.000293 * SinDeg(3 * M);
  SolarArguments s(T);
  double E = 231.19 + 20.2 * T;
  // Runs backwards, one turn in about 18.6 years (360 / 1934.142 centuries).
  double node = 259.18 - 1934.142 * T;
  return Norm360(L + C + 0.00134 * CosDeg(s.a) + 0.00154 * CosDeg(s.b) + 0.002 * CosDeg(s.c) +
                 0.00179 * SinDeg(s.d) + 0.00178 * SinDeg(E) - 0.00569 - 0.00479 * SinDeg(node));
}

// Distance from Earth to Sun in astronomical units: the ellipse's radius, then small periodic
// corrections.
double SunRadiusVector(double T) {
  double M = sunMeanAnomaly(T);
  double e = 0.01675104 - 0.0000418 * T - 0.000000126 * T * T;
  double E = EccentricAnomaly(M, e, 0.0001);
  SolarArguments s(T);
  double H = 353.4 + 65928.7155 * T;
  return 1.0000002 * (1 - e * CosDeg(E)) + 0.00000543 * SinDeg(s.a) + 0.00001575 * SinDeg(s.b) +
         0.00001627 * SinDeg(s.c) + 0.00003076 * CosDeg(s.d) + 0.00000927 * SinDeg(H);
}

double AnalyticMercuryLongitude(double T) {
  double sun = AnalyticSunLongitude(T), R = SunRadiusVector(T);
  double M1 = mercuryMeanAnomaly(T), M2 = venusMeanAnomaly(T), M5 = jupiterMeanAnomaly(T);
  Orbit o{178.179078 + 149474.07078 * T + 0.0003011 * T * T,
          M1,
          0.20561421 + 0.00002046 * T - 0.00000003 * T * T,
          7.002881 + 0.0018608 * T - 0.0000183 * T * T,
          47.145944 + 1.1852083 * T + 0.0001739 * T * T,
          0.3870986,
          0.00001};
  Heliocentric h = solve(o, 0, 0);
  // Added after solve(), so these terms shift only the longitude; the latitude, the radius and the
  // choice of half circle come from the plain ellipse.
  h.l += 0.00204 * CosDeg(5 * M2 - 2 * M1 + 12.22) + 0.00103 * CosDeg(2 * M2 - M1 - 160.692) +
         0.00091 * CosDeg(2 * M5 - M1 - 37.003) + 0.00078 * CosDeg(5 * M2 - 3 * M1 + 10.137);
  return Norm360(geocentric(h, sun, R));
}

double AnalyticVenusLongitude(double T) {
  double sun = AnalyticSunLongitude(T), R = SunRadiusVector(T);
  double Me = sunMeanAnomaly(T);
  // Goes into both L and M, which moves the planet along its orbit but leaves the perihelion where
  // it is.
  double correction = 0.00077 * SinDeg(237.24 + 150.27 * T);
  Orbit o{342.767053 + 58519.21191 * T + 0.0003097 * T * T + correction,
          venusMeanAnomaly(T) + correction,
          0.00682069 - 0.00004774 * T + 0.000000091 * T * T,
          3.393631 + 0.0010058 * T - 0.000001 * T * T,
          75.779647 + 0.89985 * T + 0.00041 * T * T,
          0.7233316,
          0.0001};
  // Taken from the orbit, so the terms below use the corrected anomaly.
  double M = o.M;
  double radiusTerms = 0.000022501 * CosDeg(2 * Me - 2 * M - 58.208) +
                       0.000019045 * CosDeg(3 * Me - 3 * M + 92.577);
  Heliocentric h = solve(o, 0.00313 * CosDeg(2 * Me - 2 * M - 148.225), radiusTerms);
  return Norm360(geocentric(h, sun, R));
}

double AnalyticMarsLongitude(double T) {
  double sun = AnalyticSunLongitude(T), R = SunRadiusVector(T);
  double Me = sunMeanAnomaly(T);
  double M2 = venusMeanAnomaly(T), M4 = marsMeanAnomaly(T), M5 = jupiterMeanAnomaly(T);
  double X = 3 * M5 - 8 * M4 + 4 * Me;
  // At most about 0.0147 degrees; added to both L and M, as for Venus.
  double correction = -0.01133 * SinDeg(X) - 0.00933 * CosDeg(X);
  Orbit o{293.737334 + 19141.69551 * T + 0.0003107 * T * T + correction,
          Norm360(M4 + correction),
          0.0933129 + 0.000092064 * T - 0.000000077 * T * T,
          1.850333 - 0.000675 * T + 0.0000126 * T * T,
          48.786442 + 0.7709917 * T - 0.0000014 * T * T - 0.00000533 * T * T * T,
          1.5236883,
          0.00001};
  double M = o.M;
  Heliocentric h = solve(o, 0, 0);
  h.l += 0.00705 * CosDeg(M5 - M - 48.958) + 0.00607 * CosDeg(2 * M5 - M - 188.35) +
         0.00445 * CosDeg(2 * M5 - 2 * M - 191.897) + 0.00388 * CosDeg(Me - 2 * M + 20.495) +
         0.00238 * CosDeg(Me - M + 35.097) + 0.00204 * CosDeg(2 * Me - 3 * M + 158.638) +
         0.00177 * CosDeg(3 * M - M2 - 57.602) + 0.00136 * CosDeg(2 * Me - 4 * M + 154.093) +
         0.00104 * CosDeg(M5 + 17.618);
  // Seen from the Earth Mars stays within 90 degrees of its heliocentric longitude; the
  // arctangent alone would put it half a circle away near opposition.
  double lambda = Norm360(geocentric(h, sun, R));
  // At opposition with the Sun at 280, h.l at 100 and distances of 1.5 and 1, d is -0.5 and lambda
  // comes out as 280. The test gives 180, so lambda becomes 460 and then 100.
  double test = Norm360(lambda - h.l);
  if (test > 90 && test < 270) lambda += 180;
  if (lambda > 360) lambda -= 360;
  return lambda;
}

namespace {

// One periodic term of the lunar series: coefficient, multiples of D, M, M', F, and the
// power of the eccentricity factor.
struct MoonTerm {
  double c;
  int d, m, mp, f;
  // In both tables this equals the size of m, the multiple of M; keep it so when editing a row.
  int ePower;
};

// Coefficients are degrees, largest first. The second row reads 1.274018 * sin(2D - M').
constexpr MoonTerm kMoonLongitudeTerms[] = {
    {6.28875, 0, 0, 1, 0, 0},
    {1.274018, 2, 0, -1, 0, 0},
    {0.658309, 2, 0, 0, 0, 0},
    {0.213616, 0, 0, 2, 0, 0},
    {-0.185596, 0, 1, 0, 0, 1},
    {-0.114336, 0, 0, 0, 2, 0},
    {0.058793, 2, 0, -2, 0, 0},
    {0.057212, 2, -1, -1, 0, 1},
    {0.05332, 2, 0, 1, 0, 0},
    {0.045874, 2, -1, 0, 0, 1},
    {0.041024, 0, -1, 1, 0, 1},
    {-0.034718, 1, 0, 0, 0, 0},
    {-0.030465, 0, 1, 1, 0, 1},
    {0.015326, 2, 0, 0, -2, 0},
    {-0.012528, 0, 0, 1, 2, 0},
    {-0.01098, 0, 0, -1, 2, 0},
    {0.010674, 4, 0, -1, 0, 0},
    {0.010034, 0, 0, 3, 0, 0},
    {0.008548, 4, 0, -2, 0, 0},
    {-0.00791, 2, 1, -1, 0, 1},
    {-0.006783, 2, 1, 0, 0, 1},
    {0.005162, -1, 0, 1, 0, 0},
    {0.005, 1, 1, 0, 0, 1},
    {0.004049, 2, -1, 1, 0, 1},
    {0.003996, 2, 0, 2, 0, 0},
    {0.003862, 4, 0, 0, 0, 0},
    {0.003665, 2, 0, -3, 0, 0},
    {0.002695, 0, -1, 2, 0, 1},
    {0.002602, -2, 0, 1, -2, 0},
    {0.002396, 2, -1, -2, 0, 1},
    {-0.002349, 1, 0, 1, 0, 0},
    {0.002249, 2, -2, 0, 0, 2},
    {-0.002125, 0, 1, 2, 0, 1},
    {-0.002079, 0, 2, 0, 0, 2},
    {0.002059, 2, -2, -1, 0, 2},
};

// Each row holds F exactly once, with either sign, so the latitude changes sign when F advances by
// half a turn.
constexpr MoonTerm kMoonLatitudeTerms[] = {
    {5.128189, 0, 0, 0, 1, 0},
    {0.280606, 0, 0, 1, 1, 0},
    {0.277693, 0, 0, 1, -1, 0},
    {0.173238, 2, 0, 0, -1, 0},
    {0.055413, 2, 0, -1, 1, 0},
    {0.046272, 2, 0, -1, -1, 0},
    {0.032573, 2, 0, 0, 1, 0},
    {0.017198, 0, 0, 2, 1, 0},
    {0.009267, 2, 0, 1, -1, 0},
    {0.008823, 0, 0, 2, -1, 0},
    {0.008247, 2, -1, 0, -1, 1},
    {0.004323, 2, 0, -2, -1, 0},
    {0.0042, 2, 0, 1, 1, 0},
    {0.003372, -2, -1, 0, 1, 1},
    {0.002472, 2, -1, -1, 1, 1},
    {0.002222, 2, -1, 0, 1, 1},
    {0.002072, 2, -1, -1, -1, 1},
};

// No member has a default, so all five must be set before sumTerms() reads them.
struct MoonArguments {
  double D, M, Mp, F, e;
};

template <size_t N>
double sumTerms(const MoonTerm (&terms)[N], const MoonArguments& a) {
  double sum = 0;
  for (const MoonTerm& t : terms) {
    // Any power other than 0 or 1 is treated as 2.
    double factor = t.ePower == 0 ? 1 : (t.ePower == 1 ? a.e : a.e * a.e);
    sum += t.c * factor * SinDeg(t.d * a.D + t.m * a.M + t.mp * a.Mp + t.f * a.F);
  }
  return sum;
}

// Scales the terms that contain the Sun's anomaly; at T = 1 it is about 0.9975.
double moonEccentricityFactor(double T) { return 1 - 0.002495 * T - 0.00000752 * T * T; }

}  // namespace

double AnalyticMoonLongitude(double T) {
  // A slow wave that nudges the mean longitude and three of the arguments; F is corrected through
  // the node instead.
  double S = SinDeg(51.2 + 20.2 * T);
  double node = 259.183275 - 1934.142 * T + 0.002078 * T * T;
  double Lp = 270.434164 + 481267.8831 * T - 0.001133 * T * T + 0.000233 * S;
  MoonArguments a;
  a.M = 358.475833 + 35999.0498 * T - 0.001778 * S;
  a.Mp = 296.104608 + 477198.8491 * T + 0.009192 * T * T + 0.000817 * S;
  a.D = 350.737486 + 445267.1142 * T - 0.001436 * T * T + 0.002011 * S;
  a.F = 11.250889 + 483202.0251 * T - 0.003211 * T * T - 0.024691 * SinDeg(node);
  a.e = moonEccentricityFactor(T);
  // The arguments go in unreduced, and only the final sum is brought into one turn.
  return Norm360(Lp + sumTerms(kMoonLongitudeTerms, a) + 0.005);
}

// Uses plain arguments without the wave and node corrections of the longitude, so the two
// functions cannot share one set.
double AnalyticMoonLatitude(double T) {
  MoonArguments a;
  a.M = 358.475833 + 35999.0498 * T - 0.00015 * T * T;
  a.Mp = 296.104608 + 477198.8491 * T + 0.009192 * T * T;
  a.D = 350.737486 + 445267.1142 * T - 0.001436 * T * T;
  a.F = 11.250889 + 483202.0251 * T - 0.003211 * T * T;
  a.e = moonEccentricityFactor(T);
  // Left signed: south is negative, and reducing it to a full circle would turn -1 into 359. The
  // coefficients add up to about 6.06 degrees, which bounds the result while the eccentricity
  // factor stays near 1.
  return sumTerms(kMoonLatitudeTerms, a);
}

}  // namespace vm
