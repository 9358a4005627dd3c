#pragma once
// Geocentric longitude and ecliptic latitude of any chart body at any T, with the node,
// Black Moon and Selena kinds of the settings handed in. The Part of Fortune needs a place
// and a house system besides: PartOfFortune or BodyPositionAt gives it.
#include "chart/chartsettings.h"
#include "core/ephemeris.h"
#include "core/points.h"

namespace vm {

// 0 for the Part of Fortune and numbers outside the bodies.
double BodyLongitudeAt(const KindSettings& kind, BodyIndex b, double T);
// 0 for the Sun, the nodes and the Part of Fortune.
double BodyLatitudeAt(const KindSettings& kind, BodyIndex b, double T);
// Speed in longitude, degrees a day, geocentric: the library's for every body it computes (the
// node and the Black Moon of the kinds in use; Selena opposite the Black Moon moves with it),
// the rate of Selena's own formula and of Proserpina's table; 0 for the
// Part of Fortune and for a body the library cannot compute.
double BodySpeedAt(const KindSettings& kind, BodyIndex b, double T);
// The speeds in longitude and latitude, degrees a day, from the same sources (one library call
// answers both); the latitude's is 0 where BodyLatitudeAt is always 0.
eph::Motion BodyMotionAt(const KindSettings& kind, BodyIndex b, double T);
// A body's longitude and latitude a short step (in centuries, a second or so) after T: moved on
// by its speeds at T, as the library gives them with its place, so that no second position is
// asked for.
struct EclipticPlace {
  double longitude = 0;
  double latitude = 0;
};
EclipticPlace BodyPlaceAfterStep(const KindSettings& kind, BodyIndex b, double T, double step);

}  // namespace vm
