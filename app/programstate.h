#pragma once
// What the running program keeps between commands: the chart shown (its data, store,
// results and picture), the live chart, the combined and synastry pairs, the forecasts'
// states, the documents' and speech settings, the page setup and the desktop opener. The
// shell owns one instance of each and hands it to the windows and computations that use it;
// nothing below the shell reaches for them. A test works on a fresh instance by opening a
// StateScope of its type (core/statescope.h) before it builds what it tests.
#include <optional>

#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/combinedchart.h"
#include "chart/livechart.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/chartdatalinks.h"
#include "drawing/ui/sheetprinting.h"
#include "forecast/daily/dailystate.h"
#include "forecast/longterm/longtermstate.h"
#include "forecast/longterm/movingchart.h"
#include "forecast/month/monthstate.h"
#include "interp/documentstate.h"
#include "interp/speechsettings.h"
#include "interp/ui/desktopopener.h"
#include "synastry/synastrypair.h"
#include "wheel/chartclickreader.h"
#include "wheel/drawingstate.h"

namespace vm {

// The chart shown: its data, the store it was computed with and what the computation left.
ChartData& SharedCurrentChart();
ChartStore& SharedChartStore();
ChartResults& SharedChartResults();
// The three above as the context computations take.
ChartContext ProgramChartContext();
// The picture of the main window.
DrawingState& SharedDrawingState();
// The live chart's clock and header values.
LiveChartValues& SharedLiveChart();
// The two charts of the combined chart and of the synastry.
CombinationPair& SharedCombinationPair();
SynastryPair& SharedSynastryPair();
// The return the solar-return dialog found, which the place chooser takes as the chart's
// moment; nothing until a return was asked for.
std::optional<KeptReturn>& KeptSolarReturn();
// The forecasts' states.
MonthForecastState& SharedMonthForecastState();
DailyForecastState& SharedDailyForecastState();
LongTermForecastState& SharedLongTermForecastState();
MovingChartState& SharedMovingChartState();
// Documents, speech, printing and the desktop's opener.
DocumentState& SharedDocumentState();
SpeechSettings& SharedSpeechSettings();
PageSetupService& SharedPageSetupService();
DesktopOpener& SharedDesktopOpener();

// The reader of presses on the chart (a do-nothing one until a reader registers); null puts
// that back.
ChartClickReader& SharedChartClickReader();
void SetChartClickReader(ChartClickReader* reader);

}  // namespace vm
