#pragma once
// The files of the program folder that the calendars read before their first day: the
// user's place for the lunar days (`Actual`), the election orb table (`XI`), the election
// rule text and the theme's aspect text. Each reader tells a missing file from one that
// cannot be read and names a short one, in a message the dialog shows as it stands.
#include <array>
#include <string>

#include "chartdata/atlas.h"
#include "core/textfile.h"
#include "forecast/month/aspectcalendar.h"
#include "forecast/month/monthoptions.h"

namespace vm {

class ChartSettingsValues;

// The election orb table: 19 point classes by 20 aspect columns, arc minutes.
struct ElectionOrbTable {
  std::array<int, 380> minutes{};
  // Orb of point class r (1..19) in column c (1..20); 0 outside the table.
  int orb(int pointClass, int column) const;
};

// What a reader gives: the value, or the Russian message (Windows-1251) of why not.
template <typename T>
struct CalendarFileRead {
  T value{};
  std::string problem;  // empty when the file was read
  explicit operator bool() const { return problem.empty(); }
};

// The place from lines 1 to 5 of `Actual`: name, latitude degrees and minutes, longitude
// degrees and minutes.
CalendarFileRead<CalendarPlace> ParseCalendarPlace(const Lines& actual);
// The same from Actual as its owner holds it (the shell's settings values); a file that was
// not read says whether it is missing or cannot be read.
CalendarFileRead<CalendarPlace> ReadCalendarPlace(const ActualFile& actual);

// The first 380 whole numbers of `XI`, one a line.
CalendarFileRead<ElectionOrbTable> ParseElectionOrbs(const Lines& xi);
// XI as the settings values hold it (read and mended only when they do not hold it).
CalendarFileRead<ElectionOrbTable> ReadElectionOrbs(ChartSettingsValues& settings);

// `TEXTS\Elect.txt` and the aspect text of an election theme (`TEXTS\Asp-El-M.txt`,
// `Asp-El-B.txt`, `Asp-El-R.txt`).
CalendarFileRead<Lines> ReadElectRules();
CalendarFileRead<Lines> ReadElectAspectTexts(CalendarKind kind);
// The program-folder path of a theme's aspect text ("TEXTS\Asp-El-M.txt").
std::string ElectAspectTextPath(CalendarKind kind);

}  // namespace vm
