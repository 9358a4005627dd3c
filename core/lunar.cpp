#include "core/lunar.h"

#include "core/bodies.h"
#include "core/houses.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

constexpr double kDaysPerCentury = 36525.0;
constexpr double kMoonGainPerDay = 12.2;       // degrees the Moon gains on the Sun
constexpr double kLunarDaysPerCentury = 35266;  // a lunar day taken as 1.0357 days

}  // namespace

int MoonriseOffset(int latDeg, int latMin, int lonDeg, int lonMin, double T) {
  const ChartObliquity obliquity(T);
  auto obliqueAscension = [&](double t) {
    return PlacidusCuspAscension(obliquity, 1, latDeg, latMin, EphemerisLongitude(body::Moon, t), EphemerisLatitude(body::Moon, t));
  };
  // Degrees of sidereal rotation until the Moon's oblique ascension meets ARMC + 90.
  auto toGo = [&](double ascension, double t) {
    return ascension - ArmcOfCenturies(lonDeg, lonMin, t) + 270.0;
  };

  const double d = Norm360(toGo(obliqueAscension(T), T));
  const double t1 = T + d / 360.0 / kDaysPerCentury;
  const double a1 = obliqueAscension(t1);
  const double e1 = d > 4 ? Norm180(toGo(a1, t1)) : 0.0;
  const double t2 = T + d / 360.0 / kDaysPerCentury + e1 / 360.0 / kDaysPerCentury;
  const double a2 = obliqueAscension(t2);
  const double e2 = d > 4 ? Norm180(toGo(a2, t2)) : 0.0;

  if (a1 < 0 || a2 < 0 || std::fabs(latDeg + latMin / 60.0) > kPolarLatitude) return -1;
  return static_cast<int>(std::trunc((d + e1 + e2) * 4.0));
}

double PreviousNewMoon(double T) {
  auto elongation = [](double t) { return EphemerisLongitude(body::Moon, t) - EphemerisLongitude(body::Sun, t); };
  double t = T - Norm360(elongation(T)) / kMoonGainPerDay / kDaysPerCentury;
  for (int step = 0; step < 4; ++step)
    t -= Norm180(elongation(t)) / kMoonGainPerDay / kDaysPerCentury;
  return t;
}

int LunarDayNumber(int day, int month, int year, int hour, int minute, int latDeg, int latMin,
                   int lonDeg, int lonMin) {
  const double T = JulianCenturiesET(day, month, year, hour, minute, 0);
  const double rise = T + MoonriseOffset(latDeg, latMin, lonDeg, lonMin, T) / 1440.0 / kDaysPerCentury;
  if (rise < T) return 0;
  const double newMoon = PreviousNewMoon(T);
  // The first moonrise after the new moon (not tested for -1).
  const double firstRise =
      newMoon + MoonriseOffset(latDeg, latMin, lonDeg, lonMin, newMoon) / 1440.0 / kDaysPerCentury;
  return static_cast<int>(std::nearbyint((rise - firstRise) * kLunarDaysPerCentury)) + 1;
}

}  // namespace vm
