// The marriage election calendar of a whole year with every option ticked, in Moscow time,
// over the shipped orb table, rule text and aspect text, as the month-options dialog writes
// it one day per step; prints the total time and the time per day. With --short, January
// alone. With a month and a year (bench_election_calendar 6 2026) it also prints that
// month's calendar as plain text.
#include "benchrun.h"
#include "core/cp1251.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "forecast/month/electioncalendar.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace vm;

int main(int argc, char** argv) {
  const bool shortRun = bench::TakeShortFlag(argc, argv);
  const std::filesystem::path data = bench::ShippedDataFolder();
  ElectionCalendarSetup s;
  s.kind = CalendarKind::Marriage;
  s.month = shortRun ? 1 : 0;
  s.year = 2026;
  s.options = {true, true, true, true, true, true, true, false};
  s.place = CalendarPlace{Ru("Москва"), 55, 45, 37, 37};
  s.region = [](int, int, int, int, int) { return -180; };
  s.regionName = Ru("Москва");
  const auto orbs = ParseElectionOrbs(ReadLinesOrDefaults(data / "XI"));
  bench::Require(static_cast<bool>(orbs), "the orbs XI: " + Cp1251ToUtf8(orbs.problem));
  s.orbs = orbs.value;
  s.rules = ReadLinesOrDefaults(data / "TEXTS" / "Elect.txt");
  s.aspectTexts = ReadLinesOrDefaults(data / "TEXTS" / "Asp-El-M.txt");
  bench::Require(!s.rules.empty() && !s.aspectTexts.empty(), "no Elect.txt or Asp-El-M.txt in " + (data / "TEXTS").string());
  const auto start = std::chrono::steady_clock::now();
  ElectionCalendarRun run(s);
  while (run.step()) {
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  bench::Require(run.daysDone() > 0 && !run.document().paragraphs.empty(), "the calendar holds no day");
  std::printf("%s %d days: %.2f s, %.1f ms a day, %zu lines\n", shortRun ? "January" : "whole year", run.daysDone(),
              seconds, 1000 * seconds / run.daysDone(), run.document().paragraphs.size());
  if (argc >= 3) {
    s.month = std::atoi(argv[1]);
    s.year = std::atoi(argv[2]);
    ElectionCalendarRun month(s);
    while (month.step()) {
    }
    for (const RtfParagraph& p : month.document().paragraphs) std::printf("%s\n", Cp1251ToUtf8(p.text()).c_str());
  }
  return 0;
}
