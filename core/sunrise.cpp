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

// The Sun's apparent place from the library at T with its speed (one call) and half a day
// after, and in between and a day and more either side the parabola through them: within a
// few hundredths of an arc second of the library's. The true obliquity of T serves the days
// either side: with the nutation it changes by less than a tenth of an arc second a day.
class SunTrack {
 public:
  explicit SunTrack(double T)
      : T_(T), speed_(eph::LibraryMotion(JulianDayET(T), eph::Sun).value_or(eph::Motion{}).longitude * kNodeT * 36525),
        now_(ApparentPlaceOf(body::Sun, T)) {
    // The Sun's ecliptic latitude stays within an arc second: T's serves as well.
    bend_ = Norm180(EphemerisLongitude(body::Sun, T + kNodeT) - now_.longitude) - speed_;
  }

  ApparentPlace at(double t) const {
    const double u = (t - T_) / kNodeT;
    return {Norm360(now_.longitude + u * (speed_ + u * bend_)), now_.latitude, now_.obliquity};
  }

 private:
  double T_;
  double speed_;  // degrees of longitude in half a day at T, the library's (its place comes with it)
  ApparentPlace now_;
  double bend_ = 0;  // half the change of that over half a day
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
