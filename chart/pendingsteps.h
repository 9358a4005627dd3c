#pragma once
// Three steps of the chart computation whose routines live in their own files of this
// library: the aspect finder that fills the display list, one row of the planet table, and
// the placement of the body glyphs on the wheel.
#include "chart/chartcompute.h"
#include "chart/points.h"

#include <string>

namespace vm {

// Finds the aspects of the current chart into the display list.
void FindChartAspects(const ChartComputeInput& in, const WheelGeometry& wheel);
// The aspect list of planet-table row 1..33; chart 1 against the current chart itself,
// 2 against the radix. Row 2 may append to the Moon's aspect and conjunction lists.
void PlanetTableRowText(int row, int chart, std::string& text);
// The body of a planet-table row; rows above 21 stand for themselves.
BodyIndex TableRowToBodyIndex(int row);
// Places the glyphs of the current chart and of the radix with the spacing and rows of the
// design.
void PlaceBodyGlyphs(double spacing, int planetRows);

}  // namespace vm
