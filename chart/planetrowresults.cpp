/*
 * Connects the row-text builder to the chart context's results. Rows of the current chart go into
 * a table that makes them on reading, while rows against the radix are built here at once.
 * PlanetTableRowText hands the builder pointers to the Moon's lists, which it appends to, so
 * FillPlanetRowTexts has to empty them first.
 */
#include "chart/planetrowresults.h"

#include "chart/chartaccessors.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/planetrows.h"
#include "core/bodies.h"

#include <algorithm>
#include <utility>

namespace vm {

void PlanetTableRowText(const ChartContext& ctx, int row, int chart, std::string& text,
                        RowMotionFilter filter) {
  const MoonLists moon{&ctx.results.moonAspectText, &ctx.results.moonConjunctionText};
  text = PlanetRowText(ctx.store, ctx.chart, moon, row, chart, filter);
}

void FillPlanetRowTexts(const ChartContext& ctx) {
  const ChartStore& s = ctx.store;
  ChartResults& r = ctx.results;
  r.moonAspectText.clear();
  r.moonConjunctionText.clear();
  r.planetRowCount = !HasHouses(s.houseSystemInUse) ? 20 : kPlanetTableRows;
  r.planetRowTexts = PlanetRowTable::ofChart(s, ctx.chart, r.planetRowCount);
  // The Moon's row of a horary or search chart fills the Moon's lists as it is made: made
  // now, since the judgement reads the lists after this computation.
  const int moon = body::Moon.value;
  const bool fillsMoonLists = s.mode.kind == ChartKind::Horary || s.mode.kind == ChartKind::SearchHorary;
  if (fillsMoonLists && moon <= r.planetRowCount && IsBodyShown(s, TableRowToBodyIndex(moon), s.houseSystemInUse)) {
    std::string text;
    PlanetTableRowText(ctx, moon, kRowCurrentChart, text);
    r.planetRowTexts.set(moon, std::move(text));
  }
}

void FillRadixPlanetRowTexts(const ChartContext& ctx, HouseSystem houseSystem) {
  ChartResults& r = ctx.results;
  int count = std::clamp(ctx.store.radix.tableRowCount, 0, kPlanetTableRows);
  // Goes through the whole table and not just up to count, so that rows beyond a shorter radix
  // lose the text of an earlier computation: with a count of 20, rows 21 to 33 end up empty.
  for (int row = 1; row <= kPlanetTableRows; ++row) {
    r.radixPlanetRowTexts[row].clear();
    if (row <= count && IsBodyShown(ctx.store, TableRowToBodyIndex(row), houseSystem))
      PlanetTableRowText(ctx, row, kRowRadixChart, r.radixPlanetRowTexts[row]);
  }
}

}  // namespace vm
