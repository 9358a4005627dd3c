#pragma once
// The planet table below the wheel: a frame with column headers, and one row per body
// cut from the body's row text into columns, with its glyph, name, marks and stars.
#include "wheel/wheelcanvas.h"

#include <string>
#include <string_view>

namespace vm {

// Characters from..to (1-based, inclusive) of a fixed-column text; what lies beyond the
// text is left out.
std::string TextColumns(std::string_view text, int from, int to);

void DrawPlanetTableFrame(WheelCanvas& c);
// The row of a body as TableRowOfBody numbers it; the Part of Fortune has no row here.
void DrawPlanetTableRow(WheelCanvas& c, BodyIndex b);

// The sign glyph of a table row: Sagittarius larger and one unit higher.
void DrawTableSignGlyph(WheelCanvas& c, int x, int y, unsigned char code);

}  // namespace vm
