#include "chart/criticaldegree.h"

#include <cmath>

namespace vm {

char CriticalDegreeMark(double x) {
  int quality = static_cast<int>(std::trunc((x - 90 * std::trunc(x / 90)) / 30));
  double d = x - 30 * std::trunc(x / 30);
  auto within = [d](double from, double to) { return from < d && d < to; };
  bool critical = false;
  switch (quality) {
    case 0: critical = (d >= 0 && d < 0.5) || within(12.35, 13.35) || within(25.2, 26.2); break;
    case 1: critical = within(8.0666, 9.0666) || within(20.91666, 21.91666); break;
    case 2: critical = within(3.78333, 4.78333) || within(16.6333, 17.6333) || within(29.5, 30); break;
    default: break;
  }
  return critical ? '!' : ' ';
}

}  // namespace vm
