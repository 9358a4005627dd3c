#pragma once
// The planet table's rows as steps of the chart computation: the rows of the context's
// chart into its results, the Moon's row of a horary chart filling the Moon's lists, and
// the rows against the radix (the row texts themselves: chart/planetrows.h).
#include "chart/chartcontext.h"
#include "chart/planetrows.h"

#include <string>

namespace vm {

// The text of planet-table row 1..33 (TableRow; 22..33 the cusps I..XII). The Moon's row of
// horary charts also appends to the Moon's lists of the context's results.
void PlanetTableRowText(const ChartContext& ctx, int row, int chart, std::string& text,
                        RowMotionFilter filter = RowMotionFilter::All);

// Step of the chart computation: empties the Moon's lists, sets the row count (20 without
// houses, 33 with) and the table whose rows are made when read (every row whose point is
// shown; other rows are empty). The Moon's row of a horary or search chart, which fills the
// Moon's lists, is made at once.
void FillPlanetRowTexts(const ChartContext& ctx);
// The rows of the current chart's points against the radix points, rows 1 up to the radix
// chart's row count (20 when the natal chart has no houses, 33 with), shown-tested with the
// given houses flag.
void FillRadixPlanetRowTexts(const ChartContext& ctx, HouseSystem houseSystem);

}  // namespace vm
