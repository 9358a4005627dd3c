#pragma once
// The clock of the live chart as the command "Пауза" stops it: the information lines of
// the stopped moment and the universal date and time the live chart takes.
#include <array>
#include <string>

#include "chart/clock.h"

namespace vm {

struct PausedClock {
  std::array<std::string, 5> infoPanelLines;  // Windows-1251
  LocalMoment universal;
};

// The moment `local` of a clock whose zone is `zoneOffsetSeconds` ahead of universal time
// (local minus universal; 99 means not given and counts as 0). Hours and minutes of the
// offset are taken off the local time and carried into range; seconds stay.
PausedClock PausedClockAt(const LocalMoment& local, int zoneOffsetSeconds);

// Russian name of the weekday of a date (Windows-1251).
std::string WeekdayName(int day, int month, int year);

}  // namespace vm
