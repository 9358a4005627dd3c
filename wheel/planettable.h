#pragma once
// The planet table below the wheel: a frame with column headers, and one row per body
// cut from the body's row text into columns, with its glyph, name, marks and stars.
#include "wheel/wheelcanvas.h"

#include <string>
#include <string_view>

namespace vm {

// The planet-table row of a body: 1..12 as the body index, 13 Chiron, 14 Proserpina,
// 15 Black Moon, 16 Selena, 17 Ceres, 18 Pallas, 19 Juno, 20 Vesta; 0 for the Part of
// Fortune and anything else.
int PlanetTableRow(int bodyIndex);

// Characters from..to (1-based, inclusive) of a fixed-column text; what lies beyond the
// text is left out.
std::string TextColumns(std::string_view text, int from, int to);

void DrawPlanetTableFrame(WheelCanvas& c);
void DrawPlanetTableRow(WheelCanvas& c, int bodyIndex);

// The sign glyph of a table row: Sagittarius larger and one unit higher.
void DrawTableSignGlyph(WheelCanvas& c, int x, int y, unsigned char code);

}  // namespace vm
