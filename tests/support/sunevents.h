#pragma once
// Sunrises and sunsets from the ephemeris library's own rise search, for the tests of the
// planetary hours: the Sun's centre on the horizon without refraction, seen from the
// Earth's centre (the program's definition: the library sees it from the Earth's surface,
// where the Sun stands lower by its parallax of 8.8", so the library's horizon is lowered by
// that much), and the planetary hour a moment falls in between them.
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm::testsupport {

// A sunrise or sunset, universal-time Julian day.
struct SunCrossing {
  double jd = 0;
  bool rising = false;
};

// The library's sunrises and sunsets between two moments, in order.
inline std::vector<SunCrossing> LibrarySunCrossings(double fromJd, double toJd, double latitude, double longitude) {
  double geo[3] = {longitude, latitude, 0};
  char error[AS_MAXCH] = {};
  std::vector<SunCrossing> out;
  for (const int32 kind : {SE_CALC_RISE, SE_CALC_SET}) {
    for (double t = fromJd; t < toJd;) {
      double found = 0;
      const int32 flags = kind | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION;
      constexpr double kParallax = -8.794 / 3600;
      if (swe_rise_trans_true_hor(t, SE_SUN, nullptr, SEFLG_SWIEPH, flags, geo, 0, 0, kParallax, &found, error) < 0) {
        t += 1.0 / 24;  // no crossing before the next culmination
        continue;
      }
      if (found >= toJd) break;
      out.push_back({found, kind == SE_CALC_RISE});
      t = found + 1.0 / 1440;
    }
  }
  std::sort(out.begin(), out.end(), [](const SunCrossing& a, const SunCrossing& b) { return a.jd < b.jd; });
  return out;
}

// The planetary hour of a moment from the library's crossings: 1..12 from the sunrise before
// it to the sunset after it, 13..24 from the sunset before to the sunrise after; 0 where
// either lies more than 26 hours off (polar day or night). `edge` is set when the moment
// lies within a minute (a quarter of the hour, in hours shorter than four minutes) of a
// crossing or of an hour's start, where two reckonings may differ.
inline int LibraryPlanetaryHour(double jd, double latitude, double longitude, bool* edge = nullptr) {
  constexpr double reach = 26.0 / 24;
  const std::vector<SunCrossing> all = LibrarySunCrossings(jd - reach - 0.1, jd + reach + 0.1, latitude, longitude);
  const SunCrossing* before = nullptr;
  const SunCrossing* after = nullptr;
  for (const SunCrossing& c : all) {
    if (c.jd <= jd) before = &c;
    else if (!after) after = &c;
  }
  if (edge) *edge = false;
  if (!before || !after || jd - before->jd > reach || after->jd - jd > reach) return 0;
  const double x = 12 * (jd - before->jd) / (after->jd - before->jd);
  const double hourLength = (after->jd - before->jd) / 12;
  if (edge) *edge = std::fabs(x - std::round(x)) * hourLength < std::min(1.0 / 1440, hourLength / 4);
  return (before->rising ? 1 : 13) + std::min(11, static_cast<int>(std::floor(x)));
}

}  // namespace vm::testsupport
