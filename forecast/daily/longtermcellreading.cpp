/*
 * Turns one cell of the long-term table into interpretation lines. Kind '0' gives an empty reading
 * and 'M' just raises a flag for the caller; another kind loads the chart's record into a copy of
 * the daily state, computes the natal chart and hands the cell's line to a writer. A record that
 * fails to load ends the reading with the problem text.
 */
#include "forecast/daily/longtermcellreading.h"

#include "forecast/daily/dailyrun.h"
#include "forecast/daily/forecastchartofday.h"
#include "interp/forecasttexts.h"

#include <memory>

namespace vm {

// The size tests make a short line give a shorter text instead of reading past its end;
// "abcdefghijklmno" gives "bdfghijklmn".
std::string LongTermTransitText(const std::string& line) {
  std::string text;
  if (line.size() > 1) text += line[1];
  if (line.size() > 3) text += line[3];
  if (line.size() > 5) text += line.substr(5, 9);
  return text;
}

LongTermCellReading ReadLongTermCell(const LongTermSheetCell& cell, const LongTermForecastState& longTerm,
                                     const DailyForecastState& daily, const Lines& archive,
                                     const InterpretationTexts& texts) {
  LongTermCellReading out;
  if (cell.kind == '0') return out;
  if (cell.kind == 'M') {
    out.monthForecast = true;
    return out;
  }
  // A copy, so the daily state keeps its own chart and house systems.
  auto s = std::make_shared<DailyForecastState>(daily);
  s->chartId = longTerm.chartId;
  s->elementsHouseSystem = longTerm.firstHouseSystem;
  s->transitHouseSystem = longTerm.secondHouseSystem;
  out.problem = LoadDailyChartRecord(*s, archive);
  if (!out.problem.empty()) return out;
  ComputeDailyNatal(*s);
  const ForecastChart chart = ForecastChartOfDailyState(s);
  // Mode letters differ from kind letters: kind 'T' runs in mode 'Y' and kind 'I' in mode 'T',
  // while P, G, S and F share 'P'.
  char mode = 'P';
  switch (cell.kind) {
    case 'D': mode = 'D'; break;
    case 'E': mode = 'E'; break;
    case 'T': mode = 'Y'; break;
    case 'I': mode = 'T'; break;
    default: break;
  }
  ForecastReading reading = WriteForecastReading(chart, texts, mode, [&cell](ForecastTextWriter& writer) {
    switch (cell.kind) {
      case 'D': writer.pointPlacement(cell.line, false); break;
      case 'E': writer.equatorialArc(cell.line, true); break;
      case 'P': writer.progression(cell.line); break;
      case 'G': writer.degreeDirection(cell.line); break;
      case 'S': writer.solarArcDirection(cell.line); break;
      case 'F': writer.prefection(cell.line); break;
      case 'T': writer.transit(LongTermTransitText(cell.line), false); break;
      case 'I': writer.birthDataHeader(); break;
      default: break;
    }
  });
  out.lines = std::move(reading.lines);
  out.readerTextFile = std::move(reading.readerTextFile);
  return out;
}

}  // namespace vm
