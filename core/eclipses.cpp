#include "core/eclipses.h"

#include "core/ephemeris.h"
#include "core/timebase.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace vm {
namespace {

constexpr double kSpanDays = 128;  // eclipses are searched and kept in spans of this length
constexpr double kNear = 1.0;      // days

struct Eclipse {
  double julianDayUt = 0;
  EclipseKind kind = NoEclipse;
};

// The eclipses whose greatest phase lies in span n ([n, n + 1) spans from JD 0), found
// once per span: the library's search takes a good part of a millisecond.
const std::vector<Eclipse>& eclipsesOfSpan(long long n) {
  thread_local std::unordered_map<long long, std::vector<Eclipse>> spans;
  const auto known = spans.find(n);
  if (known != spans.end()) return known->second;
  std::vector<Eclipse>& found = spans[n];
  const double from = static_cast<double>(n) * kSpanDays, to = from + kSpanDays;
  const auto collect = [&](auto next, EclipseKind kind) {
    for (double jd = from;;) {
      const auto at = next(jd);
      if (!at || *at >= to || *at <= jd) return;
      found.push_back({*at, kind});
      jd = *at + 1;
    }
  };
  collect(eph::NextSolarEclipse, SolarEclipse);
  collect(eph::NextLunarEclipse, LunarEclipse);
  return found;
}

}  // namespace

EclipseKind EclipseNear(double T) {
  const double jdEt = JulianDayET(T);
  const double jdUt = jdEt - eph::DeltaTAt(jdEt);
  const long long first = static_cast<long long>(std::floor((jdUt - kNear) / kSpanDays));
  const long long last = static_cast<long long>(std::floor((jdUt + kNear) / kSpanDays));
  for (long long n = first; n <= last; ++n)
    for (const Eclipse& e : eclipsesOfSpan(n))
      if (std::fabs(e.julianDayUt - jdUt) < kNear) return e.kind;
  return NoEclipse;
}

}  // namespace vm
