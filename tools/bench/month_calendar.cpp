// The calendar of aspects and ingresses of a whole year with every option ticked, in Moscow
// time, as the month-options dialog writes it one day per step; prints the total time and
// the time per day.
#include "core/cp1251.h"
#include "forecast/month/aspectcalendar.h"

#include <chrono>
#include <cstdio>

using namespace vm;

int main() {
  const RegionCorrection moscow = [](int, int, int, int, int) { return -180; };
  const auto start = std::chrono::steady_clock::now();
  AspectCalendarRun run(0, 2026, {}, {ru("Москва"), 55, 45, 37, 37}, moscow, ru("Москва"));
  while (run.step()) {
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("whole year %d days: %.2f s, %.1f ms a day, %zu lines\n", run.daysDone(), seconds,
              1000 * seconds / run.daysDone(), run.document().paragraphs.size());
  return 0;
}
