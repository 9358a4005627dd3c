/*
 * Turns the store's longitudes into glyph entries and keeps PlaceGlyphs' layouts in the results,
 * once for the chart and once for the radix.
 */
#include "chart/chartglyphs.h"

#include "chart/chartaccessors.h"
#include "chart/chartcontext.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/glyphlayout.h"

namespace vm {
namespace {

std::array<double, kGlyphEntries> glyphEntries(const BodyValues<double>& longitude,
                                               int housesFlag, const ChartStore& s) {
  std::array<double, kGlyphEntries> entries;
  entries.fill(kGlyphUnused);
  // The sign carries visibility: a hidden body at 120 is entered as -120, while slots without a
  // body keep kGlyphUnused.
  for (BodyIndex j : body::All())
    entries[j - body::First] = IsBodyShown(s, j, housesFlag) ? longitude[j] : -longitude[j];
  return entries;
}

}  // namespace

void PlaceChartGlyphs(const ChartContext& ctx, double spacing) {
  const ChartStore& s = ctx.store;
  int rows = s.settings.design.planetRows;
  ChartResults& r = ctx.results;
  r.glyphLayout =
      PlaceGlyphs(glyphEntries(s.positions.longitude, s.houseSystemInUse, s), spacing, rows);
  // The radix is filtered by its own house system but shares the chart's rows.
  r.radixGlyphLayout = PlaceGlyphs(
      glyphEntries(s.positions.radixLongitude, s.radix.houseSystem, s), spacing + 1, rows);
}

}  // namespace vm
