#pragma once
// What makes an event line of a rectification unusable: a line that cannot be read, a date
// the calendar does not have, an hour outside 0..24, an event number no list holds, damaged
// solar-return coordinates, an event before the birth (the births of relatives older than
// the native excepted) or after the present day. A run refuses lists with such lines and
// names each of them.
#include "core/civildatetime.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <optional>
#include <string>
#include <vector>

namespace vm {

// Whether an event of the natal- and solar-arc list may lie before the birth: the births of
// the parents, grandparents, brothers and sisters, cousins, uncles and aunts, nephews, the
// spouse, the beloved and the friend, whose solar returns before the birth the entry asks
// for. The birth of one's own child or grandchild may not.
bool NatalSolarEventMayPrecedeBirth(int event);

// The dates an event may have: from the birth to the present day.
struct EventDateLimits {
  CivilDateTime birth;  // the chart's universal birth moment
  CivilDateTime today;  // the present day at the user's place (only its date is read)
};

// The reason (Russian) why a line cannot be used, or nothing.
std::optional<Utf8Text> EquatorialEventLineProblem(const std::string& line, const EventDateLimits& limits);
std::optional<Utf8Text> NatalSolarEventLineProblem(const std::string& line, const EventDateLimits& limits);

// One unusable line of a list.
struct EventLineProblem {
  bool equatorial = true;  // the list of events known to the month, else to the hour
  int shownNumber = 0;     // 1-based among the list's lines that hold anything
  std::string line;        // Windows-1251, as in the file
  Utf8Text shown;          // the line as the list shows it, or whole when it cannot be read
  Utf8Text reason;
};

// Every unusable line of both lists (blank lines are skipped, as the lists skip them).
std::vector<EventLineProblem> CheckRectificationEvents(const Lines& equatorial,
                                                       const Lines& natalSolar,
                                                       const EventDateLimits& limits);

// The message that refuses a run, naming every line.
Utf8Text EventProblemsMessage(const std::vector<EventLineProblem>& problems);

}  // namespace vm
