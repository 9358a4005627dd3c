#pragma once
// What the computation of the main window's chart leaves for the wheel, the planet table,
// the aspect table and the horary judgement: the aspect drawing records, the glyph places
// of the bodies, the aspect lists of the planet-table rows and the Moon's lists of horary
// charts. Kept in the chart store (chartStore().results) and rewritten by every computation.
#include "chart/displaylist.h"
#include "chart/glyphlayout.h"

#include <array>
#include <string>

namespace vm {

inline constexpr int kPlanetTableRows = 33;  // rows 1..33; 20 without houses

struct ChartResults {
  DisplayList displayList;

  GlyphLayout glyphLayout;       // bodies of the current chart
  GlyphLayout radixGlyphLayout;  // bodies of the radix, for the double wheel

  // Aspect lists of the planet-table rows, indexed by TableRow 1..33 (index 0 unused);
  // a row whose point the chart does not show is empty.
  std::array<std::string, kPlanetTableRows + 1> planetRowTexts;
  // The same rows of a return or a combined chart compared with the radix points.
  std::array<std::string, kPlanetTableRows + 1> radixPlanetRowTexts;
  int planetRowCount = 0;        // 20 without houses, 33 with

  // Horary charts: the Moon's aspects that perfect in its present sign, and in the search
  // chart the Moon's last conjunctions. Appended to by the Moon's row; emptied by the
  // computation before the rows are built.
  std::string moonAspectText;
  std::string moonConjunctionText;

  int drawingDirection = 1;      // +1, or -1 when the wheel rotation is negative
};

}  // namespace vm
