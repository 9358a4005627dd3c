#pragma once
// The point tables of the menu "Таблицы" as fixed-column lines: midpoints of point pairs by
// longitude and by declination, and the Arabic parts of the formulas in TEXTS\Parses.txt.
// The builders read the chart of the store they are given; the table window's search
// reads the same columns back (see tablesearch.h), so the layouts are fixed.
#include "chart/chartstore.h"

#include <string>
#include <vector>

namespace vm {

// One line of a table, Windows-1251.
using TableLines = std::vector<std::string>;

// "Сц(3) Лн(8) " …: the planets (and with houses the Ascendant and the Midheaven) within
// 9.5 degrees of a longitude, with the distance rounded to whole degrees.
std::string ConjunctionList(const ChartStore& s, double longitude);

// The 19 midpoint points by longitude (1 Sun .. 11 Chiron, 12 and 13 the nodes, 14 Asc,
// 15 Dsc, 16 MC, 17 IC, 18 Vertex, 19 Antivertex) and the 11 points by declination.
std::string MidpointPointName(int point);
double MidpointPointLongitude(const ChartStore& s, int point);
double MidpointPointDeclination(const ChartStore& s, int point);
// Whether a point is a body the ephemeris library cannot give at the chart's moment (Chiron
// outside its years): it takes part in no midpoint, parallel or conjunction list.
bool MidpointPointMissing(const ChartStore& s, int point);
// The nearer midpoint of two longitudes.
double NearerMidpoint(double first, double second);

TableLines MidpointsByLongitude(const ChartStore& s);    // 171 lines (153 without Chiron)
TableLines MidpointsByDeclination(const ChartStore& s);  // 55 lines (45 without Chiron)

// The Arabic parts of a formulas file's lines. Lines that do not begin with '$' are
// comments. A part whose formula cannot be read is left out and its line number (from 1)
// listed in badLines.
struct PartsTable {
  TableLines lines;
  std::vector<int> badLines;
};
PartsTable ArabicParts(const ChartStore& s, const std::vector<std::string>& formulaLines);

// The longitude of one formula text ("К01+ЛУН~СОЛ"), with the sign each '*' and '~' took;
// nothing when an operand is unknown.
struct PartFormula {
  double longitude = 0;
  std::string shownSigns;  // the formula's operators as used: '+' or '-' each
};
bool EvaluatePartFormula(const ChartStore& s, const std::string& formula, bool nightFormulaOn, bool byDay,
                         PartFormula& out);

// Whether a chart by day: the Sun in houses 7 to 12 (the night formula is off: always day).
bool ChartIsByDay(const ChartStore& s);

}  // namespace vm
