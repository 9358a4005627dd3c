// Stand-ins until the aspect finder, the planet-table rows and the glyph placement land:
// the display list stays empty, every row text empty, no glyph placed.
#include "chart/pendingsteps.h"

namespace vm {

void FindChartAspects(const ChartComputeInput&, const WheelGeometry&) {}
void PlanetTableRowText(int, int, std::string& text) { text.clear(); }
BodyIndex TableRowToBodyIndex(int row) {
  BodyIndex b = BodyOfTableRow(row);
  return b == NoBody ? row : b;
}
void PlaceBodyGlyphs(double, int) {}

}  // namespace vm
