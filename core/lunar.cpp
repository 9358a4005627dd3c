#include "core/lunar.h"

#include "core/bodies.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm {
namespace {

constexpr double kDaysPerCentury = 36525.0;
constexpr double kMinuteT = 1.0 / 1440.0 / kDaysPerCentury;
constexpr double kMoonGainPerDay = 12.2;        // degrees the Moon gains on the Sun
constexpr double kLunarDaysPerCentury = 35266;  // a lunar day taken as 1.0357 days

// Beyond the polar circles the Moon may stay above or below the horizon for days, and the
// oblique ascension of the house routines is taken at the equator there: the moonrises are
// found from the Moon's altitude instead, sampled every hour (every ten minutes near the
// horizon, where the Moon may just graze it) and refined to a second.
constexpr int kPolarSearchMinutes = 1500;  // about a lunar day ahead
constexpr double kGrazingSine = 0.05;      // about 3 degrees: the Moon's altitude changes
                                           // by less than twice that in an hour up there

bool beyondPolarCircle(const EarthPlace& place) { return std::fabs(place.latitude()) > kPolarLatitude; }

// The sine of the altitude of the Moon's centre (with its ecliptic latitude, no refraction
// or parallax) at a place and T.
double moonAltitudeSine(const EarthPlace& place, double t) {
  constexpr double rad = M_PI / 180;
  const double eps = ChartObliquity(t).degrees() * rad;
  const double lambda = EphemerisLongitude(body::Moon, t) * rad;
  const double beta = EphemerisLatitude(body::Moon, t) * rad;
  const double sinDelta = std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda);
  const double ra = std::atan2(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps), std::cos(lambda));
  const double hourAngle = ArmcOfCenturies(place, t) * rad - ra;
  const double phi = place.latitude() * rad;
  const double cosDelta = std::sqrt(std::max(0.0, 1 - sinDelta * sinDelta));
  return std::sin(phi) * sinDelta + std::cos(phi) * cosDelta * std::cos(hourAngle);
}

// The moonrises in (from, to], in order, beyond the polar circles.
std::vector<double> polarMoonrises(const EarthPlace& place, double from, double to) {
  std::vector<double> rises;
  auto altitude = [&](double t) { return moonAltitudeSine(place, t); };
  auto risesIn = [&](double t, double a, double u, double b) {
    if (!(a < 0 && b >= 0)) return;
    double lo = t, hi = u;
    while (hi - lo > kMinuteT / 60) {
      const double mid = (lo + hi) / 2;
      (altitude(mid) < 0 ? lo : hi) = mid;
    }
    if (hi > from && hi <= to) rises.push_back(hi);
  };
  const double hour = 60 * kMinuteT, tenMinutes = 10 * kMinuteT;
  double t = from, a = altitude(t);
  while (t < to) {
    const double u = t + hour, b = altitude(u);
    if (a < 0 && b < 0 && std::max(a, b) > -kGrazingSine) {
      double v = t, c = a;
      for (int k = 1; k <= 6; ++k) {
        const double w = t + k * tenMinutes, d = k == 6 ? b : altitude(w);
        risesIn(v, c, w, d);
        v = w;
        c = d;
      }
    } else {
      risesIn(t, a, u, b);
    }
    t = u;
    a = b;
  }
  return rises;
}

int polarMoonriseOffset(const EarthPlace& place, double T) {
  const std::vector<double> rises = polarMoonrises(place, T, T + kPolarSearchMinutes * kMinuteT);
  if (rises.empty()) return -1;
  return static_cast<int>(std::trunc((rises.front() - T) / kMinuteT));
}

// The moonrises since a new moon up to T, beyond the polar circles. The month's days ask
// for the same new moon again and again (found again each time to a few seconds), a little
// later each time: the rises found are kept for the place and the new moon and the search
// goes on from where it stopped.
int polarMoonrisesSince(const EarthPlace& place, double newMoon, double T) {
  struct Found {
    EarthPlace place;
    double newMoon = 0, searchedTo = 0;
    std::vector<double> rises;
  };
  thread_local Found found;
  if (found.place != place ||
      std::fabs(found.newMoon - newMoon) > 60 * kMinuteT || found.searchedTo == 0) {
    found = Found{place, newMoon, newMoon, {}};
  }
  if (T > found.searchedTo) {
    const std::vector<double> more = polarMoonrises(place, found.searchedTo, T);
    found.rises.insert(found.rises.end(), more.begin(), more.end());
    found.searchedTo = T;
  }
  return static_cast<int>(std::upper_bound(found.rises.begin(), found.rises.end(), T) - found.rises.begin());
}

}  // namespace

int MoonriseOffset(const EarthPlace& place, double T) {
  if (beyondPolarCircle(place)) return polarMoonriseOffset(place, T);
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
  const double newMoon = PreviousNewMoon(T);
  // Beyond the polar circles the moonrises do not come a lunar day apart: they are counted.
  if (beyondPolarCircle(place)) return 1 + polarMoonrisesSince(place, newMoon, T);
  // The first moonrise after the new moon (not tested for -1).
  const double firstRise =
      newMoon + MoonriseOffset(place, newMoon) / 1440.0 / kDaysPerCentury;
  return static_cast<int>(std::nearbyint((rise - firstRise) * kLunarDaysPerCentury)) + 1;
}

}  // namespace vm
