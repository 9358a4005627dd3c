#pragma once
// The stages of a month forecast run without windows, over the month state and the work
// files of the program folder: the chart stage (DOLPP), the arc stage (DOLUT\98 .. and
// DOLUT\198 ..), the second return, the long-range stage (DOLUT\1000, PROG, DIRG, DIRS,
// PREF, TRAD), one day at a time (DOLUT\301 ..), and the finishing stage, which reads the
// work files back and writes the saved month. The month window's timer chain calls them
// one per tick; the benchmark and the tests call them in a row.
#include "chart/settingsloaders.h"
#include "core/optionfiles.h"
#include "core/textfile.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/month/montharcs.h"
#include "forecast/month/monthday.h"
#include "forecast/month/monthstate.h"
#include "forecast/month/savedmonth.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace vm {

// A failure that stops a run; the text (Windows-1251) is for the user.
class MonthRunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The other forecasts' states a month run reads and never writes: the daily forecast's, whose
// rules mark the arcs, and the long-term forecast's, whose chart kind marks the equatorial
// arcs. The shell passes the program's own.
struct MonthRuleSources {
  const DailyForecastState& daily;
  const LongTermForecastState& longTerm;
};

class MonthRunEngine {
 public:
  // `settingsLines` hands the forecast orb sets XZ and XG, `options` the house systems
  // HOUSES (both the shell's settings values).
  MonthRunEngine(MonthForecastState& s, MonthRuleSources sources, HouseSystem polarHouseSystem,
                 SettingsLinesOf settingsLines, OptionFiles& options);

  // XZ, XG, the archive line, HOUSES; the natal chart; DOLPP. The message of a HOUSES line
  // that names no system comes back ("" otherwise).
  std::string chartStage();
  // The return chart at the place of the month, the natal-arc and solar-arc passes. True
  // when a second return falls inside the month on day 2 or later: the caller then asks
  // the place at that return (the return fields already hold it) and calls secondReturn().
  bool arcStage();
  void secondReturn();
  // The six long-range files; progress(percent) moves from 6 to 17 with the cusps.
  void longRangeStage(const std::function<void(int)>& progress = {});
  // Day d = 1..N: DOLUT\(300 + d).
  void dayStage(int day);
  // Reads every work file, writes the saved month (erasing its score cache) and returns it.
  SavedMonth finish();

 private:
  // A work file, or the saved month (`saved`) through a temporary file.
  void writeWork(const std::string& name, const Lines& lines, bool saved = false);
  Lines readWork(const std::string& name);
  void writeArcFiles(int base, const MonthArcDays& days, int fromIndex);

  MonthForecastState& s_;
  MonthRuleSources sources_;
  HouseSystem polar_;
  SettingsLinesOf settingsLines_;
  OptionFiles& options_;
  MonthArcDays natal_, solar_;
  std::unique_ptr<MonthRegionClock> clock_;
};

// The whole run in one go, the place of the month given (the benchmark's and the tests'
// way; the window asks the places in between).
SavedMonth RunMonthForecast(MonthForecastState& s, MonthRuleSources sources, HouseSystem polarHouseSystem,
                            SettingsLinesOf settingsLines, OptionFiles& options);

}  // namespace vm
