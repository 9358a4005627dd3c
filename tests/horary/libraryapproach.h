#pragma once
// What the ephemeris library itself says of a pair's approach, worked out apart from the
// program: the library's places and speeds (swe_calc_ut) sampled every hour or few hours,
// and each moment found by bisection. A pair by longitude closes in at the difference of its
// speeds, by antiscia at their sum, and by declination at the difference of the rates of the
// two distances from the equator (a rate turns at once where its body crosses the equator).
#include <swephexp.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <utility>

namespace vm::horary::library {

enum class Measure { Longitude,
                     Antiscia,
                     Declination };

constexpr int kSun = 1, kMoon = 2, kMercury = 5;

// The library body of a row of the judgement (rows 1..12 without the nodes).
inline int BodyOfRow(int row) {
  switch (row) {
    case kSun: return SE_SUN;
    case kMoon: return SE_MOON;
    default: return SE_MERCURY + (row - kMercury);
  }
}

inline double Norm180(double x) {
  x = std::fmod(x, 360);
  if (x < -180) x += 360;
  if (x >= 180) x -= 360;
  return x;
}

// A body's place: its longitude, or with `equatorial` its declination. The Sun stands on the
// ecliptic (latitude 0) as the chart takes it; its declination is turned from its longitude
// by the library's true obliquity.
inline double PlaceOnly(double jdUt, int row, bool equatorial) {
  double x[6] = {};
  char err[256] = {};
  const bool sunOnEcliptic = equatorial && row == kSun;
  const int flags = equatorial && !sunOnEcliptic ? SEFLG_EQUATORIAL : 0;
  EXPECT_GE(swe_calc_ut(jdUt, BodyOfRow(row), flags, x, err), 0) << err;
  if (!sunOnEcliptic) return equatorial ? x[1] : x[0];
  double nutation[6] = {};
  EXPECT_GE(swe_calc_ut(jdUt, SE_ECL_NUT, 0, nutation, err), 0) << err;
  double ecliptic[3] = {x[0], 0, 1}, equator[3] = {};
  swe_cotrans(ecliptic, equator, -nutation[0]);
  return equator[1];
}

// A body's place and its rate (degrees a day), the rate from the places ten minutes either
// side: the library's own speed of a slow planet strays from the change of its places by
// more than a slow pair's turn can bear.
struct PlaceAndSpeed {
  double place = 0, speed = 0;
};
inline PlaceAndSpeed Place(double jdUt, int row, bool equatorial) {
  constexpr double kSpan = 10.0 / 1440;
  const double before = PlaceOnly(jdUt - kSpan, row, equatorial), after = PlaceOnly(jdUt + kSpan, row, equatorial);
  double change = after - before;
  if (!equatorial) change = Norm180(change);
  return {PlaceOnly(jdUt, row, equatorial), change / (2 * kSpan)};
}

// A pair's deviation from exactness and its rate (degrees a day) at a moment. `side` chooses
// which of the two places at the angle is meant (+1: b's place minus the angle, -1: plus).
class Pair {
 public:
  Pair(int a, int b, int angle, Measure measure, int side) : a_(a), b_(b), angle_(angle), m_(measure), side_(side) {}

  // The deviation at a moment and its rate there, the rate with the sides of the equator
  // given (declination only).
  struct State {
    double deviation = 0, rate = 0;
  };
  State at(double jd, double sideA, double sideB) const {
    const bool equatorial = m_ == Measure::Declination;
    const PlaceAndSpeed pa = Place(jd, a_, equatorial), pb = Place(jd, b_, equatorial);
    switch (m_) {
      case Measure::Longitude: return {deviationOf(pa.place, pb.place), pa.speed - pb.speed};
      case Measure::Antiscia: return {deviationOf(pa.place, pb.place), pa.speed + pb.speed};
      case Measure::Declination: return {deviationOf(pa.place, pb.place), sideA * pa.speed - sideB * pb.speed};
    }
    return {};
  }
  double deviation(double jd) const {
    const bool equatorial = m_ == Measure::Declination;
    return deviationOf(PlaceOnly(jd, a_, equatorial), PlaceOnly(jd, b_, equatorial));
  }
  double declination(double jd, int row) const { return PlaceOnly(jd, row, true); }
  bool byDeclination() const { return m_ == Measure::Declination; }
  int a() const { return a_; }
  int b() const { return b_; }

 private:
  double deviationOf(double a, double b) const {
    switch (m_) {
      case Measure::Longitude: return Norm180(a - b + side_ * angle_);
      case Measure::Antiscia: return Norm180(a + b - 180 - side_ * angle_);
      case Measure::Declination: return std::fabs(a) - std::fabs(b);
    }
    return 0;
  }

  int a_, b_, angle_;
  Measure m_;
  int side_;
};

// The moment between j0 and j1 where f changes sign, by bisection to well under a second.
template <class F>
double Bisect(F f, double j0, double j1) {
  const double f0 = f(j0);
  for (int i = 0; i < 32; ++i) {
    const double mid = (j0 + j1) / 2;
    ((f(mid) < 0) == (f0 < 0) ? j0 : j1) = mid;
  }
  return (j0 + j1) / 2;
}

struct Verdict {
  enum class Kind { Nothing,
                    Perfects,
                    Stops } kind = Kind::Nothing;
  double hours = 0;  // from the start, on the side searched
};

// The library's verdict on a pair searched from jd0 forward (dir +1) or back (-1) for up to
// `days`: the first moment its deviation reaches zero (of `p`, or of `other` where given: the
// same pair at the angle's other place), or the first moment its rate turns (a pair closing
// in stops closing in). With `stopsCount` false only the first exact moment is looked for.
inline Verdict Walk(const Pair& p, const Pair* other, double jd0, int dir, double stepHours, double days,
                    bool stopsCount = true) {
  const double stepDays = stepHours / 24;
  auto sideOf = [&](double jd, int row) { return p.declination(jd, row) < 0 ? -1.0 : 1.0; };
  auto hoursTo = [&](double jd) { return std::fabs(jd - jd0) * 24; };
  // The first zero of either deviation between j0 and j1 (on one side of a turn).
  auto firstZero = [&](double j0, double j1) -> std::optional<double> {
    std::optional<double> first;
    for (const Pair* x : {&p, other}) {
      if (!x) continue;
      auto dev = [&](double jd) { return x->deviation(jd); };
      const double d0 = dev(j0), d1 = dev(j1);
      if (!(d0 * d1 < 0) || std::fabs(d0) > 90) continue;
      const double at = Bisect(dev, j0, j1);
      if (!first || std::fabs(at - jd0) < std::fabs(*first - jd0)) first = at;
    }
    return first;
  };
  const int steps = static_cast<int>(std::ceil(days / stepDays - 1e-9));
  for (int k = 0; k < steps; ++k) {
    const double u = jd0 + dir * k * stepDays, w = jd0 + dir * std::min(days, (k + 1) * stepDays);
    // The stretches of the step between equator crossings.
    double cuts[4] = {u, w, w, w};
    int n = 1;
    if (p.byDeclination())
      for (int row : {p.a(), p.b()})
        if (p.declination(u, row) * p.declination(w, row) < 0)
          cuts[n++] = Bisect([&](double jd) { return p.declination(jd, row); }, u, w);
    if (n == 3 && std::fabs(cuts[2] - u) < std::fabs(cuts[1] - u)) std::swap(cuts[1], cuts[2]);
    cuts[n] = w;
    std::optional<double> rateBefore;
    for (int i = 0; i < n; ++i) {
      const double s = cuts[i], e = cuts[i + 1], mid = (s + e) / 2;
      const double sa = sideOf(mid, p.a()), sb = sideOf(mid, p.b());
      auto rate = [&](double jd) { return p.at(jd, sa, sb).rate; };
      const double rs = rate(s), re = rate(e);
      // A turn holds for hours: a sign of the rate that is gone a few hours on is a flaw of the
      // ephemeris's places at one moment (2029-06-04, a step in Uranus's), not a turn.
      auto holds = [&] { return rate(s - dir * 0.25) * rs > 0 && rate(e + dir * 0.25) * re > 0; };
      if (stopsCount && rateBefore && *rateBefore * rs < 0) return {Verdict::Kind::Stops, hoursTo(s)};
      rateBefore = re;
      if (rs * re < 0 && holds()) {
        const double turn = Bisect(rate, s, e);
        if (const auto at = firstZero(s, turn)) return {Verdict::Kind::Perfects, hoursTo(*at)};
        if (stopsCount) return {Verdict::Kind::Stops, hoursTo(turn)};
        if (const auto at = firstZero(turn, e)) return {Verdict::Kind::Perfects, hoursTo(*at)};
      } else if (const auto at = firstZero(s, e)) {
        return {Verdict::Kind::Perfects, hoursTo(*at)};
      }
    }
  }
  return {};
}

// Hours from jd0 (forward or back) to the library's first station of a row within `days`.
inline double StationHours(double jd0, int row, int dir, int days) {
  auto speed = [&](double jd) { return Place(jd, row, false).speed; };
  const double v = speed(jd0);
  for (int k = 1; k <= days * 4; ++k) {
    const double jd = jd0 + dir * k / 4.0;
    if (speed(jd) * v < 0) return std::fabs(Bisect(speed, jd - dir / 4.0, jd) - jd0) * 24;
  }
  return -1;
}

// The span a text tells after `after` ("через ", "точным " ...), in hours; -1 without one.
inline double SpanHours(const std::string& text, const std::string& after) {
  const size_t at = text.find(after);
  if (at == std::string::npos) return -1;
  std::smatch m;
  const std::string rest = text.substr(at + after.size());
  static const std::regex span(
      "^(?:(\\d+) (?:день|дня|дней) )?(?:(\\d+) (?:час|часа|часов) )?(\\d+) (?:минута|минуты|минут|минуту)");
  if (!std::regex_search(rest, m, span)) return -1;
  auto n = [&](int i) { return m[i].matched ? std::stod(m[i].str()) : 0.0; };
  return 24 * n(1) + n(2) + n(3) / 60.0;
}

// A told span is within a minute of the library's moment: the minutes are cut, not rounded
// (under an hour one is added), and the search's moment is good to a second or two.
inline constexpr double kMinute = 62 / 3600.0;
inline bool WithinAMinute(double told, double library) { return told >= 0 && std::fabs(told - library) <= kMinute; }

}  // namespace vm::horary::library
