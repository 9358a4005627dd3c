#include "core/lunar.h"

#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vm {
namespace {

constexpr double kDaysPerCentury = 36525.0;
constexpr double kMinuteT = 1.0 / 1440.0 / kDaysPerCentury;
constexpr double kSecondT = kMinuteT / 60;
constexpr double kMoonGainPerDay = 12.2;        // degrees the Moon gains on the Sun
constexpr double kLunarDaysPerCentury = 35266;  // a lunar day taken as 1.0357 days
constexpr double kSynodicMonthT = 29.530589 / kDaysPerCentury;

// Beyond the polar circles the Moon may stay above or below the horizon for days, and the
// oblique ascension of the house routines is taken at the equator there: the moonrises are
// found from the Moon's altitude instead. The altitude is sampled every ten minutes, at whole
// multiples of ten minutes of T, so that a moonrise comes out the same wherever a search
// begins; between the samples the Moon's place is interpolated from the library's every six
// hours (good to a hundredth of an arc second), and each rise found is set by the library's
// own position to a hundredth of a second.
constexpr int kPolarSearchMinutes = 1500;  // about a lunar day ahead
constexpr double kSampleT = 10 * kMinuteT;
constexpr double kNodeT = 360 * kMinuteT;

// The Moon's apparent ecliptic place and the true obliquity of the date, in degrees.
struct MoonPlace {
  double longitude = 0, latitude = 0, obliquity = 0;
};

MoonPlace libraryMoon(double t) {
  return {EphemerisLongitude(body::Moon, t), EphemerisLatitude(body::Moon, t),
          eph::Calc(JulianDayET(t), eph::EclipticNutation).longitude};
}

// The sine of the altitude of the Moon's centre (with its ecliptic latitude, no refraction
// or parallax) at a place and T, from its apparent place and the apparent sidereal time.
double altitudeSine(const EarthPlace& place, double t, const MoonPlace& moon) {
  constexpr double rad = M_PI / 180;
  const double eps = moon.obliquity * rad;
  const double lambda = moon.longitude * rad;
  const double beta = moon.latitude * rad;
  const double sinDelta = std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda);
  const double ra = std::atan2(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps), std::cos(lambda));
  const double hourAngle = ArmcOfCenturies(place, t) * rad - ra;
  const double phi = place.latitude() * rad;
  const double cosDelta = std::sqrt(std::max(0.0, 1 - sinDelta * sinDelta));
  return std::sin(phi) * sinDelta + std::cos(phi) * cosDelta * std::cos(hourAngle);
}

// The Moon's place from the library every six hours of T, and in between the cubic through
// the four nearest of them. The last few are kept: a search asks for them in turn.
class MoonTrack {
 public:
  MoonPlace at(double t) {
    const double x = t / kNodeT;
    const double k = std::floor(x), u = x - k;
    const MoonPlace p[4] = {node(k - 1), node(k), node(k + 1), node(k + 2)};
    const double w[4] = {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2,
                         -(u + 1) * u * (u - 2) / 2, (u + 1) * u * (u - 1) / 6};
    MoonPlace out{p[1].longitude, 0, 0};
    for (int i = 0; i < 4; ++i) {
      out.longitude += w[i] * Norm180(p[i].longitude - p[1].longitude);
      out.latitude += w[i] * p[i].latitude;
      out.obliquity += w[i] * p[i].obliquity;
    }
    out.longitude = Norm360(out.longitude);
    return out;
  }

 private:
  struct Node {
    double k = std::nan("");
    MoonPlace place;
  };
  MoonPlace node(double k) {
    for (const Node& n : kept_)
      if (n.k == k) return n.place;
    Node& n = kept_[next_];
    next_ = (next_ + 1) % kept_.size();
    n = {k, libraryMoon(k * kNodeT)};
    return n.place;
  }
  std::array<Node, 8> kept_{};
  std::size_t next_ = 0;
};

// The moment in [lo, hi] at which the Moon comes up over the horizon, its altitude below
// there at lo and not below at hi: to a hundredth of a second along the interpolated
// place, then one secant step along the library's.
double riseBetween(const EarthPlace& place, MoonTrack& track, double lo, double hi) {
  auto along = [&](double t) { return altitudeSine(place, t, track.at(t)); };
  double a = along(lo), b = along(hi);
  int kept = 0;  // Illinois: halve the value of an end kept twice
  for (int step = 0; step < 60 && hi - lo > kSecondT / 100; ++step) {
    const double t = std::clamp(lo - a * (hi - lo) / (b - a), lo, hi);
    const double f = along(t);
    if (f < 0) {
      lo = t, a = f;
      if (kept == -1) b /= 2;
      kept = -1;
    } else {
      hi = t, b = f;
      if (kept == 1) a /= 2;
      kept = 1;
    }
    if (f == 0) break;
  }
  const double t = hi;
  const double f0 = altitudeSine(place, t, libraryMoon(t));
  const double f1 = altitudeSine(place, t + kSecondT, libraryMoon(t + kSecondT));
  return f1 != f0 ? t - f0 * kSecondT / (f1 - f0) : t;
}

// The moonrises found at one place, kept for the next request there: the month's days and
// the calendar's days ask again and again, a little later each time, and the search goes on
// from where it stopped. Samples k * kSampleT from `first` to `last` have been searched.
struct FoundRises {
  EarthPlace place;
  double first = 0, last = -1;
  std::vector<double> rises;
  MoonTrack track;
};

FoundRises& foundRises() {
  thread_local FoundRises found;
  return found;
}

// The rises between samples k0 and k1 (whole multiples of kSampleT), in order.
std::vector<double> searchSamples(const EarthPlace& place, MoonTrack& track, double k0, double k1) {
  std::vector<double> rises;
  double a = altitudeSine(place, k0 * kSampleT, track.at(k0 * kSampleT));
  for (double k = k0; k < k1; ++k) {
    const double t = k * kSampleT, u = (k + 1) * kSampleT;
    const double b = altitudeSine(place, u, track.at(u));
    if (a < 0 && b >= 0) rises.push_back(riseBetween(place, track, t, u));
    a = b;
  }
  return rises;
}

// The moonrises in (from, to], in order, beyond the polar circles.
std::vector<double> polarMoonrises(const EarthPlace& place, double from, double to) {
  FoundRises& f = foundRises();
  const double k0 = std::floor(from / kSampleT), k1 = std::max(k0, std::ceil(to / kSampleT));
  if (f.place != place || f.last < f.first || k0 > f.last || k1 < f.first) {
    f.place = place;
    f.first = f.last = k0;
    f.rises.clear();
  }
  if (k0 < f.first) {
    std::vector<double> earlier = searchSamples(place, f.track, k0, f.first);
    f.rises.insert(f.rises.begin(), earlier.begin(), earlier.end());
    f.first = k0;
  }
  if (k1 > f.last) {
    const std::vector<double> later = searchSamples(place, f.track, f.last, k1);
    f.rises.insert(f.rises.end(), later.begin(), later.end());
    f.last = k1;
  }
  std::vector<double> out;
  for (auto r = std::upper_bound(f.rises.begin(), f.rises.end(), from); r != f.rises.end() && *r <= to; ++r)
    out.push_back(*r);
  return out;
}

int polarMoonriseOffset(const EarthPlace& place, double T) {
  const std::vector<double> rises = polarMoonrises(place, T, T + kPolarSearchMinutes * kMinuteT);
  if (rises.empty()) return -1;
  return static_cast<int>(std::trunc((rises.front() - T) / kMinuteT));
}

// The Moon's elongation from the Sun, -180..180.
double elongationOfMoon(double t) {
  return Norm180(EphemerisLongitude(body::Moon, t) - EphemerisLongitude(body::Sun, t));
}

// The new moon within a few days of t, to a hundredth of a second: steps by the Moon's
// actual gain on the Sun.
double newMoonNear(double t) {
  constexpr double hour = 60 * kMinuteT;
  for (int step = 0; step < 12; ++step) {
    const double e = elongationOfMoon(t);
    const double shift = e * hour / Norm180(elongationOfMoon(t + hour) - e);
    t -= shift;
    if (std::fabs(shift) < kSecondT / 100) break;
  }
  return t;
}

// The last new moon at or before T, to a hundredth of a second.
double newMoonAtOrBefore(double T) {
  double t = newMoonNear(PreviousNewMoon(T));
  if (t > T) return newMoonNear(t - kSynodicMonthT);
  const double next = newMoonNear(t + kSynodicMonthT);
  return next <= T ? next : t;
}

}  // namespace

bool BeyondPolarCircle(const EarthPlace& place) { return std::fabs(place.latitude()) > kPolarLatitude; }

int MoonriseOffset(const EarthPlace& place, double T) {
  if (BeyondPolarCircle(place)) return polarMoonriseOffset(place, T);
  const ChartObliquity obliquity(T);
  auto obliqueAscension = [&](double t) {
    return PlacidusCuspAscension(obliquity, 1, place, EphemerisLongitude(body::Moon, t), EphemerisLatitude(body::Moon, t));
  };
  // Degrees of sidereal rotation until the Moon's oblique ascension meets ARMC + 90.
  auto toGo = [&](double ascension, double t) {
    return ascension - ArmcOfCenturies(place, t) + 270.0;
  };

  const double d = Norm360(toGo(obliqueAscension(T), T));
  const double t1 = T + d / 360.0 / kDaysPerCentury;
  const double a1 = obliqueAscension(t1);
  const double e1 = d > 4 ? Norm180(toGo(a1, t1)) : 0.0;
  const double t2 = T + d / 360.0 / kDaysPerCentury + e1 / 360.0 / kDaysPerCentury;
  const double a2 = obliqueAscension(t2);
  const double e2 = d > 4 ? Norm180(toGo(a2, t2)) : 0.0;

  if (a1 < 0 || a2 < 0) return -1;
  return static_cast<int>(std::trunc((d + e1 + e2) * 4.0));
}

double PreviousNewMoon(double T) {
  auto elongation = [](double t) { return EphemerisLongitude(body::Moon, t) - EphemerisLongitude(body::Sun, t); };
  double t = T - Norm360(elongation(T)) / kMoonGainPerDay / kDaysPerCentury;
  for (int step = 0; step < 4; ++step)
    t -= Norm180(elongation(t)) / kMoonGainPerDay / kDaysPerCentury;
  return t;
}

int LunarDayNumber(int day, int month, int year, int hour, int minute, const EarthPlace& place) {
  const double T = JulianCenturiesET(day, month, year, hour, minute, 0);
  const double rise = T + MoonriseOffset(place, T) / 1440.0 / kDaysPerCentury;
  if (rise < T) return 0;
  // Beyond the polar circles the moonrises do not come a lunar day apart: they are counted.
  if (BeyondPolarCircle(place)) return PolarLunarDays(place, T, T).first;
  const double newMoon = PreviousNewMoon(T);
  // The first moonrise after the new moon (not tested for -1).
  const double firstRise =
      newMoon + MoonriseOffset(place, newMoon) / 1440.0 / kDaysPerCentury;
  return static_cast<int>(std::nearbyint((rise - firstRise) * kLunarDaysPerCentury)) + 1;
}

LunarDaysOfStretch PolarLunarDays(const EarthPlace& place, double from, double to) {
  const double newMoon = newMoonAtOrBefore(from);
  const double nextNewMoon = newMoonNear(newMoon + kSynodicMonthT);
  LunarDaysOfStretch out;
  for (double rise : polarMoonrises(place, newMoon, to)) {
    if (rise < from) ++out.first;
    else if (rise < to) out.changes.push_back({LunarDayChange::Kind::Moonrise, rise});
  }
  if (nextNewMoon >= from && nextNewMoon < to) {
    const LunarDayChange newMoonChange{LunarDayChange::Kind::NewMoon, nextNewMoon};
    auto at = std::upper_bound(out.changes.begin(), out.changes.end(), nextNewMoon,
                               [](double t, const LunarDayChange& c) { return t < c.T; });
    out.changes.insert(at, newMoonChange);
  }
  return out;
}

}  // namespace vm
