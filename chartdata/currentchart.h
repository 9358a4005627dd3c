#pragma once
// The current chart: the birth data of the chart the main window shows. Windows of every
// subsystem read and write it through currentChart(); the time is universal time.
#include "core/civildatetime.h"

#include <string>

namespace vm {

struct ChartData {
  std::string name;         // up to 24 characters, Windows-1251
  CivilDateTime moment;     // universal time
  int latDeg = 0, latMin = 0;  // both negative south
  int lonDeg = 0, lonMin = 0;  // both negative west
  char latLetter = '\xF1';     // 'с' or 'ю'
  char lonLetter = '\xE2';     // 'в' or 'з'
  std::string place;           // up to 24 characters
  std::string archiveId = "0000";
  char kindLetter = '\xCC';    // 'М' male, 'Ж' female, 'E' event, 'H', 'D', 'I'
  int offsetSeconds = 99;      // local minus universal time; 99 = not given
  char timeKindLetter = 'L';   // 'L', 'X', 'G', 'S'
  double sunShift = 0;

  double latitude() const { return latDeg + latMin / 60.0; }
  double longitude() const { return lonDeg + lonMin / 60.0; }
};

inline constexpr int kOffsetNotGiven = 99;

// The one current chart of the running program.
ChartData& currentChart();

}  // namespace vm
