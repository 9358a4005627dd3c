#include "core/sunrise.h"

#include "core/bodies.h"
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

// The Sun's apparent place from the library half a day before T, at T and half a day after,
// and in between and a day and more beyond the parabola through them: within a few
// hundredths of an arc second of the library's. The true obliquity goes straight through
// T's and half a day later's: the nutation bends it by a hundredth of an arc second a day.
class SunTrack {
 public:
  explicit SunTrack(double T) : T_(T), now_(ApparentPlaceOf(body::Sun, T)) {
    const double earlier = Norm180(EphemerisLongitude(body::Sun, T - kNodeT) - now_.longitude);
    const ApparentPlace next = ApparentPlaceOf(body::Sun, T + kNodeT);
    const double later = Norm180(next.longitude - now_.longitude);
    // The Sun's ecliptic latitude stays within an arc second: straight through T.
    speed_ = (later - earlier) / 2, bend_ = (later + earlier) / 2;
    tilt_ = next.obliquity - now_.obliquity;
  }

  ApparentPlace at(double t) const {
    const double u = (t - T_) / kNodeT;
    return {Norm360(now_.longitude + u * (speed_ + u * bend_)), now_.latitude, now_.obliquity + u * tilt_};
  }

 private:
  double T_;
  ApparentPlace now_;
  double speed_ = 0, bend_ = 0;  // degrees of longitude per half day, and half its change
  double tilt_ = 0;              // the obliquity's change in half a day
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
