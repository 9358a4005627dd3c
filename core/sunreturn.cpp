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

}  // namespace

double SunReturnNear(double longitude, double nearT) {
  return centuriesOf(crossingAfter(longitude, JulianDayET(nearT) - kHalfYear));
}

}  // namespace vm
