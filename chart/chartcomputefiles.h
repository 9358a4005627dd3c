#pragma once
// The reading that goes before a chart computation: the settings files of the mode and, for
// a return shown with its radix, the radix's archive record, into the values ComputeChart
// takes; the same for the combined chart.
#include "chart/chartcompute.h"
#include "chart/chartcontext.h"
#include "chart/combinedchart.h"
#include "chart/settingsvalues.h"

namespace vm {

// The files of the mode over the context's current settings (the values a kind does not
// read stay): the kind's files, the design and the aspect colours, as `values` holds
// them; the radix record of the context chart's ArchiveId when the mode shows a return with
// its radix. A settings file that cannot be read or mended and a damaged archive line throw
// SettingsFileError, as the loaders do.
ChartComputeFiles ReadChartComputeFiles(const ChartContext& ctx, const ChartKindMode& mode, ChartSettingsValues& values);

// The files of a combined chart over the store's current settings: the design (a Design
// missing with no reserve copy to restore it from is the zero design; one that stands there
// but cannot be read or mended throws), Z, the combination kind's files and ZR, the
// settings values as `values` holds them.
CombinedChartFiles ReadCombinedChartFiles(const ChartStore& store, const CombinationPair& pair,
                                          ChartSettingsValues& values);

}  // namespace vm
