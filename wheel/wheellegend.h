#pragma once
// The lower left of the picture and what stands under the tables: the aspect legend, the
// planets counted by quadrant and by element and quality, the footnotes on the chart's
// calculation choices and, on the screen, the hints; printed and exported pictures carry
// the aspect grid instead of the hints.
#include "wheel/wheelcanvas.h"

#include <array>
#include <vector>

namespace vm {

// Planets (the ten, Sun .. Pluto without the nodes) counted by the body pass.
struct PlanetCounts {
  std::array<int, 4> quadrant{};                 // houses 1-3, 4-6, 7-9, 10-12
  std::array<std::array<int, 4>, 3> signKind{};  // [cardinal, fixed, mutable][fire, earth, air, water]

  void add(int house, double longitude);
};

void DrawAspectLegend(WheelCanvas& c);
// The top of the aspect legend's title, and the box the quadrant cross takes (charts with
// houses): the panels above the legend keep clear of both.
int AspectLegendTop(const WheelCanvas& c);
struct PanelBox {
  int left, top, right, bottom;
};
inline constexpr PanelBox kQuadrantCross{11, 79, 88, 160};
// The boxes of the panels at the lower left of a single wheel (the legend with its two
// sample circles, the box of elements and qualities): the labels outside the zodiac ring
// keep clear of them.
std::vector<PanelBox> LowerLeftPanels(const WheelCanvas& c);
// The quadrant cross as the wheel is drawn: east ("в") on the side where the wheel puts
// cusp I, south ("ю") on the side where it puts cusp X. The chart position decides: from
// the Ascendant clockwise puts the Ascendant at the right.
struct QuadrantSides {
  bool eastRight = false;  // "в" at the right, "з" at the left
  bool southTop = true;    // "ю" at the top, "с" at the bottom
};
QuadrantSides QuadrantSidesOf(const WheelGeometry& g, double firstCusp, double tenthCusp);
QuadrantSides QuadrantSidesOf(const WheelCanvas& c);
// Where the count of a quadrant (0: houses 1-3, 1: 4-6, 2: 7-9, 3: 10-12) stands in the cross.
WheelPoint QuadrantCountPlace(const QuadrantSides& sides, int quadrant);
void DrawPlanetCounts(WheelCanvas& c, const PlanetCounts& counts);
// Footnotes, then the hints on the screen or the aspect grid when asked for; gives the
// height of the picture with the grid, or 0 when no grid was drawn.
int DrawFootnotesAndHints(WheelCanvas& c);

}  // namespace vm
