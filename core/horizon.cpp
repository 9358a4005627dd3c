#include "core/horizon.h"

#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/timebase.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

constexpr double kSecondT = 1.0 / 86400.0 / 36525.0;
// The sine of the altitude within which a turning point between samples is looked at: the
// altitude at a turning point differs from the nearest sample's by at most about half a
// minute of arc (a body on the meridian, five minutes of time away, at 80 degrees of
// latitude); three minutes of arc leave room.
constexpr double kNearHorizon = 0.0009;

// The moment in [lo, hi] at which the altitude changes sign (it is below at lo and not
// below at hi, or the other way round), to a hundredth of a second: Illinois steps.
double crossingBetween(const std::function<double(double)>& f, double lo, double hi) {
  double a = f(lo), b = f(hi);
  const bool rising = a < 0;
  int kept = 0;  // halve the value of an end kept twice
  for (int step = 0; step < 60 && hi - lo > kSecondT / 100; ++step) {
    const double t = std::clamp(lo - a * (hi - lo) / (b - a), lo, hi);
    const double v = f(t);
    if ((v < 0) == rising) {
      lo = t, a = v;
      if (kept == -1) b /= 2;
      kept = -1;
    } else {
      hi = t, b = v;
      if (kept == 1) a /= 2;
      kept = 1;
    }
    if (v == 0) break;
  }
  return hi;
}

// The turning point of the altitude in [lo, hi] (its highest point, or its lowest):
// golden-section steps to a second.
double turningPoint(const std::function<double(double)>& f, double lo, double hi, bool highest) {
  auto g = [&](double t) { return highest ? f(t) : -f(t); };
  constexpr double r = 0.6180339887498949;
  double x1 = hi - r * (hi - lo), x2 = lo + r * (hi - lo);
  double g1 = g(x1), g2 = g(x2);
  while (hi - lo > kSecondT) {
    if (g1 < g2) {
      lo = x1, x1 = x2, g1 = g2;
      x2 = lo + r * (hi - lo), g2 = g(x2);
    } else {
      hi = x2, x2 = x1, g2 = g1;
      x1 = hi - r * (hi - lo), g1 = g(x1);
    }
  }
  return (lo + hi) / 2;
}

}  // namespace

ApparentPlace ApparentPlaceOf(BodyIndex b, double T) {
  return {EphemerisLongitude(b, T), EphemerisLatitude(b, T), eph::Calc(JulianDayET(T), eph::EclipticNutation).longitude};
}

double AltitudeSine(const EarthPlace& place, double T, const ApparentPlace& p) {
  constexpr double rad = M_PI / 180;
  const double eps = p.obliquity * rad;
  const double lambda = p.longitude * rad;
  const double beta = p.latitude * rad;
  const double sinDelta = std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda);
  const double ra = std::atan2(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps), std::cos(lambda));
  const double hourAngle = ArmcOfCenturies(place, T) * rad - ra;
  const double phi = place.latitude() * rad;
  const double cosDelta = std::sqrt(std::max(0.0, 1 - sinDelta * sinDelta));
  return std::sin(phi) * sinDelta + std::cos(phi) * cosDelta * std::cos(hourAngle);
}

std::vector<HorizonCrossing> HorizonCrossings(const std::function<double(double)>& altitude, double k0, double k1,
                                              double sampleT) {
  auto at = [&](double k) { return altitude(k * sampleT); };
  std::vector<HorizonCrossing> out;
  double before = at(k0 - 1), a = at(k0);
  for (double k = k0; k < k1; ++k) {
    const double t = k * sampleT, u = (k + 1) * sampleT;
    const double b = at(k + 1);
    const bool highest = a < 0 && before < 0 && b < 0 && a >= before && a >= b && a > -kNearHorizon;
    const bool lowest = a >= 0 && before >= 0 && b >= 0 && a <= before && a <= b && a < kNearHorizon;
    if (highest || lowest) {
      const double turn = turningPoint(altitude, t - sampleT, u, highest);
      if ((altitude(turn) >= 0) == highest) {
        out.push_back({crossingBetween(altitude, t - sampleT, turn), highest});
        out.push_back({crossingBetween(altitude, turn, u), !highest});
      }
    }
    if ((a < 0) != (b < 0)) out.push_back({crossingBetween(altitude, t, u), a < 0});
    before = a;
    a = b;
  }
  return out;
}

}  // namespace vm
