#pragma once
// What the life-area colouring of a page line is told: the kind of item the line is, and
// the area picked with the colours and natal facts the area's rules read.
#include <array>
#include <string>

namespace vm {

// What kind of page item a line is.
enum class DailyLineKind : int {
  ExtraTransit = 3,  // a line of the extra-transit column (TRANV)
  HouseArc = 4,      // a natal or solar house-arc line (NDUG, NDUGPR, SDUG, SDUGPR)
  Transit = 5,       // a line of the transit column (TRAN)
  Retrograde = 6,    // one glyph of the retrograde row
};

// What the colouring knows of the chart and the page.
struct LifeAreaContext {
  int area = 0;         // 0 none, 1..22
  long harmonious = 0;  // ZR line 1
  long tense = 0;       // ZR line 2
  // Element lines of planets 1..12 ("[ (4.5) — 10,5"); index 0 unused.
  std::array<std::string, 13> elementLines;
  bool marsAfflicted = false, neptuneAfflicted = false;
  // The rules kept for women's charts (the client's sex of the chart's record).
  bool femaleChart = false;
  // The month page's variants of the shared rules: Mars and Neptune arcs judged by the
  // house alone, "$" lines tense, no harmonious soft aspect of FromPlanet in areas 7 to 9,
  // Chiron favourable on the cusps.
  bool monthFamily = false;
};

}  // namespace vm
