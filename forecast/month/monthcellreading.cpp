/*
 * Produces the reading of one month-page cell by borrowing the daily forecast's text writers. The
 * month's chart is loaded into a copy of the daily state, a forecast chart is made from that copy,
 * and the cell's kind selects the writer call that receives its text.
 */
#include "forecast/month/monthcellreading.h"

#include "forecast/daily/dailyrun.h"
#include "forecast/daily/forecastchartofday.h"
#include "interp/forecasttexts.h"

#include <memory>

namespace vm {

// The house systems are set before the natal chart is computed because the computation uses them.
// When the record cannot be loaded the computation is skipped, and the caller must not use the
// state.
std::string MonthChartAsDailyState(const MonthForecastState& month, const Lines& archive, DailyForecastState& out) {
  out.chartId = month.chartId;
  out.elementsHouseSystem = month.systemA;
  out.transitHouseSystem = month.systemB;
  out.natalArcHouseSystem = month.systemC;
  out.solarArcHouseSystem = month.systemD;
  const std::string problem = LoadDailyChartRecord(out, archive);
  if (problem.empty()) ComputeDailyNatal(out);
  return problem;
}

MonthCellReading ReadMonthCell(const MonthPageCell& cell, const MonthForecastState& month,
                               const DailyForecastState& daily, const Lines& archive,
                               const InterpretationTexts& texts) {
  MonthCellReading out;
  // Kind '0' has nothing to read and leaves before the state is copied or the archive searched.
  if (cell.kind == '0') return out;
  // The caller's daily state is const and stays untouched, since the month's chart overwrites only
  // this copy.
  auto s = std::make_shared<DailyForecastState>(daily);
  out.problem = MonthChartAsDailyState(month, archive, *s);
  if (!out.problem.empty()) return out;
  const ForecastChart chart = ForecastChartOfDailyState(s);
  // Directions and profections are read as progressions.
  const char mode = (cell.kind == 'F' || cell.kind == 'G' || cell.kind == 's') ? 'P' : cell.kind;
  ForecastReading reading = WriteForecastReading(chart, texts, mode, [&cell](ForecastTextWriter& writer) {
    switch (cell.kind) {
      case 'D': writer.pointPlacement(cell.text, true); break;
      case 'E': writer.equatorialArc(cell.text, false); break;
      case 'F': writer.prefection(cell.text); break;
      case 'G': writer.degreeDirection(cell.text); break;
      case 's': writer.solarArcDirection(cell.text); break;
      case 'P': writer.progression(cell.text); break;
      case 'I': writer.birthDataHeader(); break;
      case 'N':
      case 'S': writer.chartArc(cell.text, true); break;
      case 'R':
      case 'T': writer.transit(cell.text, true); break;
      // A kind without a writer adds no text of its own here.
      default: break;
    }
  });
  out.lines = std::move(reading.lines);
  out.readerTextFile = std::move(reading.readerTextFile);
  return out;
}

}  // namespace vm
