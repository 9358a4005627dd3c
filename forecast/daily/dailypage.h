#pragma once
// The daily forecast page: the owner's name and the date line, the four columns of natal
// and solar house arcs, transits and extra transits, the Moon and lunar-day row, the
// retrograde row, the list "Планеты как элементы домов" and the hint lines. One drawing
// serves the window's image, the printer and an exported picture; it also leaves the boxes
// a right click reads.
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"
#include "forecast/daily/lifeareas.h"
#include "drawing/sheetprimitives.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vm {

// The width of the page's picture in exports and of its printed width.
inline constexpr int kDailyPictureWidth = 750;
inline constexpr int kDailyPrintWidth = 718;
inline constexpr int kDailyScreenWidth = 777;

// The six work files of one day, each line cut to 80 characters.
struct DailyWorkFiles {
  Lines ndug, ndugpr, sdug, sdugpr, tran, tranv;
};

// Reads the six work files from a folder; a missing file reads as empty.
DailyWorkFiles ReadDailyWorkFiles(const std::filesystem::path& folder);

// What one drawing reads besides the work files.
struct DailyPageInputs {
  DailyWorkFiles files;
  std::string chartName;  // Windows-1251
  DailyMoment forecastMoment = kUnsetDailyMoment;
  HouseSystem elementsHouseSystem = HouseSystem::Placidus;
  std::array<std::string, 13> elementLines;  // planets 1..12
  LifeAreaContext highlight;                 // area 0: no highlighting
  long tableBackground = 16777215, headerBackground = 12632256, windowColour = 15790320;
};

// A place on the page that a right click reads: its kind ('I' the owner's name, 'D' an
// element line, 'N' a natal arc, 'S' a solar arc, 'T' a transit or a lunar or retrograde
// item, 'V' an extra transit), its text, and the box a click must fall strictly inside.
struct DailyPageCell {
  char kind = '0';
  std::string text;
  int left = 0, right = 0, top = 0, bottom = 0;
};

// What a drawing leaves for the window, printing, export and clicks.
struct DailyPageLayout {
  int tableBottom = 0;               // B: the largest 22n + 99 of the rows drawn, 0 with none
  int bottomRows = 26;               // the lunar row's 26, 52 with the retrograde row
  int pageHeight = 440;              // DailyPageHeight
  std::vector<DailyPageCell> cells;  // in drawing order
};

// The weekday in the accusative after "на" ("воскресенье" .. "субботу").
std::string DailyWeekdayWord(int day, int month, int year);
// "Астрологический прогноз на среду 14 декабря 2026 года 06:00 GMT" (Windows-1251).
std::string DailyDateLine(const DailyMoment& m);

// Draws the page on the current target of the primitives.
DailyPageLayout DrawDailyPage(SheetPrimitives& draw, const DailyPageInputs& inputs);

// What a right click at page point (x, y) reads: the last cell whose box holds the point
// strictly; kind '0' on empty space.
DailyPageCell DailyPageCellAt(const DailyPageLayout& layout, int x, int y);

}  // namespace vm
