#pragma once
// The theme table of a month: one row per day with green (benefic) and red (destructive)
// bars for eight themes and "!" marks for three threats, three header bands with the
// column symbols, and the legend. One drawing serves the window, the printer and a picture.
#include "forecast/month/dayscoring.h"
#include "drawing/sheetprimitives.h"

#include <string>

namespace vm {

struct ThemeTableInputs {
  DayThemeScores scores = UnscoredDayThemes();
  int month = 1, year = 2000;
  std::string chartName;  // Windows-1251, trimmed
  long windowColour = 15790320, tableBackground = 16777215, headerBackground = 12632256;
  bool legend = true;  // the legend and, on the screen, the two hints below it
};

// The face of a font kind of the table: 1 "ZIDEREVA", 2 "ARIAL CYR", 3 "courier NEW CYR",
// 4 "SYMBOL", 5 "VERDANA CYR".
QString ThemeTableFontFace(int kind);

// Draws the table; returns the image height (30 x days + 502).
int DrawThemeTable(SheetPrimitives& draw, const ThemeTableInputs& in);

// The header band a point lies in: 0 none, else the column's theme 1..11 whose hint shows.
int ThemeTableHintAt(int x, int y, int days);

}  // namespace vm
