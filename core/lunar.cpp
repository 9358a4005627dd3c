#include "core/lunar.h"

#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/horizon.h"
#include "core/timebase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace vm {
namespace {

constexpr double kDaysPerCentury = 36525.0;
constexpr double kMinuteT = 1.0 / 1440.0 / kDaysPerCentury;
constexpr double kSecondT = kMinuteT / 60;
constexpr double kMoonGainPerDay = 12.2;  // degrees the Moon gains on the Sun
constexpr double kSynodicMonthT = 29.530589 / kDaysPerCentury;

// The moonrises are found from the Moon's altitude. Near and beyond the polar circles the
// Moon may stay above or below the horizon for a whole turn of the sky, or clear it for a
// few minutes only: between two turning points of its altitude (near its culminations) the
// altitude runs one way, so a rise lies between a turning point below the horizon and the
// next one above it (CrossingsAlong). The search runs over whole multiples of ten minutes
// of T, so that a rise comes out the same wherever a search begins, and goes on from where
// it stopped. The Moon's place is interpolated between the library's every twelve hours,
// and a rise whose moment matters is set by the library's own position to a hundredth of a
// second. Where the Moon rises in every turn, the rises since the new moon are counted from
// its hour angle at both ends, and only the rises within a stretch are looked for.
constexpr int kSearchMinutes = 1500;  // about a lunar day ahead
constexpr double kSampleT = 10 * kMinuteT;
constexpr double kNodeT = 720 * kMinuteT;

ApparentPlace libraryMoon(double t) { return ApparentPlaceOf(body::Moon, t); }

// Lagrange weights of the nodes at -2..3 for u in [0, 1): the quintic through six nodes.
std::array<double, 6> quinticWeights(double u) {
  std::array<double, 6> w{};
  for (int i = 0; i < 6; ++i) {
    double num = 1, den = 1;
    for (int j = 0; j < 6; ++j) {
      if (j == i) continue;
      num *= u - (j - 2);
      den *= i - j;
    }
    w[i] = num / den;
  }
  return w;
}

// Degrees of sidereal time a day.
constexpr double kSiderealDegreesPerDay = 360.98564736629;

// The Moon's place and the Greenwich sidereal time from the library every twelve hours of T,
// and in between the quintic through the six nearest of them (the place good to a few
// thousandths of an arc second; the sidereal time's part beyond its mean rate, which the
// nutation and the change of Delta T move slowly, to far less). The last few are kept: a
// search asks for them in turn.
class MoonTrack {
 public:
  ApparentPlace at(double t) {
    const Around a = around(t);
    ApparentPlace out{a.p[2].place.longitude, 0, 0};
    for (int i = 0; i < 6; ++i) {
      out.longitude += a.w[i] * Norm180(a.p[i].place.longitude - a.p[2].place.longitude);
      out.latitude += a.w[i] * a.p[i].place.latitude;
      out.obliquity += a.w[i] * a.p[i].place.obliquity;
    }
    out.longitude = Norm360(out.longitude);
    return out;
  }

  // The ARMC of a place at t, degrees.
  double armc(const EarthPlace& place, double t) {
    const Around a = around(t);
    auto mean = [&](double at) { return (at - a.p[2].T) * kDaysPerCentury * kSiderealDegreesPerDay; };
    double beyond = 0;
    for (int i = 0; i < 6; ++i)
      beyond += a.w[i] * std::remainder(a.p[i].sidereal - a.p[2].sidereal - mean(a.p[i].T), 360.0);
    return Norm360(a.p[2].sidereal + mean(t) + beyond + place.longitude());
  }

 private:
  struct Node {
    double k = std::nan("");
    double T = 0;
    ApparentPlace place;
    double sidereal = 0;  // Greenwich apparent sidereal time, degrees
  };
  struct Around {
    std::array<Node, 6> p;  // copies: a node asked for later may take the place of one kept
    std::array<double, 6> w;
  };
  Around around(double t) {
    const double x = t / kNodeT;
    const double k = std::floor(x);
    Around a;
    for (int i = 0; i < 6; ++i) a.p[i] = node(k - 2 + i);
    a.w = quinticWeights(x - k);
    return a;
  }
  const Node& node(double k) {
    for (const Node& n : kept_)
      if (n.k == k) return n;
    Node& n = kept_[next_];
    next_ = (next_ + 1) % kept_.size();
    const double T = k * kNodeT;
    n = {k, T, libraryMoon(T), siderealAt(T)};
    return n;
  }

  // The Greenwich apparent sidereal time at T, degrees: the library's at a reference moment
  // within a few weeks, carried at the mean sidereal rate over the universal time between
  // (with the library's Delta T), and the change of the equation of the equinoxes from the
  // library's nutation at T, which the Moon's place has just asked for. The sidereal time's
  // own call would work out the nutation of its moment once more; what is left out (the
  // change of the mean rate, the complementary terms) stays within a thousandth of an arc
  // second over that reach.
  double siderealAt(double T) {
    constexpr double kReachDays = 40;
    const eph::Position nutation = eph::Calc(JulianDayET(T), eph::EclipticNutation);
    // longitude: the true obliquity, distance: the nutation in longitude.
    const double equinoxes = nutation.distance * std::cos(nutation.longitude * M_PI / 180);
    const double ut = UniversalJulianDayOf(T);
    if (!(std::fabs(ut - reference_.ut) < kReachDays))
      reference_ = {ut, 15 * eph::SiderealTime(ut), equinoxes};
    return reference_.sidereal + (ut - reference_.ut) * kSiderealDegreesPerDay + equinoxes - reference_.equinoxes;
  }

  struct SiderealReference {
    double ut = std::nan("");  // universal Julian day
    double sidereal = 0;       // the library's sidereal time then, degrees
    double equinoxes = 0;      // the equation of the equinoxes then, degrees
  };
  std::array<Node, 12> kept_{};
  std::size_t next_ = 0;
  SiderealReference reference_;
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

// The rises between samples k0 and k1 (whole multiples of kSampleT), in order, along the
// interpolated place.
std::vector<double> searchSamples(const EarthPlace& place, MoonTrack& track, double k0, double k1) {
  const SkyTrack along{[&](double t) { return track.at(t); }, [&](double t) { return track.armc(place, t); }};
  std::vector<double> rises;
  for (const HorizonCrossing& c : CrossingsAlong(place, along, kMoonMotion, k0 * kSampleT, k1 * kSampleT))
    if (c.rising) rises.push_back(c.T);
  return rises;
}

// The moonrises in (from, to], in order, along the interpolated place (onLibraryPlace sets
// one by the library's). The search runs over whole samples, one more on each side.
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

// The Moon's elongation from the Sun (-180..180) at t, from the library's places, and with
// withRate its rate (degrees a day) from the library's speeds at that moment.
struct Elongation {
  double value = 0, rate = 0;
};

Elongation elongationOfMoon(double t, bool withRate) {
  const double jd = JulianDayET(t);
  const double rate = withRate ? eph::LibraryMotion(jd, eph::Moon).value_or(eph::Motion{}).longitude -
                                     eph::LibraryMotion(jd, eph::Sun).value_or(eph::Motion{}).longitude
                               : 0;
  return {Norm180(eph::Calc(jd, eph::Moon).longitude - eph::Calc(jd, eph::Sun).longitude), rate};
}

// The new moon of lunation k (0: the one of 6 January 2000) from the mean lunation and the
// largest periodic terms of the Moon's and the Sun's anomalies, the Moon's argument of
// latitude and its node (terms of 30 seconds and more), within a minute and a half in the
// present centuries and within four minutes over years 0-3000: where the Newton steps start.
constexpr double kLunationZeroJd = 2451550.09766, kMeanLunationDays = 29.530588861;
double newMoonEstimate(double k) {
  constexpr double rad = M_PI / 180;
  const double c = k / 1236.85, c2 = c * c;
  const double e = 1 - 0.002516 * c - 0.0000074 * c2;
  const double m = (2.5534 + 29.10535670 * k - 0.0000014 * c2) * rad;      // the Sun's anomaly
  const double mm = (201.5643 + 385.81693528 * k + 0.0107582 * c2) * rad;  // the Moon's
  const double f = (160.7108 + 390.67050284 * k - 0.0016118 * c2) * rad;   // its argument of latitude
  const double node = (124.7746 - 1.56375588 * k + 0.0020672 * c2) * rad;
  const double periodic = -0.40720 * std::sin(mm) + 0.17241 * e * std::sin(m) + 0.01608 * std::sin(2 * mm) +
                          0.01039 * std::sin(2 * f) + 0.00739 * e * std::sin(mm - m) - 0.00514 * e * std::sin(mm + m) +
                          0.00208 * e * e * std::sin(2 * m) - 0.00111 * std::sin(mm - 2 * f) -
                          0.00057 * std::sin(mm + 2 * f) + 0.00056 * e * std::sin(2 * mm + m) -
                          0.00042 * std::sin(3 * mm) + 0.00042 * e * std::sin(m + 2 * f) +
                          0.00038 * e * std::sin(m - 2 * f) - 0.00024 * e * std::sin(2 * mm - m) -
                          0.00017 * std::sin(node);
  const double jd = kLunationZeroJd + kMeanLunationDays * k + 0.00015437 * c2 + periodic;
  return (jd - kJdEpoch) / kDaysPerCentury;
}

// The lunation whose mean new moon is the last at or before T.
double meanLunationOf(double T) { return std::floor((JulianDayET(T) - kLunationZeroJd) / kMeanLunationDays); }

// The new moon within a few hours of t, to a thousandth of a second: Newton steps on the
// Moon's elongation. A step with the library's rate at its start errs by at most the
// step's length squared times the elongation's acceleration over twice its rate (under
// 0.03 a day): after one under a minute, by under a thousandth of a second, and the place
// there is not asked for. A step after one under ten minutes takes the rate of the step
// before (the place alone is a cheaper call than the place with speeds): the rate has
// changed by under four ten-thousandths of itself since, which errs by that share of a
// step that is already under a fifth of a second.
double newMoonNear(double t) {
  constexpr double kLastStepT = 60 * kSecondT, kSameRateT = 600 * kSecondT;
  double rate = 0, shift = std::numeric_limits<double>::infinity();
  for (int step = 0; step < 8 && std::fabs(shift) >= kLastStepT; ++step) {
    const bool fresh = std::fabs(shift) >= kSameRateT;
    const Elongation e = elongationOfMoon(t, fresh);
    if (fresh) rate = e.rate;
    if (!(rate > 0)) break;
    shift = -e.value / rate / kDaysPerCentury;
    t += shift;
  }
  return t;
}

// The shortest lunation, with a margin: a new moon less than this before T is the last.
constexpr double kLunationLeastT = 29.2 / kDaysPerCentury;

// The lunation last found, kept: the days of a calendar ask for the same one in turn.
struct Lunation {
  double newMoon = std::nan(""), next = std::nan("");  // next NaN until asked for
};

Lunation& keptLunation() {
  thread_local Lunation kept;
  return kept;
}

// The last new moon at or before T, to a hundredth of a second.
double newMoonAtOrBefore(double T) {
  Lunation& kept = keptLunation();
  if (kept.newMoon <= T && (T < kept.next || (std::isnan(kept.next) && T - kept.newMoon < kLunationLeastT)))
    return kept.newMoon;
  // The true new moon lies up to fifteen hours off the mean one: the next lunation's is
  // looked at when its estimate comes within six hours of T, the one before when the mean
  // one's comes after T.
  const double k = meanLunationOf(T);
  double t = std::nan("");
  if (newMoonEstimate(k + 1) - 0.25 / kDaysPerCentury <= T) {
    const double next = newMoonNear(newMoonEstimate(k + 1));
    if (next <= T) t = next;
  }
  if (std::isnan(t)) {
    t = newMoonNear(newMoonEstimate(k));
    if (t > T) t = newMoonNear(newMoonEstimate(k - 1));
  }
  kept = {t, std::nan("")};
  return t;
}

// The new moon after the last one at or before T.
double nextNewMoon(double newMoon) {
  Lunation& kept = keptLunation();
  if (kept.newMoon != newMoon) kept = {newMoon, std::nan("")};
  if (std::isnan(kept.next)) {
    const double k = std::nearbyint((JulianDayET(newMoon) - kLunationZeroJd) / kMeanLunationDays);
    kept.next = newMoonNear(newMoonEstimate(k + 1));
  }
  return kept.next;
}

// Where the Moon rises and sets in every turn of the sky through the month before T: the
// tangent of the latitude times that of the Moon's greatest declination then stays within
// 0.9, and the hour angle of its rise changes far slower than its hour angle. Below 58 degrees
// of latitude it always does (the declination stays within 29 degrees); farther north and
// south, in the years the Moon keeps closer to the equator.
bool risesEveryTurn(const EarthPlace& place, double T) {
  const double tanLatitude = std::tan(std::fabs(place.latitude()) * M_PI / 180);
  if (tanLatitude * std::tan(29 * M_PI / 180) <= 0.9) return true;
  return tanLatitude * std::tan(MoonDeclinationMost(T) * M_PI / 180) <= 0.9;
}

// Where the Moon stands in its turn at T: its hour angle and that of its rise (radians),
// from the library's place.
struct TurnPhase {
  double hourAngle = 0, riseHourAngle = 0;
};

TurnPhase turnPhaseAt(const EarthPlace& place, double T) {
  const SkyPoint p = SkyPointOf(place, ArmcOfCenturies(place, T), libraryMoon(T));
  const double x = -std::tan(place.latitude() * M_PI / 180) * p.sinDeclination / p.cosDeclination;
  return {p.hourAngle, std::acos(std::clamp(x, -1.0, 1.0))};
}

// The moonrises in (t0, t1] where the Moon rises in every turn, from its turn phases there:
// the times the hour angle
// plus that of the rise (which grows steadily there) passes a whole turn. The whole turns
// of the hour angle between come from its mean rate, which the Moon's uneven motion moves
// by less than twenty degrees a month.
int risesBetween(const TurnPhase& a, const TurnPhase& b, double t0, double t1) {
  const double turns = kMoonMotion.hourAngleRate * (t1 - t0) * kDaysPerCentury;
  double swept = b.hourAngle - a.hourAngle;
  swept += 2 * M_PI * std::nearbyint((turns - swept) / (2 * M_PI));
  const double start = a.hourAngle + a.riseHourAngle;
  const double end = start + swept + b.riseHourAngle - a.riseHourAngle;
  return static_cast<int>(std::floor(end / (2 * M_PI)) - std::floor(start / (2 * M_PI)));
}

int risesCounted(const EarthPlace& place, double t0, double t1) {
  return risesBetween(turnPhaseAt(place, t0), turnPhaseAt(place, t1), t0, t1);
}

// The lunar day at T where the Moon rises in every turn, counted from the estimate of the
// last new moon, which lies within five minutes of the library's over years 0-3000: when
// that estimate and the next are more than a quarter of an hour from T and no rise comes
// within a quarter of an hour of the estimate, the last new moon and the rises since are
// the same counted from it, and its search is spared. Nothing otherwise.
std::optional<int> dayFromNewMoonEstimate(const EarthPlace& place, double T) {
  constexpr double kRoomT = 15 * kMinuteT;
  // The most the rise phase (the hour angle and that of the rise) gains a day where the Moon
  // rises in every turn, radians: the hour angle's mean rate, its swing and the rise hour
  // angle's change.
  constexpr double kPhaseRateMost = 7;
  const double k = meanLunationOf(T);
  double last = std::nan("");
  for (const double lunation : {k + 1, k, k - 1}) {
    const double estimate = newMoonEstimate(lunation);
    if (std::fabs(estimate - T) < kRoomT) return std::nullopt;
    if (estimate < T) {
      last = estimate;
      break;
    }
  }
  if (std::isnan(last)) return std::nullopt;
  const TurnPhase a = turnPhaseAt(place, last);
  if (std::fabs(std::remainder(a.hourAngle + a.riseHourAngle, 2 * M_PI)) < kPhaseRateMost * kRoomT * kDaysPerCentury)
    return std::nullopt;
  return 1 + risesBetween(a, turnPhaseAt(place, T), last, T);
}

}  // namespace

int MoonriseOffset(const EarthPlace& place, double T) {
  const std::vector<double> rises = moonrises(place, T, T + kSearchMinutes * kMinuteT);
  if (rises.empty()) return -1;
  return static_cast<int>(std::trunc((onLibraryPlace(place, rises.front()) - T) / kMinuteT));
}

double PreviousNewMoon(double T) {
  auto elongation = [](double t) { return EphemerisLongitude(body::Moon, t) - EphemerisLongitude(body::Sun, t); };
  double t = T - Norm360(elongation(T)) / kMoonGainPerDay / kDaysPerCentury;
  for (int step = 0; step < 4; ++step)
    t -= Norm180(elongation(t)) / kMoonGainPerDay / kDaysPerCentury;
  return t;
}

double MoonDeclinationMost(double T) {
  constexpr double rad = M_PI / 180;
  // The orbit's inclination to the ecliptic swings between these (degrees).
  constexpr double kInclinations[] = {4.95, 5.30};
  constexpr double kNodeRoom = 1.8 + 1.6, kMargin = 0.25;
  const double jd = JulianDayET(T);
  const double obliquity = eph::Calc(jd, eph::EclipticNutation).longitude * rad;
  // The orbit leans farthest from the equator with the ascending node at the equinox of spring.
  const double fromSpring = std::max(0.0, AngularDistance(eph::Calc(jd, eph::MeanNode).longitude) - kNodeRoom) * rad;
  double most = 0;
  for (const double i : kInclinations) {
    const double cosInclination =
        std::cos(obliquity) * std::cos(i * rad) - std::sin(obliquity) * std::sin(i * rad) * std::cos(fromSpring);
    most = std::max(most, std::acos(std::clamp(cosInclination, -1.0, 1.0)) / rad);
  }
  return most + kMargin;
}

int LunarDayNumber(int day, int month, int year, int hour, int minute, const EarthPlace& place) {
  const double T = JulianCenturiesET(day, month, year, hour, minute, 0);
  return LunarDaysBetween(place, T, T).first;
}

LunarDaysOfStretch LunarDaysBetween(const EarthPlace& place, double from, double to) {
  LunarDaysOfStretch out;
  const bool counted = risesEveryTurn(place, from);
  if (counted && !(to > from)) {
    if (const std::optional<int> day = dayFromNewMoonEstimate(place, from)) {
      out.first = *day;
      return out;
    }
  }
  const double newMoon = newMoonAtOrBefore(from);
  // A rise within a minute of the new moon or of the stretch is set by the library's place
  // before it is placed; the rest are only counted.
  constexpr double margin = kMinuteT;
  auto placed = [&](double rise) {
    const bool near = rise >= from - margin || std::fabs(rise - newMoon) < margin;
    return near ? onLibraryPlace(place, rise) : rise;
  };
  if (counted) out.first += risesCounted(place, newMoon, from);
  for (double rise : to > from || !counted ? moonrises(place, counted ? from : newMoon, to) : std::vector<double>{}) {
    rise = placed(rise);
    if (rise <= newMoon) continue;
    if (rise < from) {
      if (!counted) ++out.first;
    } else if (rise < to) {
      out.changes.push_back({LunarDayChange::Kind::Moonrise, rise});
    }
  }
  if (to - newMoon >= kLunationLeastT) {
    const double next = nextNewMoon(newMoon);
    if (next >= from && next < to) {
      const LunarDayChange newMoonChange{LunarDayChange::Kind::NewMoon, next};
      auto at = std::upper_bound(out.changes.begin(), out.changes.end(), next,
                                 [](double t, const LunarDayChange& c) { return t < c.T; });
      out.changes.insert(at, newMoonChange);
    }
  }
  return out;
}

}  // namespace vm
