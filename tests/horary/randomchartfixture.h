#pragma once
// The horary chart of a random moment, for the tests that hold the searches against the
// ephemeris library over many moments.
#include "tests/horary/horaryfixture.h"

#include <swephexp.h>

#include <cstdio>
#include <random>
#include <string>

namespace vm::fixture {

class RandomHoraryChartFixture : public HoraryChartFixture {
 protected:
  // Opens the horary chart of a random moment of 1950..2040 in Moscow; returns its moment as
  // a universal Julian day and names it in `when`.
  double openRandomChart(std::mt19937& rng, std::string& when) {
    std::uniform_int_distribution<int> year(1950, 2040), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59);
    const int y = year(rng), mo = month(rng), d = day(rng), h = hour(rng), mi = minute(rng);
    setChart(d, mo, y, h, mi, 0, {55, 45, 37, 37}, HouseSystem::Placidus);
    computeHorary();
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d UT", d, mo, y, h, mi);
    when = text;
    return swe_julday(y, mo, d, h + mi / 60.0, SE_GREG_CAL);
  }
};

}  // namespace vm::fixture
