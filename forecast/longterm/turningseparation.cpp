#include "forecast/longterm/turningseparation.h"

#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {

double LibraryLongitudeSpeed(BodyIndex point, double T) {
  const int id = EphemerisIdOfBody(point);
  if (id < 0) return 0;
  const auto motion = eph::LibraryMotion(JulianDayET(T), id);
  return motion ? motion->longitude : 0;
}

double ValueAtTurn(const TimeFunction& value, const TimeFunction& rate, double T0, double r0, double T1, double r1) {
  // Regula falsi on the rate (the Illinois form): the rate near a turn is almost a straight
  // line, and a value at an extreme hardly feels an error of the moment.
  constexpr double kSecond = 1.0 / 36525.0 / 86400.0;
  double t = T0;
  for (int step = 0; step < 30 && T1 - T0 > 10 * kSecond; ++step) {
    t = T0 + (T1 - T0) * r0 / (r0 - r1);
    const double r = rate(t);
    if (r == 0) break;
    if ((r < 0) == (r0 < 0)) {
      T0 = t;
      r0 = r;
      r1 /= 2;
    } else {
      T1 = t;
      r1 = r;
      r0 /= 2;
    }
  }
  return value(t);
}

bool PassesTwiceAtTurn(double d0, double d1, double atTurn) {
  if (!(d0 * d1 > 0) || std::fabs(d0) >= 90 || std::fabs(d1) >= 90 || std::fabs(atTurn) >= 90) return false;
  return d0 * atTurn < 0;
}

void FindTurns(BodyIndex point, const double* at, int count, const TimeFunction& speed, double* turn) {
  if (count < 2) return;
  double v0 = speed(at[0]);
  for (int k = 0; k + 1 < count; ++k) {
    const double v1 = speed(at[k + 1]);
    turn[k] = std::nan("");
    if (v0 * v1 < 0)
      turn[k] = ValueAtTurn([point](double T) { return EphemerisLongitude(point, T); },
                            [point](double T) { return LibraryLongitudeSpeed(point, T); }, at[k], v0, at[k + 1], v1);
    v0 = v1;
  }
}

}  // namespace vm
