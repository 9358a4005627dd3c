#include "core/sunrise.h"

#include "core/horizon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm {
namespace {

constexpr double kMinuteT = 1.0 / 1440.0 / 36525.0;
constexpr double kSampleT = 10 * kMinuteT;
constexpr double kReachT = 26 * 60 * kMinuteT;

}  // namespace

SunSpan SunSpanAround(const EarthPlace& place, double T) {
  const auto altitude = [&](double t) { return AltitudeSine(place, t, ApparentPlaceOf(body::Sun, t)); };
  SunSpan span;
  span.up = altitude(T) >= 0;
  const std::vector<HorizonCrossing> crossings =
      HorizonCrossings(altitude, std::floor((T - kReachT) / kSampleT), std::ceil((T + kReachT) / kSampleT), kSampleT);
  // The last crossing at or before T and the first after it; the Sun's state between them
  // is the moment's, so the one before is a rise by day and a set by night.
  const HorizonCrossing* before = nullptr;
  const HorizonCrossing* after = nullptr;
  for (const HorizonCrossing& c : crossings) {
    if (c.T <= T) before = &c;
    else if (!after) after = &c;
  }
  span.from = before && T - before->T <= kReachT ? before->T : std::nan("");
  span.to = after && after->T - T <= kReachT ? after->T : std::nan("");
  if (std::isnan(span.from) || std::isnan(span.to)) span.path = span.up ? SunPath::NeverSets : SunPath::NeverRises;
  return span;
}

int PlanetaryHourIn(const SunSpan& span, double T) {
  if (span.path != SunPath::RisesAndSets || !(span.to > span.from)) return 0;
  const int hour = std::min(11, static_cast<int>(std::floor(12 * (T - span.from) / (span.to - span.from))));
  return (span.up ? 1 : 13) + std::max(0, hour);
}

}  // namespace vm
