// The marriage election calendar of a whole year with every option ticked, in Moscow time,
// over the shipped orb table, rule text and aspect text, as the month-options dialog writes
// it one day per step; prints the total time and the time per day. With a month and a year
// (bench_election_calendar 6 2026) it also prints that month's calendar as plain text.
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
  const std::filesystem::path data = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data";
  ElectionCalendarSetup s;
  s.kind = CalendarKind::Marriage;
  s.month = 0;
  s.year = 2026;
  s.options = {true, true, true, true, true, true, true, false};
  s.place = CalendarPlace{Ru("Москва"), 55, 45, 37, 37};
  s.region = [](int, int, int, int, int) { return -180; };
  s.regionName = Ru("Москва");
  s.orbs = ParseElectionOrbs(ReadLinesOrDefaults(data / "XI")).value;
  s.rules = ReadLinesOrDefaults(data / "TEXTS" / "Elect.txt");
  s.aspectTexts = ReadLinesOrDefaults(data / "TEXTS" / "Asp-El-M.txt");
  const auto start = std::chrono::steady_clock::now();
  ElectionCalendarRun run(s);
  while (run.step()) {
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("whole year %d days: %.2f s, %.1f ms a day, %zu lines\n", run.daysDone(), seconds,
              1000 * seconds / run.daysDone(), run.document().paragraphs.size());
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
