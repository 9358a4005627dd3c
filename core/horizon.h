#pragma once
// The altitude of a body's centre over the horizon of a place, seen from the Earth's centre
// without refraction, and the moments it crosses the horizon: the one measure of the
// moonrises of the lunar days and of the sunrises and sunsets of the planetary hours.
#include "core/earthplace.h"
#include "core/points.h"

#include <functional>
#include <vector>

namespace vm {

// An apparent ecliptic place with the true obliquity of its date, in degrees.
struct ApparentPlace {
  double longitude = 0, latitude = 0, obliquity = 0;
};

// The library's apparent place of a body at T.
ApparentPlace ApparentPlaceOf(BodyIndex b, double T);

// The sine of the altitude of the place's centre (with its ecliptic latitude) at a place
// and T, from the apparent sidereal time.
double AltitudeSine(const EarthPlace& place, double T, const ApparentPlace& p);

// A moment the altitude changes sign.
struct HorizonCrossing {
  double T = 0;
  bool rising = false;  // comes up over the horizon
};

// The crossings of the horizon by an altitude (its sine, a function of T) between samples
// k0 and k1 (T = k * sampleT), in time order, each to a hundredth of a second: where the
// altitude changes sign between two samples, and where it turns back close to the horizon
// at a sample and crosses it and back in between (a body that clears the horizon, or dips
// below it, for a few minutes only). Samples at whole multiples of sampleT make a crossing
// come out the same wherever a search begins. A crossing at a turning point is counted with
// the sample nearest that turning point, within one sample of it.
std::vector<HorizonCrossing> HorizonCrossings(const std::function<double(double)>& altitude, double k0, double k1,
                                              double sampleT);

}  // namespace vm
