#pragma once
// The parts of the wheel that the single and the double wheel draw alike: the page, the
// rings (outer disc, zodiac ring, planet ring, sign boundaries, aspect circle, centre
// rings), the sign badges with their glyphs and the house cusps with their pictures,
// ticks, lines and numerals. Each draws with the canvas's wheel set and leaves the large
// set in force.
#include "wheel/wheelcanvas.h"

namespace vm {

void DrawWheelPage(WheelCanvas& c);
// aspectBottom: the lower edge of the aspect circle.
void DrawWheelRings(WheelCanvas& c, int aspectBottom);
// With discUnderEveryBadge a grey-edged white disc lies under every badge on every target.
void DrawSignBadges(WheelCanvas& c, bool discUnderEveryBadge);

// Cusp pictures and ticks outside the zodiac ring (angles, cusps, Vertex, Antivertex).
void DrawCuspsOutside(WheelCanvas& c);

struct InsideCuspOptions {
  bool houseTableRows = true;  // the house table's row of each cusp is drawn as well
  int angleFontHeight = 12;    // angle labels of the printed look
  int angleFontWidth = 5;
  bool clearOfPanels = false;  // labels keep clear of the panels at the lower left
};
// Cusp lines from the ring to the aspect circle, house numerals with the derived-house
// labels, the Vertex and Antivertex labels, and the angle labels of the printed look.
void DrawCuspsInside(WheelCanvas& c, const InsideCuspOptions& options);

}  // namespace vm
