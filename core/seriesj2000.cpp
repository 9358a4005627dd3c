#include "core/seriesj2000.h"

#include "core/ephemeris.h"
#include "core/seriesj2000_terms.h"
#include "core/timebase.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace vm {
namespace {

using j2000::SeriesTerm;
using j2000::Terms;

constexpr double kTwoPi = 6.283185307;
constexpr double kArcsecPerRevolution = 1296000.0;
constexpr double kArcsecPerRadian = 206264.8062;

double frac(double x) {
  double f = x - std::trunc(x);
  return f < 0 ? f + 1 : f;
}

// Mean anomaly in radians from its phase and rate in revolutions.
double meanAnomaly(double phase, double rate, double t) { return kTwoPi * frac(phase + rate * t); }

// Cosines and sines of n times an angle for n in [kLow, kHigh], built by the addition
// theorem from the angle's own cosine and sine.
class Multiples {
 public:
  static constexpr int kLow = -10, kHigh = 16;

  explicit Multiples(double angle) {
    double c1 = std::cos(angle), s1 = std::sin(angle);
    c_[-kLow] = 1;
    s_[-kLow] = 0;
    for (int n = 1; n <= kHigh; ++n) {
      c_[n - kLow] = c_[n - 1 - kLow] * c1 - s_[n - 1 - kLow] * s1;
      s_[n - kLow] = s_[n - 1 - kLow] * c1 + c_[n - 1 - kLow] * s1;
    }
    for (int n = -1; n >= kLow; --n) {
      c_[n - kLow] = c_[n + 1 - kLow] * c1 + s_[n + 1 - kLow] * s1;
      s_[n - kLow] = s_[n + 1 - kLow] * c1 - c_[n + 1 - kLow] * s1;
    }
  }
  double cos(int n) const { return c_[n - kLow]; }
  double sin(int n) const { return s_[n - kLow]; }

 private:
  double c_[kHigh - kLow + 1];
  double s_[kHigh - kLow + 1];
};

// The running sums of one series: longitude and latitude in arc seconds, radius in the
// series' own unit.
struct Sums {
  double dl = 0, dr = 0, db = 0;

  void add(double c, double s, double dlc, double dls, double drc, double drs, double dbc,
           double dbs) {
    dl += dlc * c + dls * s;
    dr += drc * c + drs * s;
    db += dbc * c + dbs * s;
  }

  // One block of rows; (c0, s0) is an extra angle added to every argument.
  void addBlock(Terms terms, const Multiples& own, const Multiples& other, double t,
                double c0 = 1, double s0 = 0) {
    double u = 0, v = 0;
    for (const SeriesTerm& r : terms) {
      if (r.k == 0) {
        double c = own.cos(r.i) * other.cos(r.j) - own.sin(r.i) * other.sin(r.j);
        double s = own.sin(r.i) * other.cos(r.j) + own.cos(r.i) * other.sin(r.j);
        u = c * c0 - s * s0;
        v = s * c0 + c * s0;
      } else {
        u *= t;
        v *= t;
      }
      add(u, v, r.dlc, r.dls, r.drc, r.drs, r.dbc, r.dbs);
    }
  }

  void addLongPeriod(double angle, double dlc, double dls, double drc = 0, double drs = 0,
                     double dbc = 0, double dbs = 0) {
    add(std::cos(angle), std::sin(angle), dlc, dls, drc, drs, dbc, dbs);
  }
};

// The sums of the blocks of a planet's series: each block with its perturber's anomaly.
Sums perturbations(double ownAnomaly, std::initializer_list<std::pair<Terms, double>> blocks,
                   double t) {
  Multiples own(ownAnomaly);
  Sums s;
  for (const auto& [terms, anomaly] : blocks) s.addBlock(terms, own, Multiples(anomaly), t);
  return s;
}

// Ecliptic polar position: longitude and latitude in degrees, distance in AU.
struct Polar {
  double l = 0, b = 0, r = 0;
};

// Longitude in degrees from the own mean anomaly, a phase in revolutions, the secular
// term and the perturbations, all in arc seconds.
double seriesLongitude(double phase, double ownAnomaly, double secular, double dl) {
  return 360.0 * frac(phase + ownAnomaly / kTwoPi + (secular + dl) / kArcsecPerRevolution);
}

Polar sunSeriesJ2000(double t) {
  double m2 = meanAnomaly(0.1387306, 162.5485917, t);
  double m3 = meanAnomaly(0.9931266, 99.9973604, t);
  double m4 = meanAnomaly(0.0543250, 53.1666028, t);
  double m5 = meanAnomaly(0.0551750, 8.4293972, t);
  double m6 = meanAnomaly(0.8816500, 3.3938722, t);
  double d = meanAnomaly(0.8274, 1236.8531, t);
  double a = meanAnomaly(0.3749, 1325.5524, t);
  double u = meanAnomaly(0.2591, 1342.2278, t);

  // The Earth's mean anomaly is the Sun's own.
  Sums s = perturbations(m3,
                         {{j2000::kSunVenus, m2}, {j2000::kSunMars, m4}, {j2000::kSunJupiter, m5}, {j2000::kSunSaturn, m6}},
                         t);

  // The Moon.
  s.dl += 6.45 * std::sin(d) - 0.42 * std::sin(d - a) + 0.18 * std::sin(d + a) +
          0.17 * std::sin(d - m3) - 0.06 * std::sin(d + m3);
  s.dr += 30.76 * std::cos(d) - 3.06 * std::cos(d - a) + 0.85 * std::cos(d + a) -
          0.58 * std::cos(d + m3) + 0.57 * std::cos(d - m3);
  s.db += 0.576 * std::sin(u);
  // Long-period terms.
  s.dl += 6.40 * std::sin(kTwoPi * (0.6983 + 0.0561 * t)) +
          1.87 * std::sin(kTwoPi * (0.5764 + 0.4174 * t)) +
          0.27 * std::sin(kTwoPi * (0.4189 + 0.3306 * t)) +
          0.20 * std::sin(kTwoPi * (0.3581 + 2.4814 * t));

  return {seriesLongitude(0.7859453, m3, (6191.2 + 1.1 * t) * t, s.dl), s.db / 3600.0,
          1.0001398 - 0.0000007 * t + s.dr * 1e-6};
}

Polar jupiterSeriesJ2000(double t) {
  double m5 = meanAnomaly(0.0565314, 8.4302963, t);
  double m6 = meanAnomaly(0.8829867, 3.3947688, t);
  double m7 = meanAnomaly(0.3969537, 1.1902586, t);

  Sums s = perturbations(m5, {{j2000::kJupiterSaturn, m6}, {j2000::kJupiterUranus, m7}}, t);
  double phi = 2 * m5 - 6 * m6 + 3 * m7;
  s.addLongPeriod(phi, -0.8, 8.5, -0.1, 0);
  s.addLongPeriod(phi + m5, 0.4, 0.5, -0.7, 0.5, -0.1, 0);

  return {seriesLongitude(0.0388910, m5, (5025.2 + 0.8 * t) * t, s.dl),
          (227.3 - 0.3 * t + s.db) / 3600.0, 5.208873 + 0.000041 * t + s.dr * 1e-5};
}

Polar saturnSeriesJ2000(double t) {
  double m5 = meanAnomaly(0.0565314, 8.4302963, t);
  double m6 = meanAnomaly(0.8829867, 3.3947688, t);
  double m7 = meanAnomaly(0.3969537, 1.1902586, t);
  double m8 = meanAnomaly(0.7208473, 0.6068623, t);

  Sums s = perturbations(
      m6, {{j2000::kSaturnJupiter, m5}, {j2000::kSaturnUranus, m7}, {j2000::kSaturnNeptune, m8}},
      t);
  double phi = -2 * m5 + 5 * m6 - 3 * m7;
  s.addLongPeriod(phi, -0.8, -0.1, -0.2, 1.8, 0.3, 0.5);
  s.addLongPeriod(phi + m6, 2.4 - 0.7 * t, 27.8 - 0.4 * t, 2.1, -0.2);
  s.addLongPeriod(phi + 2 * m6, 0.1, 1.6, -3.6, 0.3, -0.2, 0.6);

  return {seriesLongitude(0.2561136, m6, (5018.6 + 1.9 * t) * t, s.dl),
          (175.1 - 10.2 * t + s.db) / 3600.0, 9.557584 - 0.000186 * t + s.dr * 1e-5};
}

Polar uranusSeriesJ2000(double t) {
  double m5 = meanAnomaly(0.0564472, 8.4302889, t);
  double m6 = meanAnomaly(0.8829611, 3.3947583, t);
  double m7 = meanAnomaly(0.3967117, 1.1902849, t);
  double m8 = meanAnomaly(0.7216833, 0.6068528, t);

  Sums s = perturbations(
      m7, {{j2000::kUranusJupiter, m5}, {j2000::kUranusSaturn, m6}, {j2000::kUranusNeptune, m8}},
      t);
  // Jupiter and Saturn together: twice Jupiter's anomaly joins every argument.
  s.addBlock(j2000::kUranusJupiterSaturn, Multiples(m7), Multiples(m6), t, std::cos(2 * m5),
             std::sin(2 * m5));

  return {seriesLongitude(0.4734843, m7, (5082.3 + 34.2 * t) * t, s.dl),
          (-130.61 + (-0.54 + 0.04 * t) * t + s.db) / 3600.0,
          19.211991 + (0.000333 + 0.000005 * t) * t + s.dr * 1e-5};
}

Polar neptuneSeriesJ2000(double t) {
  double m5 = meanAnomaly(0.0563867, 8.4298907, t);
  double m6 = meanAnomaly(0.8825086, 3.3957748, t);
  double m7 = meanAnomaly(0.3965358, 1.1902851, t);
  double m8 = meanAnomaly(0.7214906, 0.6068526, t);

  Sums s = perturbations(
      m8, {{j2000::kNeptuneJupiter, m5}, {j2000::kNeptuneSaturn, m6}, {j2000::kNeptuneUranus, m7}},
      t);

  return {seriesLongitude(0.12540046, m8, (4982.8 - 21.3 * t) * t, s.dl),
          (54.77 + (0.26 + 0.06 * t) * t + s.db) / 3600.0,
          30.072984 + (0.001234 - 0.000003 * t) * t + s.dr * 1e-5};
}

// Pluto's series refer to the ecliptic and equinox of 1950; this brings them to the date.
Polar precessFrom1950(Polar p, double t) {
  constexpr double kDeg = 57.2957795;
  double l = p.l / kDeg, b = p.b / kDeg;
  double a = t + 0.5;
  double pi1 = 0.000228 * a;
  double bigPi = 3.044;
  double prec = (0.0243764 + 0.00000539 * a) * a;
  double cb = std::cos(b), sb = std::sin(b);
  double sinB = cb * std::sin(bigPi - l) * std::sin(pi1) + sb * std::cos(pi1);
  double num = cb * std::sin(bigPi - l) * std::cos(pi1) - sb * std::sin(pi1);
  double den = cb * std::cos(bigPi - l);
  double lon = bigPi + prec - std::atan(num / den);
  if (den <= 0) lon += kTwoPi / 2;
  return {Norm360(lon * kDeg), std::asin(sinB) * kDeg, p.r};
}

Polar plutoSeriesJ2000(double t) {
  double m5 = meanAnomaly(0.0565314, 8.4302963, t);
  double m6 = meanAnomaly(0.8829867, 3.3947688, t);
  double m9 = meanAnomaly(0.0385795, 0.4026667, t);

  Sums s = perturbations(m9, {{j2000::kPlutoJupiter, m5}, {j2000::kPlutoSaturn, m6}}, t);
  double phi = m5 - m6;
  s.addLongPeriod(phi, -9.11, 0.12, -3.4, -3.3, 0.81, 0.78);
  s.addLongPeriod(phi + m9, 5.92, 0.25, 2.3, -3.8, -0.67, -0.51);

  Polar p{seriesLongitude(0.6232469, m9, 0, s.dl), -3.909434 + s.db / 3600.0,
          40.7247248 + s.dr * 1e-5};
  return precessFrom1950(p, t);
}

struct Vec {
  double x = 0, y = 0, z = 0;
};

// Velocity in ecliptic polar form: dL and dB in 1e-4 radians a day, dR in 1e-4 AU a day.
struct PolarRate {
  double dl = 0, dr = 0, db = 0;
};

PolarRate sunRateAt(double t) {
  double m = meanAnomaly(0.9931266, 99.9973604, t);
  return {172.0 + 5.75 * std::sin(m), 2.87 * std::cos(m), 0};
}

PolarRate planetRate(int planet, double t) {
  auto anomaly = [t](double phase, double rate) { return meanAnomaly(phase, rate, t); };
  double m;
  switch (planet) {
    case 1:
      m = anomaly(0.4855407, 415.2014314);
      return {714.0 + 292.66 * std::cos(m) + 71.96 * std::cos(2 * m) + 18.16 * std::cos(3 * m) +
                  4.61 * std::cos(4 * m) + 3.81 * std::sin(2 * m) + 2.43 * std::sin(3 * m) +
                  1.08 * std::sin(4 * m),
              55.94 * std::sin(m) + 11.36 * std::sin(2 * m) + 2.6 * std::sin(3 * m),
              73.4 * std::cos(m) + 29.82 * std::cos(2 * m) + 10.22 * std::cos(3 * m) +
                  3.28 * std::cos(4 * m) - 40.44 * std::sin(m) - 16.55 * std::sin(2 * m) -
                  5.56 * std::sin(3 * m) - 1.72 * std::sin(4 * m)};
    case 2:
      m = anomaly(0.1400197, 162.5494552);
      return {280.0 + 3.79 * std::cos(m), 1.37 * std::sin(m), 9.54 * std::cos(m) - 13.57 * std::sin(m)};
    case 4:
      m = anomaly(0.0538558, 53.1662736);
      return {91.5 + 17.07 * std::cos(m) + 2.03 * std::cos(2 * m),
              12.98 * std::sin(m) + 1.21 * std::cos(2 * m), 0.83 * std::cos(m) + 2.8 * std::sin(m)};
    case 5:
      m = anomaly(0.0565314, 8.4302963);
      return {14.5 + 1.41 * std::cos(m), 3.66 * std::sin(m), 0.83 * std::cos(m) + 2.8 * std::sin(m)};
    case 6:
      m = anomaly(0.8829867, 3.3947688);
      return {5.84 + 0.65 * std::cos(m), 3.09 * std::sin(m), 0.24 * std::cos(m)};
    case 7:
      m = anomaly(0.3967117, 1.1902849);
      return {2.05 + 0.19 * std::cos(m), 1.86 * std::sin(m), -0.03 * std::sin(m)};
    case 8:
      m = anomaly(0.7214906, 0.6068526);
      return {1.04 + 0.02 * std::cos(m), 0.27 * std::sin(m), 0.03 * std::sin(m)};
    case 9:
      m = anomaly(0.0385795, 0.4026667);
      return {0.69 + 0.34 * std::cos(m) + 0.12 * std::cos(2 * m) + 0.05 * std::cos(3 * m),
              6.66 * std::sin(m) + 1.64 * std::sin(2 * m),
              -0.08 * std::cos(m) - 0.17 * std::sin(m) - 0.09 * std::sin(2 * m)};
    default:
      return {};
  }
}

// Position and velocity (in 1e-4 AU a day) of an ecliptic polar position and rate.
void toCartesian(const Polar& p, const PolarRate& rate, Vec& pos, Vec& vel) {
  double cl = CosDeg(p.l), sl = SinDeg(p.l), cb = CosDeg(p.b), sb = SinDeg(p.b);
  pos = {p.r * cb * cl, p.r * cb * sl, p.r * sb};
  vel = {rate.dr * cb * cl - p.r * sb * cl * rate.db - p.r * cb * sl * rate.dl,
         rate.dr * cb * sl - p.r * sb * sl * rate.db + p.r * cb * cl * rate.dl,
         rate.dr * sb + p.r * cb * rate.db};
}

// Geocentric ecliptic position of a planet. Mode 0: geometric; 1: light time; 2: light
// time and aberration.
Vec geocentricPosition(int planet, int mode, const Polar& sun, const Polar& body, double t) {
  PolarRate sunRate, bodyRate;
  if (mode >= 1) {
    sunRate = sunRateAt(t);
    bodyRate = planetRate(planet, t);
  }
  Vec sunPos, sunVel, pos, vel;
  toCartesian(sun, sunRate, sunPos, sunVel);
  toCartesian(body, bodyRate, pos, vel);
  Vec geo{pos.x + sunPos.x, pos.y + sunPos.y, pos.z + sunPos.z};
  double delta = std::sqrt(geo.x * geo.x + geo.y * geo.y + geo.z * geo.z);
  double f = 0.00578 * delta * 1e-4;
  if (mode == 1) {
    geo = {geo.x - f * vel.x, geo.y - f * vel.y, geo.z - f * vel.z};
  } else if (mode == 2) {
    geo = {geo.x - f * (vel.x + sunVel.x), geo.y - f * (vel.y + sunVel.y),
           geo.z - f * (vel.z + sunVel.z)};
  }
  return geo;
}

double obliquityJ2000(double t) {
  return 23.43929111 - (46.815 + (0.00059 - 0.001813 * t) * t) * t / 3600.0;
}

Vec eclipticToEquatorial(double t, const Vec& v) {
  double e = obliquityJ2000(t), c = CosDeg(e), s = SinDeg(e);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vec nutationCorrection(double t, const Vec& v) {
  double ls = kTwoPi * frac(0.993133 + 99.997306 * t);
  double d = kTwoPi * frac(0.827362 + 1236.853087 * t);
  double f = kTwoPi * frac(0.259089 + 1342.227826 * t);
  double n = kTwoPi * frac(0.347346 - 5.372447 * t);
  double eps = 0.4090928 - 0.00022696 * t;
  double dpsi = (-17.2 * std::sin(n) - 1.319 * std::sin(2 * (f - d + n)) -
                 0.227 * std::sin(2 * (f + n)) + 0.206 * std::sin(2 * n) + 0.143 * std::sin(ls)) /
                kArcsecPerRadian;
  double deps = (9.203 * std::cos(n) + 0.574 * std::cos(2 * (f - d + n)) +
                 0.098 * std::cos(2 * (f + n)) - 0.09 * std::cos(2 * n)) /
                kArcsecPerRadian;
  double c = dpsi * std::cos(eps), s = dpsi * std::sin(eps);
  return {v.x - (c * v.y + s * v.z), v.y + (c * v.x - deps * v.z), v.z + (s * v.x + deps * v.y)};
}

// Angle in degrees of the direction (q, p), p the ordinate: (-180, 180].
double atan2Deg(double p, double q) {
  if (p == 0 && q == 0) return 0;
  double a = std::fabs(p), b = std::fabs(q);
  double phi = b > a ? ArctanDeg(a / b) : 90.0 - ArctanDeg(b / a);
  if (q < 0) phi = 180.0 - phi;
  if (p < 0) phi = -phi;
  return phi;
}

// Right ascension alpha in [0, 360) and declination delta of an equatorial vector.
void cartesianToPolar(const Vec& v, double& alpha, double& delta) {
  alpha = atan2Deg(v.y, v.x);
  if (alpha < 0) alpha += 360.0;
  delta = atan2Deg(v.z, std::sqrt(v.x * v.x + v.y * v.y));
}

double equatorialToEclipticLongitude(double alpha, double delta, double t) {
  double eps = obliquityJ2000(t);
  alpha = Norm360(alpha);
  // On the colure the tangent formula has no value; the longitude is there 90 or 270,
  // on the side where sin(lambda) = cos(delta -/+ eps) points.
  if (alpha == 90.0) return CosDeg(delta - eps) >= 0 ? 90.0 : 270.0;
  if (alpha == 270.0) return CosDeg(delta + eps) >= 0 ? 270.0 : 90.0;
  double n = ArctanDeg(std::tan(delta / kDegPerRad) / SinDeg(alpha));
  double lambda = ArctanDeg(std::tan(alpha / kDegPerRad) * CosDeg(n - eps) / CosDeg(n));
  if (alpha >= 90.0 && alpha <= 270.0) lambda += 180.0;
  return lambda;
}

double apparentLongitude(int planet, Polar (*series)(double), double T) {
  double t = T - 1.0;
  Polar sun = sunSeriesJ2000(t);
  Polar body = series(t);
  Vec v = geocentricPosition(planet, 2, sun, body, t);
  v = nutationCorrection(t, eclipticToEquatorial(t, v));
  double alpha, delta;
  cartesianToPolar(v, alpha, delta);
  return Norm360(equatorialToEclipticLongitude(alpha, delta, t));
}

}  // namespace

double ApparentLongitudeJupiter(double T) { return apparentLongitude(5, jupiterSeriesJ2000, T); }
double ApparentLongitudeSaturn(double T) { return apparentLongitude(6, saturnSeriesJ2000, T); }
double ApparentLongitudeUranus(double T) { return apparentLongitude(7, uranusSeriesJ2000, T); }
double ApparentLongitudeNeptune(double T) { return apparentLongitude(8, neptuneSeriesJ2000, T); }
// Pluto's series hold only for the years 1890 to 2100; beyond them their error grows to
// degrees, and the ephemeris library gives the longitude instead.
double ApparentLongitudePluto(double T) {
  if (T < -0.1 || T > 2.0) return Norm360(eph::Calc(JulianDayET(T), eph::Pluto).longitude);
  return apparentLongitude(9, plutoSeriesJ2000, T);
}

}  // namespace vm
