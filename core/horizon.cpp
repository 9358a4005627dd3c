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

SkyPoint SkyPointOf(const EarthPlace& place, double armc, const ApparentPlace& p) {
  constexpr double rad = M_PI / 180;
  const double eps = p.obliquity * rad;
  const double lambda = p.longitude * rad;
  const double beta = p.latitude * rad;
  const double sinDelta = std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda);
  const double ra = std::atan2(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps), std::cos(lambda));
  const double hourAngle = armc * rad - ra;
  const double phi = place.latitude() * rad;
  const double cosDelta = std::sqrt(std::max(0.0, 1 - sinDelta * sinDelta));
  return {std::sin(phi) * sinDelta + std::cos(phi) * cosDelta * std::cos(hourAngle), std::remainder(hourAngle, 2 * M_PI),
          sinDelta, cosDelta};
}

double AltitudeSine(const EarthPlace& place, double T, const ApparentPlace& p) {
  return SkyPointOf(place, ArmcOfCenturies(place, T), p).altitudeSine;
}

SiderealClock::SiderealClock(const EarthPlace& place, double T) : T_(T), armc_(ArmcOfCenturies(place, T)) {}

double SiderealClock::armcAt(double T) const {
  // Degrees of sidereal time a day of universal time; Delta T changes by far less than a
  // second over the few days a clock serves.
  constexpr double kSiderealDegreesPerDay = 360.98564736629;
  return Norm360(armc_ + (T - T_) * 36525.0 * kSiderealDegreesPerDay);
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

namespace {

constexpr double kDayT = 1.0 / 36525.0;
constexpr double kMillisecondT = kSecondT / 1000;
// The cosine of the declination a body of the Sun's or the Moon's path keeps at least.
constexpr double kCosDeclinationLeast = 0.87;
// Beyond this share of the hour angle the declination's change may move a turning point of
// the altitude far from its culmination: the altitude is sampled there instead.
constexpr double kTurnShareMost = 0.3;
constexpr double kFallbackSampleT = 10 * 60 * kSecondT;

// A moment and the body's sky point then.
struct Seen {
  double T = 0;
  SkyPoint p;
};

// A turning point of the altitude.
struct Turn {
  Seen at;
  bool highest = false;  // at the upper culmination
};

bool below(const Seen& s) { return s.p.altitudeSine < 0; }

// The search along one body's track over one place: its turning points one after another,
// and the crossing between two of them.
class CrossingSearch {
 public:
  CrossingSearch(const EarthPlace& place, const SkyTrack& track, const SkyMotion& motion)
      : place_(place), track_(track), rate_(motion.hourAngleRate / kDayT) {
    const double phi = place.latitude() * M_PI / 180;
    sinPhi_ = std::sin(phi), cosPhi_ = std::cos(phi);
    turnShare_ = motion.declinationRateMost / (motion.hourAngleRate * std::max(1e-9, cosPhi_ * kCosDeclinationLeast));
    // The altitude at a turning point differs from that at its culmination by less than
    // half the square of the turning point's shift.
    nearHorizon_ = 2 * turnShare_ * turnShare_ + 1e-5;
  }

  bool nearPole() const { return turnShare_ > kTurnShareMost; }

  Seen at(double T) const { return {T, SkyPointOf(place_, track_.armc(T), track_.place(T))}; }

  // The turning point of the altitude at the culmination near the estimate t (the upper
  // one when highest): the culmination from steps by the hour angle's mean rate, to a
  // second, and, close to the horizon, the turning point itself.
  Turn turnNear(double t, bool highest) const {
    const double target = highest ? 0 : M_PI;
    Seen s = at(t);
    for (int step = 0; step < 4; ++step) {
      const double shift = std::remainder(s.p.hourAngle - target, 2 * M_PI) / rate_;
      if (std::fabs(shift) < kSecondT) break;
      s = at(s.T - shift);
    }
    if (std::fabs(s.p.altitudeSine) < nearHorizon_) s = turningPoint(s, highest);
    return {s, highest};
  }

  // The turning points before and after one.
  Turn before(const Turn& t) const { return turnNear(t.at.T - M_PI / rate_, !t.highest); }
  Turn after(const Turn& t) const { return turnNear(t.at.T + M_PI / rate_, !t.highest); }

  // The last turning point at or before T.
  Turn turnAtOrBefore(double T) const {
    const Seen s = at(T);
    const double target = std::floor(s.p.hourAngle / M_PI) * M_PI;  // -pi, 0 or pi
    Turn t = turnNear(T - (s.p.hourAngle - target) / rate_, target == 0);
    while (t.at.T > T) t = before(t);
    return t;
  }

  // The turning point near a culmination close to the horizon: golden-section steps to a
  // tenth of a second within the reach of the declination's change.
  Seen turningPoint(const Seen& c, bool highest) const {
    const double reach = (std::asin(std::min(1.0, 1.5 * turnShare_)) + 0.002) / rate_;
    auto g = [&](const Seen& s) { return highest ? s.p.altitudeSine : -s.p.altitudeSine; };
    constexpr double r = 0.6180339887498949;
    double lo = c.T - reach, hi = c.T + reach;
    Seen x1 = at(hi - r * (hi - lo)), x2 = at(lo + r * (hi - lo));
    while (hi - lo > kSecondT / 10) {
      if (g(x1) < g(x2)) {
        lo = x1.T, x1 = x2;
        x2 = at(lo + r * (hi - lo));
      } else {
        hi = x2.T, x2 = x1;
        x1 = at(hi - r * (hi - lo));
      }
    }
    const Seen best = g(x1) > g(x2) ? x1 : x2;
    return g(best) > g(c) ? best : c;
  }

  // The moment in [lo, hi] the altitude changes sign (one way only in between), as the first
  // moment of the new side: secant steps from the hour angle's estimate, kept in the bracket.
  double crossing(Seen lo, Seen hi) const {
    const bool rising = lo.p.altitudeSine < 0;
    auto sameSideAsLo = [&](const Seen& s) { return (s.p.altitudeSine < 0) == rising; };
    auto narrow = [&](const Seen& s) { (sameSideAsLo(s) ? lo : hi) = s; };
    // Where the hour angle meets that of the horizon at the declination of lo.
    double guess = (lo.T + hi.T) / 2;
    const double x = -sinPhi_ * lo.p.sinDeclination / std::max(1e-12, cosPhi_ * lo.p.cosDeclination);
    if (std::fabs(x) < 1) {
      const double h = rising ? -std::acos(x) : std::acos(x);
      guess = lo.T + std::fmod(std::remainder(h - lo.p.hourAngle, 2 * M_PI) + 2 * M_PI, 2 * M_PI) / rate_;
    }
    if (!(guess > lo.T && guess < hi.T)) guess = (lo.T + hi.T) / 2;
    Seen now = at(guess), before;
    narrow(now);
    bool secant = false;
    for (int step = 0; step < 60 && hi.T - lo.T > kMillisecondT; ++step) {
      const double f = now.p.altitudeSine;
      double next;
      if (secant && f != before.p.altitudeSine)
        next = now.T - f * (now.T - before.T) / (f - before.p.altitudeSine);
      else {  // the slope of the altitude from its hour angle alone
        const double slope = -cosPhi_ * now.p.cosDeclination * std::sin(now.p.hourAngle) * rate_;
        next = slope != 0 ? now.T - f / slope : lo.T;
      }
      if (!(next > lo.T && next < hi.T)) next = (lo.T + hi.T) / 2;
      // Close to the crossing, step just past it so that the bracket closes.
      if (std::fabs(next - now.T) < kMillisecondT / 2) next = now.T + (next >= now.T ? 1 : -1) * kMillisecondT / 2;
      next = std::clamp(next, lo.T, hi.T);
      before = now;
      now = at(next);
      secant = true;
      narrow(now);
    }
    return hi.T;
  }

 private:
  EarthPlace place_;
  const SkyTrack& track_;
  double rate_;  // of the hour angle, radians per T
  double sinPhi_ = 0, cosPhi_ = 1;
  double turnShare_ = 0;  // the most the declination's change shifts a turning point (sine)
  double nearHorizon_ = 0;  // the altitude (sine) within which a turning point is looked for
};

}  // namespace

std::vector<HorizonCrossing> CrossingsAlong(const EarthPlace& place, const SkyTrack& track, const SkyMotion& motion,
                                            double from, double to, double split) {
  std::vector<HorizonCrossing> out;
  if (!(to > from)) return out;
  const CrossingSearch search(place, track, motion);
  if (search.nearPole()) {
    const auto altitude = [&](double t) { return SkyPointOf(place, track.armc(t), track.place(t)).altitudeSine; };
    for (const HorizonCrossing& c : HorizonCrossings(altitude, std::floor(from / kFallbackSampleT),
                                                     std::ceil(to / kFallbackSampleT), kFallbackSampleT))
      if (c.T >= from && c.T < to) out.push_back(c);
    return out;
  }
  Turn lo = search.turnAtOrBefore(from);
  while (lo.at.T < to) {
    const Turn hi = search.after(lo);
    if (below(lo.at) != below(hi.at)) {
      Seen a = lo.at, b = hi.at;
      if (split > a.T && split < b.T) {
        const Seen s = search.at(split);
        (below(s) == below(a) ? a : b) = s;
      }
      const double t = search.crossing(a, b);
      if (t >= from && t < to) out.push_back({t, below(lo.at)});
    }
    lo = hi;
  }
  return out;
}

CrossingsAround CrossingsNear(const EarthPlace& place, const SkyTrack& track, const SkyMotion& motion, double T,
                              double reach) {
  CrossingsAround out;
  const CrossingSearch search(place, track, motion);
  if (search.nearPole()) {
    for (const HorizonCrossing& c : CrossingsAlong(place, track, motion, T - reach, T + reach, T)) {
      if (c.T <= T) out.before = c;
      else if (!out.after) out.after = c;
    }
    return out;
  }
  const Seen now = search.at(T);
  const Turn first = search.turnAtOrBefore(T);
  // Back from T to the turning point where the altitude is on the other side, and on.
  Seen later = now;
  for (Turn t = first; later.T > T - reach; t = search.before(t)) {
    if (below(t.at) != below(later)) {
      const double c = search.crossing(t.at, later);
      if (c >= T - reach) out.before = HorizonCrossing{c, below(t.at)};
      break;
    }
    later = t.at;
  }
  Seen earlier = now;
  for (Turn t = search.after(first); earlier.T < T + reach; t = search.after(t)) {
    if (below(t.at) != below(earlier)) {
      const double c = search.crossing(earlier, t.at);
      if (c <= T + reach) out.after = HorizonCrossing{c, below(earlier)};
      break;
    }
    earlier = t.at;
  }
  return out;
}

}  // namespace vm
