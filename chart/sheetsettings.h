#pragma once
// The chart settings the forecast windows draw their sheets with and compute by, as the
// shell hands them over.
#include "chart/chartsettings.h"
#include "chart/chartstore.h"
#include "chart/settingsvalues.h"
#include "core/housesystems.h"

namespace vm {

// The store's chart settings with the aspect colours of the settings values (ZR as it
// stands); when ZR cannot be read the colours last loaded stay and the sheet is drawn all
// the same.
ChartSettings SheetChartSettings(const ChartStore& store, ChartSettingsValues& values);

// The store's chart settings as they stand (the design's table colours).
ChartSettings CurrentChartSettings(const ChartStore& store);

}  // namespace vm
