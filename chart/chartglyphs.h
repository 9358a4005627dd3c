#pragma once
// The step of the chart computation that places the body glyphs of the chart and of its
// radix on the wheel (chart/glyphlayout.h does the placing).
#include "chart/chartcontext.h"

namespace vm {

// The placement of the current chart (spacing s) and of the radix (spacing s + 1) from the
// context's store into its results, rows from the loaded design.
void PlaceChartGlyphs(const ChartContext& ctx, double spacing);

}  // namespace vm
