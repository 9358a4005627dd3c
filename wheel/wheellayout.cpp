#include "wheel/wheellayout.h"

#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "wheel/aspectlayout.h"
#include "wheel/chartglyphs.h"

#include <algorithm>

namespace vm {
namespace {

// Degrees between neighbouring glyphs by the design's planet rows, the large and the smaller
// wheel.
constexpr double kSpacing[2][3] = {{4.0, 4.5, 5.0}, {5.0, 5.5, 6.0}};

// The aspects and glyphs of the context on the wheel as it now stands.
// The display list is made in its place: it is large, and no copy of it is made.
WheelLayout layOut(const ChartContext& ctx, const WheelGeometry& wheel, double spacing) {
  const ChartGlyphLayouts glyphs = PlaceChartGlyphs(ctx.store, spacing);
  return WheelLayout{LayOutAspects(ctx.results.aspectDrawing, wheel), glyphs.chart, glyphs.radix, spacing};
}

}  // namespace

void SizeWheel(const DesignSettings& design, WheelGeometry& wheel, double& glyphSpacing) {
  const bool smaller = design.smallerChart != 0;
  const int rows = design.planetRows;
  const bool known = rows >= 0 && rows <= 2;
  WheelGeometry sized = WheelSetOfDesign(wheel, rows, smaller);
  // An unknown rows value keeps the radius of the previous computation.
  if (!known) sized.aspectRadius = wheel.aspectRadius;
  sized.baseCentreY = sized.centreY;
  sized.centreY = wheel.centreY;
  wheel = sized;
  glyphSpacing = known ? kSpacing[smaller][rows] : 0;
}

WheelLayout LayOutChartWheel(const ChartContext& ctx, double rotation, WheelGeometry& wheel) {
  double spacing = 0;
  SizeWheel(ctx.store.settings.design, wheel, spacing);
  wheel.centreY = wheel.baseCentreY;
  wheel.rotation = rotation;
  return layOut(ctx, wheel, spacing);
}

WheelLayout LayOutCombinedWheel(const ChartContext& ctx, double rotation, WheelGeometry& wheel) {
  const int rows = std::clamp(ctx.store.settings.design.planetRows, 0, 2);
  wheel.aspectRadius = WheelSetOfDesign(wheel, rows, false).aspectRadius;
  wheel.centreY = wheel.baseCentreY;
  wheel.rotation = rotation;
  return layOut(ctx, wheel, kSpacing[0][rows]);
}

}  // namespace vm
