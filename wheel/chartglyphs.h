#pragma once
// The body glyphs of a computed chart and of its radix placed on the wheel
// (wheel/glyphlayout.h does the placing).
#include "chart/chartstore.h"
#include "wheel/glyphlayout.h"

namespace vm {

struct ChartGlyphLayouts {
  GlyphLayout chart;  // the current chart, spacing s
  GlyphLayout radix;  // the radix, spacing s + 1
};

// The placement of the store's chart and radix, rows from the store's design.
ChartGlyphLayouts PlaceChartGlyphs(const ChartStore& store, double spacing);

}  // namespace vm
