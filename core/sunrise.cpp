#include "core/sunrise.h"

#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/horizon.h"
#include "core/timebase.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm {
namespace {

constexpr double kDayT = 1.0 / 36525.0;
constexpr double kReachT = 26.0 / 24 * kDayT;
constexpr double kNodeT = kDayT / 2;

// The Sun's acceleration in longitude at T, degrees a day each day: the second derivative of
// its equation of the centre and of the Earth's monthly swing about its common centre with
// the Moon (6.4" either way). Within 0.14" a day each day of the library's in the years 100
// to 2900 (a sample of 3,000 moments); what it leaves out (nutation, the planets' pulls) bends the track by less.
double sunAcceleration(double T) {
  constexpr double rad = M_PI / 180;
  const double t = T - 1.0;  // centuries from 2000
  constexpr double kAnomalyPerCentury = 35999.05029, kElongationPerCentury = 445267.111480;
  const double anomaly = (357.52911 + kAnomalyPerCentury * t) * rad;
  const double elongation = (297.85036 + kElongationPerCentury * t) * rad;
  constexpr double nAnomaly = kAnomalyPerCentury / 36525 * rad, nElongation = kElongationPerCentury / 36525 * rad;
  const double centre = (1.914602 - 0.004817 * t) * std::sin(anomaly) + 4 * 0.019993 * std::sin(2 * anomaly) +
                        9 * 0.000289 * std::sin(3 * anomaly);
  return -nAnomaly * nAnomaly * centre - nElongation * nElongation * 0.00179 * std::sin(elongation);
}

// The Sun's apparent place from the library at T with its speed (one call, which a chart
// has made before), and a day and more either side the parabola of that speed and its
// acceleration: within a tenth of an arc second of the library's over 26 hours, a hundredth
// of a second of time at the horizon. The true obliquity of T serves the days either side:
// with the nutation it changes by less than a tenth of an arc second a day.
class SunTrack {
 public:
  explicit SunTrack(double T)
      : T_(T), speed_(eph::LibraryMotion(JulianDayET(T), eph::Sun).value_or(eph::Motion{}).longitude * kNodeT * 36525),
        now_(ApparentPlaceOf(body::Sun, T)), bend_(sunAcceleration(T) * (kNodeT * 36525) * (kNodeT * 36525) / 2) {}

  // The Sun's ecliptic latitude stays within an arc second: T's serves as well.
  ApparentPlace at(double t) const {
    const double u = (t - T_) / kNodeT;
    return {Norm360(now_.longitude + u * (speed_ + u * bend_)), now_.latitude, now_.obliquity};
  }

 private:
  double T_;
  double speed_;  // degrees of longitude in half a day at T, the library's (its place comes with it)
  ApparentPlace now_;
  double bend_;  // half the change of that over half a day
};

}  // namespace

SunSpan SunSpanAround(const EarthPlace& place, double T) {
  const SunTrack sun(T);
  const SiderealClock clock(place, T);
  const SkyTrack track{[&](double t) { return sun.at(t); }, [&](double t) { return clock.armcAt(t); }};
  SunSpan span;
  span.up = SkyPointOf(place, clock.armcAt(T), sun.at(T)).altitudeSine >= 0;
  const CrossingsAround near = CrossingsNear(place, track, kSunMotion, T, kReachT);
  // The Sun's state between the crossing before T and the one after is the moment's, so the
  // one before is a rise by day and a set by night.
  span.from = near.before ? near.before->T : std::nan("");
  span.to = near.after ? near.after->T : std::nan("");
  if (std::isnan(span.from) || std::isnan(span.to)) span.path = span.up ? SunPath::NeverSets : SunPath::NeverRises;
  return span;
}

int PlanetaryHourIn(const SunSpan& span, double T) {
  if (span.path != SunPath::RisesAndSets || !(span.to > span.from)) return 0;
  const int hour = std::min(11, static_cast<int>(std::floor(12 * (T - span.from) / (span.to - span.from))));
  return (span.up ? 1 : 13) + std::max(0, hour);
}

}  // namespace vm
