#pragma once
// The house table beside the wheel (cusps with sidereal time, RAMC and the house system,
// the Part of Fortune, the Vertex and the Antivertex and the СТЭ point) and the line of
// the time correction and the rising and culminating stars.
#include "wheel/wheelcanvas.h"

namespace vm {

// The sign opposite a sign glyph; any other code gives the default.
int OppositeSignGlyph(int signGlyph, int defaultGlyph);

void DrawHouseTableFrame(WheelCanvas& c);           // the frame
void DrawHouseTableRow(WheelCanvas& c, int house);  // one cusp row, house 1..12
void DrawHouseTableHeadAndFoot(WheelCanvas& c);     // times, system, Fortune, Vertex, СТЭ
void DrawTimeCorrectionAndStars(WheelCanvas& c);    // also for charts without houses
// The release after a press that showed the coordinates panel over the house tables: the
// panel painted over in the page colour, the time correction and the house tables again.
// The coordinates panel a press inside the aspect circle shows beside the wheel: each body
// of the glyph layout with its sign and degree, in its planet-table row.
void DrawCoordinatesPanel(WheelCanvas& c);
void EraseCoordinatesPanel(WheelCanvas& c);

}  // namespace vm
