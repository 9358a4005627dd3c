/*
 * Cuts a planet-table row text into comma-ended entries and reads the parts of one entry by byte
 * position and by its parentheses. AspectListRow supplies the row, AspectListEntries the pieces,
 * and the Entry functions each take one piece. The pieces are views into the row's text, so that
 * text must outlive them.
 */
#include "horary/aspectentries.h"

#include "horary/aspectwords.h"
#include "chart/chartresults.h"

namespace vm::horary {

const std::string& AspectListRow(const ChartContext& chart, int row) {
  static const std::string empty;
  if (row < 1 || row > kPlanetTableRows) return empty;
  return chart.results.planetRowTexts[row];
}

std::vector<std::string_view> AspectListEntries(std::string_view row) {
  std::vector<std::string_view> entries;
  size_t start = 0;
  while (start < row.size()) {
    size_t comma = row.find(',', start);
    // The comma stays with its entry and a last piece without one is kept: "x,y" gives "x," and
    // "y".
    size_t end = comma == std::string_view::npos ? row.size() : comma + 1;
    entries.push_back(row.substr(start, end - start));
    start = end;
  }
  return entries;
}

unsigned char EntryGlyph(std::string_view entry) {
  return entry.empty() ? 0 : static_cast<unsigned char>(entry[0]);
}

unsigned char EntryPartnerGlyph(std::string_view entry) {
  if (entry.size() < 2) return 0;
  if (entry[1] == ' ' && entry.size() > 2) return static_cast<unsigned char>(entry[2]);
  return static_cast<unsigned char>(entry[1]);
}

bool EntryIsAntiscia(std::string_view entry) { return entry.find(" A  (") != std::string_view::npos; }

char EntryDirection(std::string_view entry) {
  size_t close = entry.rfind(')');
  if (close == std::string_view::npos || close == 0) return 0;
  return entry[close - 1];
}

std::string_view EntryOrbText(std::string_view entry) {
  size_t open = entry.find('(');
  size_t close = entry.rfind(')');
  // At least one character must stand between the parentheses, or the unsigned count close - open
  // - 2 would wrap.
  if (open == std::string_view::npos || close == std::string_view::npos || close < open + 2)
    return {};
  return entry.substr(open + 1, close - open - 2);
}

bool EntryNames(std::string_view entry, int row) {
  return entry.find(static_cast<char>(RowListGlyph(row))) != std::string_view::npos;
}

}  // namespace vm::horary
