/*
 * Builds small text pieces of the long-term page from plain values, touching no file and no shared
 * state. PageCellKey makes the key that stands in front of a cell, PlaceMonthCells compares keys
 * to choose each cell's line against the month before, and MonthColumnHtml strips the keys while
 * it writes the column.
 */
#include "forecast/longterm/longtermpage.h"

#include "core/cp1251.h"

#include <cstdlib>

namespace vm {

std::string PadTwoDigits(std::string_view text) {
  if (text.size() >= 2) return std::string(text);
  return std::string(2 - text.size(), '0') + std::string(text);
}

std::string PadThreeDigits(std::string_view text) {
  if (text.size() >= 3) return std::string(text);
  return std::string(3 - text.size(), '0') + std::string(text);
}

std::string PageCellKey(int movingPoint, int angle, int natalPoint) {
  // Moving point 5, angle -90 and natal point 13 give 05, 090 and 13, so 0509013; kKeyLength
  // relies on these seven characters.
  return PadTwoDigits(std::to_string(movingPoint)) + PadThreeDigits(std::to_string(std::abs(angle))) +
         PadTwoDigits(std::to_string(natalPoint));
}

namespace {
constexpr std::size_t kKeyLength = 7;
std::string_view keyOf(const std::string& cell) { return std::string_view(cell).substr(0, kKeyLength); }
}  // namespace

SlotList PlaceMonthCells(const SlotList& previous, const std::vector<std::string>& hits) {
  SlotList placed;
  const std::size_t count = std::min<std::size_t>(hits.size(), placed.size());
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& hit = hits[k];
    std::size_t at = placed.size();
    for (std::size_t l = 0; l < placed.size(); ++l)
      if (!previous[l].empty() && placed[l].empty() && keyOf(previous[l]) == keyOf(hit)) {
        at = l;
        break;
      }
    // A new hit skips a line that was used last month even when that influence has ended, so it
    // cannot look like its continuation. The line is open again a month later.
    if (at == placed.size())
      for (std::size_t l = 0; l < placed.size(); ++l)
        if (previous[l].empty() && placed[l].empty()) {
          at = l;
          break;
        }
    if (at < placed.size()) placed[at] = hit;  // no free line: the hit is dropped
  }
  return placed;
}

std::string MonthColumnHtml(const SlotList& placed) {
  // Starting at 1 gives a month without cells one blank line instead of an empty table.
  std::size_t n = 1;
  for (std::size_t l = 0; l < placed.size(); ++l)
    if (!placed[l].empty()) n = l + 1;
  std::string html =
      "<td valign=top><table width=100% cellpadding=0 cellspacing=0><tbody style=\"font-family:tahoma;font-size:9px\">";
  for (std::size_t r = 1; r <= n; ++r) {
    const std::string& cell = placed[r - 1];
    html += cell.empty() ? std::string("<tr height=16><td>&nbsp;</td></tr>")
                         : cell.substr(std::min(kKeyLength, cell.size()));
    if (r < n) html += "<tr height=2><td><img src=6.gif></td></tr>";
  }
  html += "</table></td>";
  return html;
}

std::string LightBackgroundOfColour(long colour) {
  switch (colour) {
    case 0x000000:
    case 0x808080:
    case 0xC0C0C0:
    case 0xFFFFFF: return "e6e6e6";
    case 0x000080:
    case 0x0000FF: return "ffe3e0";
    case 0x008000:
    case 0x008080:
    case 0x00FF00:
    case 0x808000: return "e0f0e0";
    case 0x00FFFF: return "ffffaa";
    case 0x800000:
    case 0xFF0000:
    case 0xFFFF00: return "e0e3ff";
    case 0x800080:
    case 0xFF00FF: return "ffe0ff";
    default: return {};
  }
}

std::string ProfectionCycleText(int firstMonth, int firstYear, int birthMonth, int birthYear) {
  // Months are counted with the birth month as 1. Birth in 5.1980 and a first month of 1.2013 give
  // 393, which holds two full spans of 144, hence cycle 3 and ages 24-36.
  const int k = 12 * (firstYear - birthYear) + firstMonth - birthMonth + 1;
  const int c = std::abs(k) / 144;
  return std::to_string(c + 1) + Ru("<font face=arial>-й цикл<br><img src=4h.gif width=90><br></font>") +
         "(<font face=\"courier new\">" + std::to_string(12 * c) + "-" + std::to_string(12 * c + 12) +
         Ru("<font face=arial> лет)<br>");
}

}  // namespace vm
