#pragma once
// Saving the current chart into the archive once it was committed with SaveChartFlag set:
// its line goes first into DataBase.dat and replaces the older line with the same id.
// The chart computation runs this on the computation that follows a commit; the same
// routine serves the commit itself while no chart computation saves charts, and CallerMode
// (0 right after a saving commit, 1 once saved) makes sure the chart is saved once.
#include "app/modestate.h"
#include "chartdata/currentchart.h"

namespace vm {

enum class ChartSaveResult { NotAsked, Saved, Failed };

// Saves when the displayed kind is D, E, H, I or R, SaveChartFlag is set, CallerMode is
// CommittedChart and the archive may be written; then turns CommittedChart into OpenChart.
[[nodiscard]] ChartSaveResult saveFlaggedChart(ModeState& mode, ChartData& chart);

}  // namespace vm
