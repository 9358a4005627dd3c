#pragma once
// The interpretation of a right-clicked line of the month page. The month's chart is read
// again from the archive and its natal chart computed in the month's four house systems
// (through a copy of the daily forecast's state, whose chart the text writers take); the
// line then goes to the writer of its kind.
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/month/monthpage.h"
#include "forecast/month/monthstate.h"
#include "interp/interpretationtexts.h"

#include <string>
#include <vector>

namespace vm {

struct MonthCellReading {
  std::vector<std::string> lines;  // Windows-1251, for the click-to-read window
  std::string readerTextFile;      // the source text behind it ("" none)
  std::string problem;             // the chart is not in the archive (Windows-1251)
};

// The daily state that carries the month's chart: the chart id and the four house systems
// of the month, the record read from the archive and the natal chart computed. Returns the
// message for the user when the archive has no such chart ("" on success).
std::string MonthChartAsDailyState(const MonthForecastState& month, const Lines& archive, DailyForecastState& out);

MonthCellReading ReadMonthCell(const MonthPageCell& cell, const MonthForecastState& month,
                               const DailyForecastState& daily, const Lines& archive,
                               const InterpretationTexts& texts);

}  // namespace vm
