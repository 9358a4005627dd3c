#pragma once
// Geocentric longitude and ecliptic latitude of any chart body at any T, with the node,
// Black Moon and Selena kinds of the settings handed in. The Part of Fortune needs a place
// and a house system besides: PartOfFortune or BodyPositionAt gives it.
#include "chart/chartsettings.h"
#include "core/points.h"

namespace vm {

// 0 for the Part of Fortune and numbers outside the bodies.
double BodyLongitudeAt(const KindSettings& kind, BodyIndex b, double T);
// 0 for the Sun, the nodes and the Part of Fortune.
double BodyLatitudeAt(const KindSettings& kind, BodyIndex b, double T);
// Speed in longitude, degrees a day, geocentric: the library's for every body it computes (the
// node and the Black Moon of the kinds in use; Selena opposite the Black Moon moves with it),
// the rate of Selena's own formula and the change of Proserpina's table over a day; 0 for the
// Part of Fortune and for a body the library cannot compute.
double BodySpeedAt(const KindSettings& kind, BodyIndex b, double T);

}  // namespace vm
