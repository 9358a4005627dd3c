#include "core/lunar.h"

#include "core/bodies.h"
#include "core/horizon.h"
#include "core/timebase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vm {
namespace {

constexpr double kDaysPerCentury = 36525.0;
constexpr double kMinuteT = 1.0 / 1440.0 / kDaysPerCentury;
constexpr double kSecondT = kMinuteT / 60;
constexpr double kMoonGainPerDay = 12.2;  // degrees the Moon gains on the Sun
constexpr double kSynodicMonthT = 29.530589 / kDaysPerCentury;

// The moonrises are found from the Moon's altitude, at every latitude: near and beyond the
// polar circles the Moon may stay above or below the horizon for days, or clear it for a
// few minutes only. The altitude is sampled every ten minutes, at whole multiples of ten
// minutes of T, so that a moonrise comes out the same wherever a search begins; where the
// sampled altitude turns back close to the horizon, the turning point itself is found, so
// that a rise of a few minutes between two samples is not missed. Between the samples the
// Moon's place is interpolated from the library's every six hours (good to a hundredth of
// an arc second), and each rise found is set by the library's own position to a hundredth
// of a second.
constexpr int kSearchMinutes = 1500;  // about a lunar day ahead
constexpr double kSampleT = 10 * kMinuteT;
constexpr double kNodeT = 360 * kMinuteT;

ApparentPlace libraryMoon(double t) { return ApparentPlaceOf(body::Moon, t); }

// The Moon's place from the library every six hours of T, and in between the cubic through
// the four nearest of them. The last few are kept: a search asks for them in turn.
class MoonTrack {
 public:
  ApparentPlace at(double t) {
    const double x = t / kNodeT;
    const double k = std::floor(x), u = x - k;
    const ApparentPlace p[4] = {node(k - 1), node(k), node(k + 1), node(k + 2)};
    const double w[4] = {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2,
                         -(u + 1) * u * (u - 2) / 2, (u + 1) * u * (u - 1) / 6};
    ApparentPlace out{p[1].longitude, 0, 0};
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
    ApparentPlace place;
  };
  ApparentPlace node(double k) {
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

// A rise found along the interpolated place, set by one secant step along the library's.
double onLibraryPlace(const EarthPlace& place, double t) {
  const double f0 = AltitudeSine(place, t, libraryMoon(t));
  const double f1 = AltitudeSine(place, t + kSecondT, libraryMoon(t + kSecondT));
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
  const auto along = [&](double t) { return AltitudeSine(place, t, track.at(t)); };
  std::vector<double> rises;
  for (const HorizonCrossing& c : HorizonCrossings(along, k0, k1, kSampleT))
    if (c.rising) rises.push_back(onLibraryPlace(place, c.T));
  return rises;
}

// The moonrises in (from, to], in order. A rise found at a turning point lies within a
// sample of it: one more sample on each side is searched.
std::vector<double> moonrises(const EarthPlace& place, double from, double to) {
  FoundRises& f = foundRises();
  const double k0 = std::floor(from / kSampleT) - 1, k1 = std::max(k0, std::ceil(to / kSampleT) + 1);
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

int MoonriseOffset(const EarthPlace& place, double T) {
  const std::vector<double> rises = moonrises(place, T, T + kSearchMinutes * kMinuteT);
  if (rises.empty()) return -1;
  return static_cast<int>(std::trunc((rises.front() - T) / kMinuteT));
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
  return LunarDaysBetween(place, T, T).first;
}

LunarDaysOfStretch LunarDaysBetween(const EarthPlace& place, double from, double to) {
  const double newMoon = newMoonAtOrBefore(from);
  const double nextNewMoon = newMoonNear(newMoon + kSynodicMonthT);
  LunarDaysOfStretch out;
  for (double rise : moonrises(place, newMoon, to)) {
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
