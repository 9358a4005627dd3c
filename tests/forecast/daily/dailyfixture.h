#pragma once
// A natal chart and a solar return for the daily tests: equal houses from 0 Aries, so
// cusp k opens sign k, and planets placed to give known houses and rulerships.
#include "forecast/daily/dailystate.h"
#include "core/bodytables.h"

#include <cmath>

namespace vm {

inline DailyForecastState DailyFixtureState() {
  DailyForecastState s;
  for (int k = 1; k <= 12; ++k) {
    s.natalCusps[k] = 30.0 * (k - 1);
    s.returnCusps[k] = std::fmod(30.0 * (k - 1) + 17.0, 360.0);
  }
  // Chiron, then the Sun, Moon, nodes, Mercury .. Pluto
  s.natalPlanets = BodyValuesFrom<double>(body::Chiron, {15, 280, 100, 45, 225, 61, 128.5, 3, 250, 310, 181, 330.5, 212});
  s.returnBodies = BodyValuesFrom<double>(body::Sun, {281, 10, 50, 230, 270, 300, 150, 255, 320, 190, 333, 214});
  s.planetScores = BodyValuesFrom<double>(body::Sun, {4.5, 3.2, 1.0, 1.0, 2.7, 4.49, 3.9, 2.2, 4.8, 1.4, 1.9, 2.6});
  s.recordKind = RecordKind::Man;  // М
  return s;
}

}  // namespace vm
