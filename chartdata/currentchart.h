#pragma once
// The current chart: the birth data of the chart the main window shows. The shell owns it
// and hands it to the windows that read or write it; the time is universal time.
#include "core/civildatetime.h"
#include "core/earthplace.h"
#include "chartdata/recordkind.h"

#include <string>

namespace vm {

struct ChartData {
  std::string name;        // up to 24 characters, Windows-1251
  CivilDateTime moment;    // universal time
  EarthPlace coordinates;  // of the place, signed; its letters follow from the signs
  std::string place;       // up to 24 characters
  std::string archiveId = "0000";
  RecordKind recordKind = RecordKind::Man;  // what the record is, read from its kind byte
  int offsetSeconds = 99;     // local minus universal time; 99 = not given
  char timeKindLetter = 'L';  // 'L', 'X', 'G', 'S'
  double sunShift = 0;
  // The archive line the chart was read from, as it was read ("" for a chart not read from
  // one): a write-back checks that the archive still holds that chart under its id.
  std::string readLine;
};

inline constexpr int kOffsetNotGiven = 99;

}  // namespace vm
