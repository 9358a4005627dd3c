#pragma once
// What the theme table says: its eleven columns (lists, hints, theme names), the layout
// of its day rows and clicks, and the texts of a clicked theme for the reader and for the
// day document, with the paragraphs of "Texts\Prognos.txt".
#include "core/textfile.h"
#include "forecast/month/dayscoring.h"

#include <array>
#include <string>

namespace vm {

// One column of the table.
struct ThemeTableColumn {
  int xFrom, xTo;      // the column's cells
  int benefic;         // list of the green bar, or the mark list for columns 9..11
  int destructive;     // list of the red bar; -1 for a mark column
  const char* hint;    // the header hint (UTF-8)
  const char* theme;   // the theme's name in the texts (UTF-8)
  const char* legend;  // the legend line (UTF-8)
};
inline constexpr int kThemeCount = 11;
const std::array<ThemeTableColumn, kThemeCount>& ThemeTableColumns();
// Theme 1..11 of a point x of the table; 0 for the date column, -1 outside or on a border.
int ThemeColumnAt(int x);

// The table's rows: the top of day d's row (c), the total height and the printable
// heights without and with the legend.
int ThemeTableRowTop(int day);
int ThemeTablePrintableHeight(int days);
int ThemeTablePrintableHeightWithLegend(int days);
// The day under a point y of the image (y already with the scroll position); 0 none.
int ThemeTableDayAt(int y, int days);

// "Texts\Prognos.txt": the paragraph of theme 1..11 and kind 1 (the positive side) or 2
// (the negative side); empty when the key is missing. The first matching key wins.
std::string PrognosParagraph(const Lines& file, int theme, int kind);
// The keys the table asks for.
struct PrognosKey {
  int theme, kind;
};
std::vector<PrognosKey> PrognosKeys();

// "очень высокая." .. "- крайне низкая. ...".
std::string ThemeProductivityText(int benefic, int destructive);
// The probability bounds of a benefic or destructive score: round(v / 4 + 3), round(v / 1.5 + 7);
// of a mark 0..3: (1, 5), (5, 20), (15, 35), (25, 45).
std::pair<int, int> ThemeScoreProbability(int value);
std::pair<int, int> ThemeMarkProbability(int mark);

// The lines a click adds about theme t of a day: for the reader window (from an empty
// line) or as a section of the day document (from a rule line and an empty line). b and d are the theme's values of the day (for
// marks d is the mark). Windows-1251.
Lines ThemeReadingLines(int theme, int benefic, int destructive, const Lines& prognos, bool document);
// The values of theme t (1..11) on day d: benefic and destructive, or 0 and the mark.
std::pair<int, int> ThemeValues(const DayThemeScores& scores, int theme, int day);

// "Четверг, 7 января 2027 года." (Windows-1251).
std::string ThemeDayHeading(int day, int month, int year);
// "Прогноз на день\<name> - 7.01.2027 .rtf", the name made safe for a path.
std::string ThemeDayDocumentPath(const std::string& chartName, int day, int month, int year);

}  // namespace vm
