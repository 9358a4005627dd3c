// The calendar of aspects and ingresses of a whole year with every option ticked, in Moscow
// time, as the month-options dialog writes it one day per step; prints the best of three
// runs and the time per day, and each run's wall-clock and processor time. Each run is a
// fresh child process, so that no run finds what an earlier one kept (the moonrises of a
// place are kept for the next request there). The place of the lunar days is Москва, or
// Мурманск with --polar (beyond the polar circle, where the moonrises are found from the
// Moon's altitude). With --short, one run of January alone. With a month and a year
// (bench_month_calendar [--polar] 1 2027) it also prints that month's calendar as plain text.
#include "benchrun.h"
#include "core/cp1251.h"
#include "forecast/month/aspectcalendar.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace vm;

namespace {

struct Run {
  double seconds = -1;    // wall clock
  double cpuSeconds = 0;  // the processor time of the run, which a busy machine inflates less
  int days = 0;
  std::size_t lines = 0;
};

// One whole year (or the month given) in a child process: its time, days and lines, or
// seconds < 0 on failure.
Run runInChild(int month, const CalendarPlace& place, const RegionCorrection& region) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    AspectCalendarRun run(month, 2026, {}, place, region, Ru("Москва"));
    while (run.step()) {
    }
    const Run done{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                   static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC, run.daysDone(),
                   run.document().paragraphs.size()};
    const bool written = write(pipeEnds[1], &done, sizeof done) == static_cast<ssize_t>(sizeof done);
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  Run got;
  if (child < 0 || read(pipeEnds[0], &got, sizeof got) != static_cast<ssize_t>(sizeof got)) got = {};
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return got;
}

}  // namespace

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  const bool polar = argc >= 2 && std::strcmp(argv[1], "--polar") == 0;
  if (polar) {
    --argc;
    ++argv;
  }
  const RegionCorrection moscow = [](int, int, int, int, int) { return -180; };
  const CalendarPlace place = polar ? CalendarPlace{Ru("Мурманск"), 68, 58, 33, 5}
                                    : CalendarPlace{Ru("Москва"), 55, 45, 37, 37};
  Run best;
  std::string all;
  const int rounds = bench::CountFor(shortRun, 3, 1);
  for (int round = 0; round < rounds; ++round) {
    const Run run = runInChild(shortRun ? 1 : 0, place, moscow);
    if (run.seconds < 0) bench::Fail("run " + std::to_string(round + 1) + ": the child process brought no calendar back");
    bench::Require(run.days > 0 && run.lines > 0, "run " + std::to_string(round + 1) + ": the calendar holds no day");
    if (best.seconds < 0 || run.seconds < best.seconds) best = run;
    char text[48];
    std::snprintf(text, sizeof text, "%s%.2f s (processor %.2f s)", round == 0 ? "" : ", ", run.seconds,
                  run.cpuSeconds);
    all += text;
  }
  std::printf("%s, %s %d days: best of %d %.2f s, %.1f ms a day, %zu lines; runs %s\n",
              Cp1251ToUtf8(place.name).c_str(), shortRun ? "January" : "whole year", best.days, rounds, best.seconds,
              1000 * best.seconds / best.days, best.lines, all.c_str());
  if (argc >= 3) {
    AspectCalendarRun month(std::atoi(argv[1]), std::atoi(argv[2]), {}, place, moscow, Ru("Москва"));
    while (month.step()) {
    }
    for (const RtfParagraph& p : month.document().paragraphs)
      std::printf("%s\n", Cp1251ToUtf8(p.text()).c_str());
  }
  return 0;
}
