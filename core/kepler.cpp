#include "core/kepler.h"

#include "core/timebase.h"

#include <cmath>

namespace vm {

double EccentricAnomaly(double m, double e, double tolerance) {
  const double k = kDegPerRad * e;
  double E = m;
  for (int step = 0; step < kKeplerMaxSteps; ++step) {
    E = m + k * SinDeg(E);
    if (std::fabs(E - m - k * SinDeg(E)) < tolerance) break;
  }
  return E;
}

}  // namespace vm
