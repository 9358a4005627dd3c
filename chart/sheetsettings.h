#pragma once
// The chart settings the forecast windows draw their sheets with and compute by, as the
// shell hands them over.
#include "chart/chartsettings.h"
#include "core/housesystems.h"

namespace vm {

// The running program's chart settings with the aspect colours of ZR read afresh into the
// chart store; when ZR cannot be read the colours last loaded stay and the sheet is drawn
// all the same.
ChartSettings SheetChartSettings();

// The running program's chart settings as they stand (the design's table colours).
ChartSettings CurrentChartSettings();

}  // namespace vm
