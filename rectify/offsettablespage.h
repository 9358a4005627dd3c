#pragma once
// The page of the offset tables: the run file of a rectification drawn as the equatorial-arc
// table and the natal- and solar-arc table, every arc entry coloured by its distance from
// the manual offsets, on whichever target the sheet primitives route to.
#include "core/textfile.h"
#include "rectify/offsetcolours.h"
#include "drawing/sheetprimitives.h"

#include <QColor>
#include <string>

namespace vm {

struct OffsetTablesPage {
  std::string chartName;  // Windows-1251
  Lines file;             // the run file, or its highlighted copy
  double natalOffset = kNoManualOffset;
  double solarOffset = kNoManualOffset;
  bool screen = true;  // the hint under the tables is for the screen only
  QColor headerColour = QColor(230, 230, 230);
  QColor bodyColour = Qt::white;
};

// Font kinds of the page (SheetPrimitives): the glyph font, the sans face, Courier, Symbol.
QString OffsetTablesFontFace(int kind);

// Draws the page and returns the table bottom (the last line drawn plus 3).
int DrawOffsetTables(SheetPrimitives& draw, const OffsetTablesPage& page);

// The page height of the picture: 470 for short tables, else the table's end + 70.
int OffsetTablesPictureHeight(int tableBottom);

// "Натальные дуги  (Зариэль)": the heading of an arc column with the house system the arcs
// were computed in, or the title alone when the file names none.
std::string ArcColumnHeading(const std::string& title, const std::string& systemName);

// The two house-system names after the line "!" (empty when the file has none).
std::pair<std::string, std::string> OffsetTablesHouseSystems(const Lines& file);

}  // namespace vm
