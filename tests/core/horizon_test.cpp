#include "core/horizon.h"

#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace vm {
namespace {

constexpr double kDay = 1.0 / 36525.0;  // a day in centuries
constexpr double kSecond = kDay / 86400;

// A body whose right ascension stays 0 and whose declination runs straight at `rate`
// degrees a day (with the obliquity 0 its ecliptic latitude is its declination), over a
// place whose ARMC turns at the sidereal rate from 0 at T 0.
struct StraightBody {
  double declination0 = 0, rate = 0;
  ApparentPlace at(double T) const { return {0, declination0 + rate * T / kDay, 0}; }
};

double armcOf(double T) { return std::fmod(360.9856 * T / kDay, 360.0); }

// The crossings of the body's altitude found by stepping a second at a time and halving the
// second in which the sign changes: the reference the search is held to.
std::vector<HorizonCrossing> scanned(const EarthPlace& place, const StraightBody& body, double from, double to) {
  auto f = [&](double t) { return SkyPointOf(place, armcOf(t), body.at(t)).altitudeSine; };
  std::vector<HorizonCrossing> out;
  double a = f(from);
  for (double t = from; t < to; t += kSecond) {
    const double b = f(t + kSecond);
    if ((a < 0) != (b < 0)) {
      double lo = t, hi = t + kSecond;
      for (int i = 0; i < 30; ++i) ((f((lo + hi) / 2) < 0) == (a < 0) ? lo : hi) = (lo + hi) / 2;
      out.push_back({hi, a < 0});
    }
    a = b;
  }
  return out;
}

// The altitude runs one way between its turning points; a turning point close to the
// horizon is found itself, also where the declination's change moves it minutes away from
// the culmination and lifts it above the horizon while the culmination stays below (a body
// that clears the horizon for a few minutes), or keeps it below while the culmination is
// above. Every crossing a one-second scan finds is found, to a hundredth of a second, and
// no other; at 88 degrees, where turning points wander far from the culminations, the
// altitude is sampled.
TEST(Horizon, EveryCrossingOfAOneSecondScanIsFound) {
  struct Case {
    const char* what;
    double latitude;
    StraightBody body;
    double fromDay, toDay;
    int crossings;  // -1: as many as the scan finds
  };
  // The upper culmination falls on day 0.9973 (kCulmination). At 69 degrees north a body at
  // declination -21 degrees grazes the horizon there; a declination rising 5 degrees a day moves the turning
  // point ten minutes after the culmination and a minute of arc above its altitude.
  constexpr double kCulmination = 360 / 360.9856;
  const Case cases[] = {
      {"Moon-like, turning point above, culmination below", 69, {-21.0 - 40.0 / 3600 - 5 * kCulmination, 5}, 0.75, 1.25, 2},
      {"Moon-like, turning point and culmination below", 69, {-21.0 - 300.0 / 3600 - 0.2 * kCulmination, 0.2}, 0.75, 1.25, 0},
      {"Sun-like, above by 2 arc seconds", 69, {-21.0 + 2.0 / 3600 - 0.001 * kCulmination, 0.001}, 0.75, 1.25, 2},
      {"Sun-like, short by 2 arc seconds", 69, {-21.0 - 2.0 / 3600 - 0.001 * kCulmination, 0.001}, 0.75, 1.25, 0},
      {"Moon-like, rising over the days", 69, {-22, 5}, 0.001, 2, -1},
      {"southern, Moon-like falling", -62, {27.5, -5}, 0.001, 2, -1},
      {"middle latitude, a rise and a set a day", 45, {10, 3}, 0.001, 2, 4},
      {"near the pole, sampled", 88, {-1, 4}, 0.001, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EarthPlace place{static_cast<int>(c.latitude), 0, 30, 0};
    const SkyTrack track{[&](double t) { return c.body.at(t); }, armcOf};
    const double from = c.fromDay * kDay, to = c.toDay * kDay;
    const std::vector<HorizonCrossing> want = scanned(place, c.body, from, to);
    const std::vector<HorizonCrossing> got = CrossingsAlong(place, track, kMoonMotion, from, to);
    if (c.crossings >= 0) {
      EXPECT_EQ(static_cast<int>(want.size()), c.crossings);
    }
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].rising, want[i].rising) << i;
      EXPECT_NEAR(got[i].T, want[i].T, kSecond / 100) << i;
    }
    // The crossings next to a moment are the scan's last one before it and first after it.
    const double T = (from + to) / 2, reach = (to - from) / 2;
    const CrossingsAround near = CrossingsNear(place, track, kMoonMotion, T, reach);
    const HorizonCrossing* before = nullptr;
    const HorizonCrossing* after = nullptr;
    for (const HorizonCrossing& w : want) {
      if (w.T <= T) before = &w;
      if (w.T > T && !after) after = &w;
    }
    ASSERT_EQ(near.before.has_value(), before != nullptr);
    ASSERT_EQ(near.after.has_value(), after != nullptr);
    if (before) {
      EXPECT_NEAR(near.before->T, before->T, kSecond / 100);
    }
    if (after) {
      EXPECT_NEAR(near.after->T, after->T, kSecond / 100);
    }
  }
}

}  // namespace
}  // namespace vm
