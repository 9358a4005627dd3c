#include "core/sunreturn.h"

#include "core/ephemeris.h"
#include "core/timebase.h"

namespace vm {
namespace {

constexpr double kDaysPerCentury = 36525.0;
constexpr double kHalfYear = 182.62;  // days

double crossingAfter(double longitude, double julianDayEt) {
  return eph::SunCrossingAfter(Norm360(longitude), julianDayEt);
}

double centuriesOf(double julianDayEt) { return (julianDayEt - kJdEpoch) / kDaysPerCentury; }

// The last crossing at or before a day, with `after` the library's search for the next one. Successive crossings lie between `shortest` and `shortest` + 1 days apart: the
// first crossing after day - shortest is the last one at or before the day unless it comes
// after the day; then the one before it is the first after day - shortest - 1.
template <class After>
double lastCrossing(After after, double day, double shortest) {
  const double c = after(day - shortest);
  return c <= day ? c : after(day - shortest - 1);
}

// The Sun returns to a longitude every 365.24 days within an hour; the Moon every 27.32
// days within a few hours.
constexpr double kShortestYear = 365.0;
constexpr double kShortestMonth = 27.0;

}  // namespace

double SunReturnNear(double longitude, double nearT) {
  return centuriesOf(crossingAfter(longitude, JulianDayET(nearT) - kHalfYear));
}

double SunReturnAtOrBefore(double longitude, double T) {
  const double target = Norm360(longitude);
  return centuriesOf(lastCrossing([target](double jd) { return eph::SunCrossingAfter(target, jd); },
                                  JulianDayET(T), kShortestYear));
}

double MoonReturnAtOrBefore(double longitude, double T) {
  const double target = Norm360(longitude);
  return centuriesOf(lastCrossing([target](double jd) { return eph::MoonCrossingAfter(target, jd); },
                                  JulianDayET(T), kShortestMonth));
}

}  // namespace vm
