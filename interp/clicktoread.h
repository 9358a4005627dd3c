#pragma once
// Click-to-read on the chart picture: what a press points at (a body, a cusp, a star, the
// lunar day, a degree, a cell of the return's aspect grid ...) and the short text written
// for it from the paragraphs of the folder TEXTS. The text goes to the click-to-read
// window, which reads it aloud when automatic reading is on.
#include "interp/documentchart.h"
#include "interp/interpretationtexts.h"
#include "wheel/chartclickreader.h"

#include <string>
#include <vector>

namespace vm {

enum class ClickKind {
  Nothing,       // nothing to show; the main window keeps the focus
  Degree,        // left button: the zodiac degree of a body, cusp or point
  Body,          // a body of the current chart, or its Part of Fortune
  ReturnBody,    // a body of a return shown alone
  Cusp,          // a cusp of the house table
  MoonSign,      // the Moon's sign in the header
  LunarDay,      // the lunar day in the header
  VoidMoon,      // the void-of-course Moon
  DayRuler,      // the ruler of the day (horary and election charts)
  HourRuler,     // the ruler of the hour
  Star,          // a fixed star of the planet table or of the star lines
  ReturnCusp,    // a cusp row of the return's side table in the double wheel
  ReturnRow,     // a body row of that table
  ReturnAspect,  // a cell of the return's aspect grid
  AspectTable,   // inside the aspect circle: the aspect table (or the combination window)
};

struct ClickTarget {
  ClickKind kind = ClickKind::Nothing;
  BodyIndex body = NoBody;     // -7..13 (South Node given as the North Node)
  int sign = 0;                // 1..12
  int house = 0;               // 1..12; 0 without houses
  int cusp = 0;                // 1..12
  int degree = 0;              // Degree: the degree within the sign, counted from 1
  double longitude = 0;        // Degree: the longitude pressed
  bool antiscion = false;      // Degree: write the antiscion of the body too
  bool critical = false;       // Degree: a critical degree (horary and election charts)
  std::string star;            // Star: the star's name (Windows-1251)
  int gridLine = 0;            // ReturnAspect: the grid line 1..33
  std::string entry;           // ReturnAspect: the pressed cell up to and including its ','
  bool partOfFortune = false;  // Body/ReturnRow: the Part of Fortune row
};

// The target of a press on the chart picture. The press carries the hit geometry and the
// body whose glyph box holds the pointer.
ClickTarget ChartPressTarget(const WheelInputs& in, const ChartPress& press);

// The text of one click: lines in Windows-1251 and the text file the window's editing
// button opens (relative to the program folder; empty when there is none).
struct ClickText {
  std::vector<std::string> lines;
  std::string readerTextFile;
};

// What the writers read besides the chart: the СТЭ-conjunction return, whose texts are
// not looked up.
struct ClickContext {
  const DocumentChart& chart;
  const InterpretationTexts& texts;
  bool steConjunction = false;
};

ClickText WriteClickText(const ClickContext& c, const ClickTarget& target);

// The aspect paragraph of a key "PP.CCC.QQ" (from column 2): the lines after the key up to
// a blank line. A line beginning with '$' ends the search without a find; every line of the
// file, the last included, is tested. Empty when nothing was found.
std::vector<std::string> FindAspectParagraphs(const Lines& lines, int p1, const std::string& code,
                                              int p2);

}  // namespace vm
