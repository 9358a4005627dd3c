#pragma once
// The wheel of a computed chart laid out: the geometry sized by the chart design, the
// aspects the computation left placed on it and the body glyphs of the chart and of its
// radix placed around it. The shell lays the wheel out after each computation; the wheel
// draws what this leaves.
#include "chart/chartcontext.h"
#include "chart/chartsettings.h"
#include "wheel/displaylist.h"
#include "wheel/glyphlayout.h"
#include "wheel/wheelgeometry.h"

namespace vm {

struct WheelLayout {
  DisplayList displayList;       // the aspects, in picture coordinates of the large wheel
  GlyphLayout glyphLayout;       // the current chart's glyph places, sorted by longitude
  GlyphLayout radixGlyphLayout;  // the radix's (the double wheel's inner chart)
  double glyphSpacing = 0;       // degrees between neighbouring body glyphs; 0 unknown rows
};

// The wheel's size and the glyph spacing of a design.
void SizeWheel(const DesignSettings& design, WheelGeometry& wheel, double& glyphSpacing);

// A chart of ComputeChart: the wheel sized by the store's design, at its stored centre
// height and the given rotation, and the layout of the context's results on it.
WheelLayout LayOutChartWheel(const ChartContext& ctx, double rotation, WheelGeometry& wheel);

// The combined chart of ComputeCombinedChart: the aspect circle and the glyph spacing by the
// design's planet rows (held to 0..2), the stored centre height and the given rotation.
WheelLayout LayOutCombinedWheel(const ChartContext& ctx, double rotation, WheelGeometry& wheel);

}  // namespace vm
