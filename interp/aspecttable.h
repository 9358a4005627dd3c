#pragma once
// The aspect table: where the entries of the planet-table aspect lists stand in the table
// window (nine cells to a line, each point's row beginning a new line), and the text a right
// click on one entry writes into the click-to-read window: the sentence naming both
// points, the orb and its kind, the Sun's phases of a horary chart and the paragraph of
// the aspect from the aspect text file of the chart kind.
#include "chartdata/chartkinds.h"
#include "interp/interpretationtexts.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// One entry as the table places it.
struct AspectTableEntry {
  int row = 0;       // planet-table row 1..33
  int line = 0;      // text line of the table, counted from 0
  int column = 0;    // its first cell, 0..8
  int cells = 1;     // the cells it takes
  int x = 0, y = 0;  // where its text is drawn
  std::string text;  // the entry up to and including its ',' (Windows-1251)
};

struct AspectTableLayout {
  std::vector<int> rowLine;  // the line of each row's glyph, rows 1..rowCount at [row - 1]
  std::vector<AspectTableEntry> entries;
  int lines = 0;  // lines used in all (L after the last row)
};

// The width an entry's text takes when drawn (picture units); none: every entry fits its
// cell.
using AspectEntryWidth = std::function<int(const std::string& entry)>;

// rows: the 33 row texts, TableRow r at [r - 1]; rowCount 20 without houses, 33 with. An
// entry wider than its cell of 88 units (an aspect named by its angle, "100° As (0.4)")
// takes the following cells too, and goes to the next line when they are not there.
AspectTableLayout LayOutAspectTable(const std::array<std::string, 33>& rows, int rowCount,
                                    bool legacyWindows = false, const AspectEntryWidth& width = {});

// The entry under a click (y already includes the scroll position); of two overlapping
// boxes the later entry wins. Nothing when the click misses every entry.
std::optional<AspectTableEntry> AspectTableEntryAt(const AspectTableLayout& layout, int x, int y);

// The Sun's phases of a horary chart, by the angular distance between the Sun and a body.
enum class SunPhase {
  None,        // 17° and more
  Heart,       // less than 17 minutes of arc: "в сердце Солнца"
  Combust,     // 17' up to 8.5°: "сожжён(а) Солнцем"
  UnderBeams,  // 8.5° up to 17°: "под лучами Солнца"
};
SunPhase SunPhaseOfDistance(double degrees);

// What the entry text reads of the chart.
struct AspectEntryChart {
  ChartKind displayedKind = ChartKind::Natal;  // DisplayedChartKind
  int twoChartView = 1;
  std::string returnKindLabel;  // "соляр" or "лунар" (Windows-1251)
  ChartSex sex = ChartSex::None;
  // The motion of a point of the planet table (row 1..33) in longitude, or in declination
  // for parallels; cusps may answer 0.
  std::function<double(int row, bool declination)> motion;
  // Longitude of a TableRow body 1..21 (for the Sun's phases of a horary chart).
  std::function<double(int row)> longitude;
  bool combustOnlyInSunSign = false;     // horary option "Сожжение - в одном знаке с Солнцем"
  bool underBeamsOnlyInSunSign = false;  // "Под лучами Солнца - в одном знаке с Солнцем"
  // The perfection analysis of a horary chart, given the entry's row, the row's aspect
  // point number, the partner's ObjectCode and the entry: the lines to add after the Sun's
  // phases (the judgement lives above the texts).
  std::function<std::vector<std::string>(int row, int rowPoint, int partner, const std::string& entry)>
      horaryAnalysis;
};

struct AspectEntryText {
  std::vector<std::string> lines;         // Windows-1251
  std::vector<std::size_t> headingLines;  // the election headings (shown purple, underlined)
  std::string readerTextFile;             // the last text file read, relative to the program folder
};

// The text of a right click on entry `entry` of planet-table row `row`.
AspectEntryText WriteAspectEntryText(const AspectEntryChart& chart, const InterpretationTexts& texts,
                                     int row, const std::string& entry);

}  // namespace vm
