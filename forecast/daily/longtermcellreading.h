#pragma once
// The interpretation of a right-clicked cell of the long-term table. The forecast chart's
// archive line is read again and its natal chart computed in the long-term forecast's two
// house systems (through the daily forecast's state, where the text writers read it); the
// cell's line then goes to the writer of its kind.
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermsheet.h"
#include "forecast/longterm/longtermstate.h"
#include "interp/interpretationtexts.h"

#include <string>
#include <vector>

namespace vm {

struct LongTermCellReading {
  std::vector<std::string> lines;  // Windows-1251, for the click-to-read window
  std::string readerTextFile;      // the source text behind it ("" none)
  bool monthForecast = false;      // a month line: the month forecast of that month is asked
  std::string problem;             // the chart is not in the archive (Windows-1251)
};

// The text of the line of a transit cell for the transit writer: its second and fourth
// characters, then its characters 6 to 14.
std::string LongTermTransitText(const std::string& line);

LongTermCellReading ReadLongTermCell(const LongTermSheetCell& cell, const LongTermForecastState& longTerm,
                                     const DailyForecastState& daily, const Lines& archive,
                                     const InterpretationTexts& texts);

}  // namespace vm
