/*
 * Finds where a point stands still between two moments and tells whether that turn carries it over
 * a target. FindTurns asks the speed at each moment and, on a change of sign, has ValueAtTurn
 * solve for zero speed and read the longitude there. PassesTwiceAtTurn judges separations made
 * from such longitudes.
 */
#include "forecast/longterm/turningseparation.h"

#include "core/bodies.h"
#include "core/ephemeris.h"
#include "core/timebase.h"
#include "core/zeromoment.h"

#include <cmath>

namespace vm {

double LibraryLongitudeSpeed(BodyIndex point, double T) {
  const int id = EphemerisIdOfBody(point);
  if (id < 0) return 0;
  const auto motion = eph::LibraryMotion(JulianDayET(T), id);
  return motion ? motion->longitude : 0;
}

double ValueAtTurn(const TimeFunction& value, const TimeFunction& rate, double T0, double r0, double T1, double r1) {
  // A value at an extreme hardly feels an error of the moment: ten seconds are plenty.
  return value(MomentOfZero(rate, T0, r0, T1, r1, 10 * kSecondInCenturies));
}

bool PassesTwiceAtTurn(double d0, double d1, double atTurn) {
  // With 2 and 1 at the ends and -0.5 at the turn, 2 * -0.5 is negative, so two passes. An end
  // exactly at 0 gives product 0 and is no double pass.
  if (!(d0 * d1 > 0) || std::fabs(d0) >= 90 || std::fabs(d1) >= 90 || std::fabs(atTurn) >= 90) return false;
  return d0 * atTurn < 0;
}

void FindTurns(BodyIndex point, const double* at, int count, const TimeFunction& speed, double* turn) {
  if (count < 2) return;
  double v0 = speed(at[0]);
  // Fills count - 1 entries, one for each stretch; the last moment starts none.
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
