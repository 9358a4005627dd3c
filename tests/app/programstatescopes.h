#pragma once
// Fresh instances of every owner of the program's shared state for one test of the shell: while
// a ProgramStateScopes lives, each owner's accessor answers the instance kept here, empty at
// the start; when it ends, the program's own instances answer again as they were. Declared
// before the windows a test opens, so that the windows end first.
#include "app/modestate.h"
#include "forecast/longterm/movingchart.h"
#include "chart/ui/solarreturnwindow.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/combinedchart.h"
#include "chart/livechart.h"
#include "chartdata/currentchart.h"
#include "core/statescope.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/month/monthstate.h"
#include "interp/documentstate.h"
#include "interp/speechsettings.h"
#include "synastry/synastrypair.h"
#include "wheel/drawingstate.h"
#include "drawing/ui/sheetprinting.h"

namespace vm::testsupport {

struct ProgramStateScopes {
  StateScope<ModeState> mode;
  StateScope<MovingChartState> movingChart;
  StateScope<ChartData> chart;
  StateScope<ChartStore> store;
  StateScope<ChartResults> results;
  StateScope<LiveChartValues> live;
  StateScope<std::optional<KeptReturn>> keptReturn;
  StateScope<CombinationPair> combination;
  StateScope<DrawingState> drawing;
  StateScope<PageSetupService> pageSetup;
  StateScope<DailyForecastState> daily;
  StateScope<LongTermForecastState> longTerm;
  StateScope<MonthForecastState> month;
  StateScope<DocumentState> documents;
  StateScope<SpeechSettings> speech;
  StateScope<SynastryPair> synastry;
};

}  // namespace vm::testsupport
