#pragma once
// A natal chart and a solar return for the daily tests: equal houses from 0 Aries, so
// cusp k opens sign k, and planets placed to give known houses and rulerships.
#include "forecast/daily/dailystate.h"

#include <cmath>

namespace vm {

inline DailyForecastState DailyFixtureState() {
  DailyForecastState s;
  for (int k = 1; k <= 12; ++k) {
    s.natalCusps[k] = 30.0 * (k - 1);
    s.returnCusps[k] = std::fmod(30.0 * (k - 1) + 17.0, 360.0);
  }
  // Sun, Moon, nodes, Mercury .. Pluto
  const double natal[13] = {0, 280, 100, 45, 225, 61, 128.5, 3, 250, 310, 181, 330.5, 212};
  const double ret[13] = {0, 281, 10, 50, 230, 270, 300, 150, 255, 320, 190, 333, 214};
  const double scores[13] = {0, 4.5, 3.2, 1.0, 1.0, 2.7, 4.49, 3.9, 2.2, 4.8, 1.4, 1.9, 2.6};
  for (int p = 1; p <= 12; ++p) {
    s.natalPlanets[p] = natal[p];
    s.returnBodies[p] = ret[p];
    s.planetScores[p] = scores[p];
  }
  s.natalChiron = 15;
  s.recordKind = RecordKind::Man;  // М
  return s;
}

}  // namespace vm
