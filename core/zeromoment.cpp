#include "core/zeromoment.h"

#include <cmath>

namespace vm {

double MomentOfZero(const TimeFunction& f, double T0, double f0, double T1, double f1, double tolerance) {
  // A quantity near its zero is almost a straight line; halving the value kept at the end
  // that stays (the Illinois form) brings that end in too.
  double t = T0;
  for (int step = 0; step < 30 && std::fabs(T1 - T0) > tolerance; ++step) {
    t = T0 + (T1 - T0) * f0 / (f0 - f1);
    const double v = f(t);
    if (v == 0) break;
    if ((v < 0) == (f0 < 0)) {
      T0 = t;
      f0 = v;
      f1 /= 2;
    } else {
      T1 = t;
      f1 = v;
      f0 /= 2;
    }
  }
  return t;
}

}  // namespace vm
