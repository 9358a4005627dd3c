#include "core/universalmoment.h"

#include "core/ephemeris.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {
namespace {

constexpr double kUnixEpochJd = 2440587.5;

long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The moment rounded to a whole number of `unit` seconds.
CivilDateTime roundedMoment(double T, long long unit) {
  const double jdEt = JulianDayET(T);
  double jdUt = jdEt - eph::DeltaTAt(jdEt);
  jdUt = jdEt - eph::DeltaTAt(jdUt);
  jdUt = jdEt - eph::DeltaTAt(jdUt);
  const long long seconds = std::llround((jdUt - kUnixEpochJd) * 86400.0 / static_cast<double>(unit)) * unit;
  const long long days = floorDiv(seconds, 86400);
  long long s = seconds - days * 86400;
  // Days since 1970-01-01 to the civil date (proleptic Gregorian, eras of 400 years).
  const long long z = days + 719468;
  const long long era = floorDiv(z, 146097);
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  CivilDateTime m;
  m.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  m.year = static_cast<int>(yoe + era * 400 + (m.month <= 2 ? 1 : 0));
  m.hour = static_cast<int>(s / 3600);
  s -= m.hour * 3600LL;
  m.minute = static_cast<int>(s / 60);
  m.second = static_cast<int>(s - m.minute * 60LL);
  return m;
}

}  // namespace

CivilDateTime UniversalMomentOf(double T) { return roundedMoment(T, 1); }
CivilDateTime UniversalMinuteOf(double T) { return roundedMoment(T, 60); }

}  // namespace vm
