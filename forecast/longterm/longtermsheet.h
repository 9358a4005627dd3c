#pragma once
// The long-term influence table as one tall sheet: the header with the houses' elements,
// the equatorial arcs before and after the period, and one block of rows per month. The
// same drawing serves the screen image, each printed band and an exported picture.
#include "core/textfile.h"
#include "forecast/longterm/themehighlight.h"
#include "drawing/sheetprimitives.h"

#include <string>
#include <vector>

namespace vm {

// The widths and cell counts of the table's columns for the three technique options.
struct LongTermColumns {
  int degreeWidth = 0;       // WG: directions 1° a year
  int solarArcWidth = 0;     // WS: solar-arc directions
  int profectionWidth = 0;   // WF: profections
  int progressionCells = 2;  // NP
  int profectionCells = 2;   // NF
  int transitCells = 3;      // NT
  // V: how much wider than the narrowest table this one is.
  int extra() const { return degreeWidth + solarArcWidth + profectionWidth + 86 * (transitCells - 3); }
  // How far right the sheet is moved in the window so that it stands centred.
  int leftOffset() const;
};

LongTermColumns LongTermColumnsFor(bool degreeDirections, bool solarArcDirections, bool profections);

// What one drawing reads.
struct LongTermSheetInputs {
  Lines result;  // DOLP
  Lines before;  // DOLUT\PRED
  Lines after;   // DOLUT\POSLE
  bool degreeDirections = false, solarArcDirections = false, profections = false;
  long harmoniousColour = 0, tenseColour = 0;  // ZR lines 1 and 2
  long backgroundColour = 16777215, headerColour = 12632256, windowColour = 15790320;
  std::string chartName;  // Windows-1251
  ChartSex sex = ChartSex::Male;
  int theme = 0;  // the highlighted life theme, 0 none
};

// A place on the sheet that a right click reads: its kind ("I" the title, "D" an element
// line, "E" an arc, "M" a month, "P", "G", "S", "F", "T" an event), its line and the
// box a click must fall strictly inside.
struct LongTermSheetCell {
  char kind = '0';
  std::string line;
  int left = 0, right = 0, top = 0, bottom = 0;
};

// What the drawing leaves for printing, export and the click test.
struct LongTermSheetLayout {
  LongTermColumns columns;
  int beforeRows = 1;                    // n: rows of the arcs before the period, at least 1
  int tableBottom = 0;                   // E
  int drawnHeight = 0;                   // the height printing and export use
  int imageHeight = 0;                   // the height of the screen image
  std::vector<LongTermSheetCell> cells;  // in drawing order
};

// What a right click at page point (x, y) reads: the last cell whose box holds it
// strictly; kind '0' and an empty line on empty space.
LongTermSheetCell LongTermSheetCellAt(const LongTermSheetLayout& layout, int x, int y);

// The colour of a cell's tone with the two aspect colours of ZR.
long ToneColour(CellTone tone, long harmoniousColour, long tenseColour);

// The line under the table that names the clock of the exact days (UTF-8).
inline constexpr const char* kUniversalTimeNote =
    "Дни точных аспектов (после знака «=») указаны по Гринвичу, по всемирному времени.";

// Draws the whole sheet on the current target of the primitives.
LongTermSheetLayout DrawLongTermSheet(SheetPrimitives& draw, SheetTargetKind target,
                                      const LongTermSheetInputs& inputs);

}  // namespace vm
