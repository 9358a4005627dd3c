// The calendar of aspects and ingresses of a whole year with every option ticked, in Moscow
// time, as the month-options dialog writes it one day per step; prints the total time and
// the time per day. With a month and a year (bench_month_calendar 1 2027) it also prints
// that month's calendar as plain text.
#include "core/cp1251.h"
#include "forecast/month/aspectcalendar.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace vm;

int main(int argc, char** argv) {
  const RegionCorrection moscow = [](int, int, int, int, int) { return -180; };
  const CalendarPlace place{ru("Москва"), 55, 45, 37, 37};
  const auto start = std::chrono::steady_clock::now();
  AspectCalendarRun run(0, 2026, {}, place, moscow, ru("Москва"));
  while (run.step()) {
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("whole year %d days: %.2f s, %.1f ms a day, %zu lines\n", run.daysDone(), seconds,
              1000 * seconds / run.daysDone(), run.document().paragraphs.size());
  if (argc >= 3) {
    AspectCalendarRun month(std::atoi(argv[1]), std::atoi(argv[2]), {}, place, moscow, ru("Москва"));
    while (month.step()) {
    }
    for (const RtfParagraph& p : month.document().paragraphs)
      std::printf("%s\n", cp1251ToUtf8(p.text()).c_str());
  }
  return 0;
}
