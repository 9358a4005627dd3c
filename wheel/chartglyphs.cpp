/*
 * Gives every body a signed longitude, with the sign telling shown from hidden, and places the
 * entries as glyphs for the chart and its radix.
 */
#include "wheel/chartglyphs.h"

#include "chart/chartaccessors.h"

namespace vm {
namespace {

// A hidden body keeps its slot with its longitude negated, so 120 becomes -120; slots no body
// fills stay at kGlyphUnused.
std::array<double, kGlyphEntries> glyphEntries(const BodyValues<double>& longitude,
                                               HouseSystem houseSystem, const ChartStore& s, bool radix) {
  std::array<double, kGlyphEntries> entries;
  entries.fill(kGlyphUnused);
  for (BodyIndex j : body::All())
    entries[j - body::First] =
        (radix ? IsRadixBodyShown(s, j, houseSystem) : IsBodyShown(s, j, houseSystem)) ? longitude[j] : -longitude[j];
  return entries;
}

}  // namespace

ChartGlyphLayouts PlaceChartGlyphs(const ChartStore& s, double spacing) {
  const int rows = s.settings.design.planetRows;
  return {PlaceGlyphs(glyphEntries(s.positions.longitude, s.houseSystemInUse, s, false), spacing, rows),
          PlaceGlyphs(glyphEntries(s.positions.radixLongitude, s.radix.houseSystem, s, true), spacing + 1, rows)};
}

}  // namespace vm
