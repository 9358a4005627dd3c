#pragma once
// The altitude of a body's centre over the horizon of a place, seen from the Earth's centre
// without refraction, and the moments it crosses the horizon: the one measure of the
// moonrises of the lunar days and of the sunrises and sunsets of the planetary hours.
#include "core/earthplace.h"
#include "core/points.h"

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace vm {

// An apparent ecliptic place with the true obliquity of its date, in degrees.
struct ApparentPlace {
  double longitude = 0, latitude = 0, obliquity = 0;
};

// The library's apparent place of a body at T.
ApparentPlace ApparentPlaceOf(BodyIndex b, double T);

// Where a body stands over a place at T.
struct SkyPoint {
  double altitudeSine = 0;  // the sine of the altitude of its centre
  double hourAngle = 0;     // west of the meridian, in radians, -pi..pi
  double sinDeclination = 0, cosDeclination = 0;
};

// The body's sky point at a place from its apparent place (with its ecliptic latitude) and
// the place's ARMC (degrees, from the apparent sidereal time).
SkyPoint SkyPointOf(const EarthPlace& place, double armc, const ApparentPlace& p);

// The ARMC of a place through a few days about T: the library's sidereal time at T (as
// ArmcOfCenturies gives it), carried to other moments at the mean sidereal rate. Its error
// grows with the change of the nutation: a few hundredths of an arc second a day.
class SiderealClock {
 public:
  SiderealClock(const EarthPlace& place, double T);
  double armcAt(double T) const;  // degrees

 private:
  double T_ = 0;     // the moment the library was asked at
  double armc_ = 0;  // the ARMC there, degrees
};

// A body's way over a place: its apparent place and the place's ARMC at T.
struct SkyTrack {
  std::function<ApparentPlace(double)> place;
  std::function<double(double)> armc;
};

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
// the sample nearest that turning point, within one sample of it. CrossingsAlong samples so
// within a few degrees of a pole; elsewhere it needs no samples.
std::vector<HorizonCrossing> HorizonCrossings(const std::function<double(double)>& altitude, double k0, double k1,
                                              double sampleT);

// How fast a body goes around the sky, in radians per day.
struct SkyMotion {
  double hourAngleRate = 0;        // its mean hour angle gain
  double declinationRateMost = 0;  // the most its declination changes
};
inline constexpr SkyMotion kSunMotion{2 * 3.141592653589793 * (360.9856 - 0.9856) / 360, 0.0075};
inline constexpr SkyMotion kMoonMotion{2 * 3.141592653589793 * (360.9856 - 13.1764) / 360, 0.1};

// The crossings of the horizon by a body along its track, at T in
// [from, to), in time order, each to a millisecond, as the first moment of the new side
// (above the horizon after a rise, below it after a set). Between one turning point of the
// altitude and the next (near the upper and the lower culmination) the altitude runs one
// way: the culminations are found from the hour angle, a culmination close to the horizon
// is made the exact turning point (a body that clears the horizon, or dips below it, for a
// few minutes), and where the signs at two turning points differ, the one crossing between
// them is found by secant steps. `split`, when within the stretch, is a moment the answer
// keeps on its side: a crossing before it is found before it. Within a few degrees of a pole,
// where the declination's change makes turning points far from the culminations, the
// altitude is sampled every ten minutes instead.
std::vector<HorizonCrossing> CrossingsAlong(const EarthPlace& place, const SkyTrack& track, const SkyMotion& motion, double from, double to,
                                            double split = std::numeric_limits<double>::quiet_NaN());

// The last crossing at or before T and the first after it, each within `reach` of T, found
// as CrossingsAlong finds them, from T outwards.
struct CrossingsAround {
  std::optional<HorizonCrossing> before, after;
};
CrossingsAround CrossingsNear(const EarthPlace& place, const SkyTrack& track, const SkyMotion& motion, double T,
                              double reach);

}  // namespace vm
