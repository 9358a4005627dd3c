#pragma once
// A body that turns between two moments (a planet's station, the true node's wobble) can
// meet a point twice and stand on the same side of it at both moments: the forecasts' exact
// marks look at the turn besides the change of side at the ends.
#include "core/points.h"
#include "core/timebase.h"
#include "core/zeromoment.h"

#include <cmath>
#include <initializer_list>

namespace vm {

// The library's speed in longitude of a chart body at T (Julian centuries of ephemeris time),
// degrees a day; the South Node moves with the North.
double LibraryLongitudeSpeed(BodyIndex point, double T);

// The value of `value` where its rate is 0 between T0 and T1, the rates r0 at T0 and r1 at T1
// having opposite signs (a stretch short enough to hold one turn): the moment is found on
// the rate, to well under a minute, and the value asked there.
double ValueAtTurn(const TimeFunction& value, const TimeFunction& rate, double T0, double r0, double T1, double r1);

// Whether a separation (degrees, -180..180) of one sign at both ends of a stretch and
// `atTurn` where it turns inside it reaches zero twice: the turn lies on the other side,
// within a quarter circle (so a jump across ±180 counts as no pass).
bool PassesTwiceAtTurn(double d0, double d1, double atTurn);

// Where a body turns between successive moments at[0 .. count - 1]: turn[k] is its longitude
// where it stands still between at[k] and at[k + 1], or NaN where its speeds there (`speed`,
// asked once a moment) have one sign.
void FindTurns(BodyIndex point, const double* at, int count, const TimeFunction& speed, double* turn);

// Whether a body meets one of the longitudes `targets` between its places place[first] and
// place[last] (at successive moments, turn[] as FindTurns gives it): `sides` tells a change of
// side from the separations Norm180(place - L) at the two ends of a stretch; besides, a body
// that turns within a stretch beyond a target passes it twice.
template <class Sides>
bool MeetsAlong(const double* place, const double* turn, int first, int last, double L, const Sides& sides,
                std::initializer_list<double> targets) {
  for (int k = first; k < last; ++k) {
    if (sides(Norm180(place[k] - L), Norm180(place[k + 1] - L))) return true;
    if (std::isnan(turn[k])) continue;
    for (double P : targets)
      if (PassesTwiceAtTurn(Norm180(place[k] - P), Norm180(place[k + 1] - P), Norm180(turn[k] - P))) return true;
  }
  return false;
}

}  // namespace vm
