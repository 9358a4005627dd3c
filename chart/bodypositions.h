#pragma once
// Geocentric longitude and ecliptic latitude of any chart body at any T, with the node,
// Black Moon and Selena kinds of the loaded settings; the Part of Fortune by the current
// chart's place and house system.
#include "core/points.h"

namespace vm {

double BodyLongitudeAt(BodyIndex b, double T);
// 0 for the Sun, the nodes and the Part of Fortune.
double BodyLatitudeAt(BodyIndex b, double T);

}  // namespace vm
