// The calendar of aspects and ingresses of a whole year with every option ticked, in Moscow
// time, as the month-options dialog writes it one day per step; prints the best of three
// runs and the time per day. The place of the lunar days is Москва, or Мурманск with
// --polar (beyond the polar circle, where the moonrises are found from the Moon's altitude).
// With a month and a year (bench_month_calendar [--polar] 1 2027) it also prints that
// month's calendar as plain text.
#include "core/cp1251.h"
#include "forecast/month/aspectcalendar.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace vm;

int main(int argc, char** argv) {
  const bool polar = argc >= 2 && std::strcmp(argv[1], "--polar") == 0;
  if (polar) {
    --argc;
    ++argv;
  }
  const RegionCorrection moscow = [](int, int, int, int, int) { return -180; };
  const CalendarPlace place = polar ? CalendarPlace{ru("Мурманск"), 68, 58, 33, 5}
                                    : CalendarPlace{ru("Москва"), 55, 45, 37, 37};
  double best = 1e9;
  int days = 0;
  std::size_t lines = 0;
  for (int round = 0; round < 3; ++round) {
    const auto start = std::chrono::steady_clock::now();
    AspectCalendarRun run(0, 2026, {}, place, moscow, ru("Москва"));
    while (run.step()) {
    }
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    days = run.daysDone();
    lines = run.document().paragraphs.size();
  }
  std::printf("%s, whole year %d days: best of 3 %.2f s, %.1f ms a day, %zu lines\n",
              cp1251ToUtf8(place.name).c_str(), days, best, 1000 * best / days, lines);
  if (argc >= 3) {
    AspectCalendarRun month(std::atoi(argv[1]), std::atoi(argv[2]), {}, place, moscow, ru("Москва"));
    while (month.step()) {
    }
    for (const RtfParagraph& p : month.document().paragraphs)
      std::printf("%s\n", cp1251ToUtf8(p.text()).c_str());
  }
  return 0;
}
