#pragma once
// The month forecast page: the owner's name and the planets as elements of the houses,
// the long- and medium-term influences of the month in six sections, the day-by-day table
// of natal arcs, solar arcs and transits with the lunar lines, the footer with the places
// and the time base, the legend and the hints. One drawing serves the window's image, the
// printer and an exported picture; it also leaves the boxes a right click reads.
#include "forecast/month/monthhighlight.h"
#include "forecast/month/savedmonth.h"
#include "drawing/sheetprimitives.h"

#include <string>
#include <vector>

namespace vm {

// What one drawing reads besides the saved month.
struct MonthPageInputs {
  SavedMonth month;
  std::string chartName;  // Windows-1251, trimmed
  // The sections shown by the long-term options "дирекции 1° = 1 год", "дирекции солнечной
  // дуги" and "префекции 30° = 1 год".
  bool degreeDirections = true, solarArcDirections = true, profections = true;
  long tableBackground = 16777215, headerBackground = 12632256, windowColour = 15790320;
  bool legacyWindows = false;
  LifeAreaContext highlight;  // area 0: no highlighting
};

// A place on the page that a right click reads: its kind ('I' name, 'D' element line,
// 'E' equatorial arc, 'P' progression, 'G' degree direction, 's' solar-arc direction,
// 'F' profection, 'R' slow transit, 'N' natal arc, 'S' solar arc, 'T' a day's transit),
// its text and the box a click must fall strictly inside.
struct MonthPageCell {
  char kind = '0';
  std::string text;
  int left = 0, right = 0, top = 0, bottom = 0;
};

struct MonthPageLayout {
  int imageHeight = 0;      // the page's picture height
  int printableHeight = 0;  // what printing divides into printer pages
  std::vector<MonthPageCell> cells;
};

// The short weekday name in lower case, "вс" (0), "пн" .. "сб" (Windows-1251).
std::string MonthWeekdayAbbrev(int weekday);
// The page row of a day's row r: 22 r + 26 d + 520.
inline int MonthDayRowY(int row, int day) { return 22 * row + 26 * day + 520; }
// Caption of the month window: name + " - Астрологический прогноз на март 2026 г.".
std::string MonthWindowCaption(const std::string& chartName, int month, int year);

MonthPageLayout DrawMonthPage(SheetPrimitives& draw, const MonthPageInputs& in);
// The last cell whose box holds the point strictly; kind '0' on empty space.
MonthPageCell MonthPageCellAt(const MonthPageLayout& layout, int x, int y);

}  // namespace vm
