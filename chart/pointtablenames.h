#pragma once
// The names around a point table: the table window's caption, the column header, the help
// topic, the folder and the file name of a saved table or search result.
#include "chart/tablesearch.h"
#include "chartdata/currentchart.h"
#include "chartdata/modecodes.h"
#include "core/utf8text.h"

#include <string>

namespace vm {

// What the names are made of: the chart shown and how it is shown.
struct TableChartContext {
  ChartKind displayedKind = ChartKind::Natal;
  ChartData chart;              // the current chart (universal time)
  bool steConjunction = false;  // the solar return is the СТЭ-конъюнкция
  bool nightFormulaOn = false;  // the Part of Fortune's day and night formulas
  bool byDay = true;            // the Sun in houses 7 to 12
  std::string relocationPlace;  // the place of a relocation (Windows-1251)
};

// All texts below are Windows-1251.
std::string PointTableCaption(PointTableKind kind, const TableChartContext& c);
std::string PointTableColumnHeader(PointTableKind kind);
int PointTableColumnHeaderLeft(PointTableKind kind);
std::string PointTableSearchLabel(PointTableKind kind);  // "Парсы в" ...
Utf8Text PointTableHelpTitle(PointTableKind kind);
// The folder under the program folder where the tables are saved.
Utf8Text PointTableFolder(PointTableKind kind);

// What a search result's file name continues with.
struct SearchNaming {
  bool declination = false;
  bool parallel = true;  // declination: the parallel box was filled
  std::string point;     // the point box's text as typed or chosen
  std::string aspect;    // the aspect box's text
};
// The file name of a saved table (no search) or search result, ending in ".rtf".
std::string SavedTableFileName(const TableChartContext& c, const SearchNaming* search);

}  // namespace vm
