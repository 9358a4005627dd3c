#pragma once
// The planet table's rows: for one chart point, the list of its aspects to the other points
// of the chart with orb and motion, its mutual receptions and its parallels, in the text
// that the wheel's table shows and the aspect table, the rule language and the horary
// judgement read again. Each entry ends with ',':
//   aspect       angle label, partner label, "  (", orb, motion letter, ")"
//   antiscion    angle label, partner label, " A  (", orb, letter, ")"     (horary chart)
//   reception    "ВР-У  ", "ВР-Э  ", "ВР-И  " or "ВР-П  ", partner label
//   parallel     glyph 230 or 231 (contraparallel), blank, partner label, "  (", orb, letter, ")"
// Motion letters: 'a' applying, 's' separating, 'p' and 'i' the same when partile.
#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/points.h"

#include <span>
#include <string>

namespace vm {

// Which motion the horary judgement asks of the aspect entries of a row.
enum class RowMotionFilter : int {
  All = 0,
  ApplyingOnly = 61,    // 'a' and 'p' entries, no antiscia
  SeparatingOnly = 62,  // 's' and 'i' entries, no antiscia
};

// The points the row's point is compared with: those of the current chart, or those of the
// radix beside a return or a combined chart (by longitude; the radix keeps no motion and no
// declinations, so its points stand still and the row lists no parallels with them).
enum RowChart : int { kRowCurrentChart = 1,
                      kRowRadixChart = 2 };

// The Moon's lists of the results that the Moon's row of a horary or search chart appends
// to; none for a row made from a copy of the store.
struct MoonLists {
  std::string* aspects = nullptr;       // moonAspectText
  std::string* conjunctions = nullptr;  // moonConjunctionText
};

// The text of planet-table row 1..33 (TableRow; 22..33 the cusps I..XII) of the store's
// chart against the points of rowChart (RowChart); the Moon's row appends to the lists given.
std::string PlanetRowText(const ChartStore& store, const ChartData& chart, MoonLists moon, int row,
                          int rowChart, RowMotionFilter filter);

// The text of row 1..33 of the store's current chart, made from the store and chart alone:
// the Moon's lists are not appended to.
std::string CurrentChartRowText(const ChartStore& store, const ChartData& chart, int row);

// The texts of rows 1..rowCount of the store's current chart whose point the chart shows,
// each as CurrentChartRowText makes it, into rows[row] (the others left as they are); each
// pair of points is met once for both its rows. `rows` has a place for every row number up
// to rowCount.
void CurrentChartRowTexts(const ChartStore& store, const ChartData& chart, int rowCount, std::span<std::string> rows);

// The table's number format: whole part, '.', one tenth that is never 8 and never carries
// into the whole part ("2.9" for 2.97, "0.9" for 0.84, "0.7" for 0.78).
void OneDecimalText(double x, std::string& text);
// The same written at `out`, which has room for 32 characters; returns the end.
char* OneDecimalChars(double x, char* out);

// Row maps: the OrbTable row, the BodyIndex (rows 22..33 stand for themselves) and the
// line of a table row's orb in the horary settings (17 and above: no orb).
int OrbClassOfRow(int row);
BodyIndex TableRowToBodyIndex(int row);
int HoraryOrbLineOfRow(int row);
// The label of a row's point in the entries of other rows: one glyph character for rows
// 1..21, the cusp numeral for 22..33.
std::string RowPointLabel(int row);

}  // namespace vm
