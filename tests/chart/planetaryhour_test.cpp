// The planetary hour of a chart: the day (or the night) from sunrise to sunset divided
// into twelve hours, the same whether the chart has houses or is a cosmogram.
#include "chart/chartresults.h"
#include "chart/planetaryhour.h"
#include "computefixture.h"

#include <swephexp.h>

#include <cmath>

namespace vm {
namespace {

using fixture::ComputeFixture;

class PlanetaryHourOfChart : public ComputeFixture {};

// The Sun's centre crossing the horizon, without refraction, as the library finds it:
// the last rise or set at or before the moment and the first after it (universal time).
struct Crossings {
  double lastRise = 0, lastSet = 0, nextRise = 0, nextSet = 0;
};
Crossings crossingsAround(double jd, double lon, double lat) {
  double geopos[3] = {lon, lat, 0};
  char error[256] = {0};
  Crossings c;
  for (int kind : {SE_CALC_RISE, SE_CALC_SET}) {
    double last = 0, next = 0, t = jd - 2;
    while (true) {
      double found = 0;
      if (swe_rise_trans(t, SE_SUN, nullptr, SEFLG_SWIEPH, kind | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION,
                         geopos, 0, 0, &found, error) < 0)
        break;
      if (found > jd) {
        next = found;
        break;
      }
      last = found;
      t = found + 0.01;
    }
    (kind == SE_CALC_RISE ? c.lastRise : c.lastSet) = last;
    (kind == SE_CALC_RISE ? c.nextRise : c.nextSet) = next;
  }
  return c;
}

// The hour 1..24 (13..24 by night) with its fraction, from the library's crossings.
double libraryHour(double jd, double lon, double lat) {
  const Crossings c = crossingsAround(jd, lon, lat);
  if (c.lastRise > c.lastSet) return 1 + 12 * (jd - c.lastRise) / (c.nextSet - c.lastRise);
  return 13 + 12 * (jd - c.lastSet) / (c.nextRise - c.lastSet);
}

TEST_F(PlanetaryHourOfChart, CosmogramAndHouseChartGiveTheHourOfTheLibrarysSunriseAndSunset) {
  struct Case {
    int day, month, year, hour, minute;
    int latDeg, latMin, lonDeg, lonMin;
  } cases[] = {
      {15, 6, 1990, 9, 55, 55, 45, 37, 37},     // Moscow, a summer morning
      {15, 12, 2026, 3, 17, 55, 45, 37, 37},    // Moscow, a winter night before sunrise
      {1, 3, 2024, 14, 40, 55, 2, 82, 56},      // Novosibirsk, evening after sunset
      {20, 9, 2010, 12, 5, -33, -52, 151, 12},  // Sydney, night
  };
  for (const Case& k : cases) {
    const double jd = swe_julday(k.year, k.month, k.day, k.hour + k.minute / 60.0, SE_GREG_CAL);
    const double lat = k.latDeg + k.latMin / 60.0, lon = k.lonDeg + k.lonMin / 60.0;
    const double expected = libraryHour(jd, lon, lat);
    const int whole = static_cast<int>(std::floor(expected));
    // The cases stand well inside their hour, away from the rounding of either method.
    ASSERT_GT(expected - whole, 0.05) << k.day << "." << k.month;
    ASSERT_LT(expected - whole, 0.95) << k.day << "." << k.month;
    for (HouseSystem houses : {HouseSystem::Placidus, HouseSystem::NoHouses}) {
      setChart(k.day, k.month, k.year, k.hour, k.minute, 0, {k.latDeg, k.latMin, k.lonDeg, k.lonMin}, houses);
      compute("XR");
      EXPECT_EQ(results().planetaryHourNumber, whole)
          << k.day << "." << k.month << "." << k.year << (HasHouses(houses) ? " with houses" : " cosmogram");
    }
  }
}

}  // namespace
}  // namespace vm
