#pragma once
// Pieces of the long-term forecast page (long.htm): the cell keys, the placing of one
// month's cells so that a continuing influence keeps its line from month to month, the
// month column they make, the light cell backgrounds of the aspect colours and the
// profection cycle of the first month.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// A number's text with leading zeros to two or three places; a longer text stays itself.
std::string PadTwoDigits(std::string_view text);
std::string PadThreeDigits(std::string_view text);

// The seven characters in front of a keyed cell: moving point, angle, natal point.
std::string PageCellKey(int movingPoint, int angle, int natalPoint);

// Cell texts of one row and month, positions 1..100 at indices 0..99; empty means free.
using SlotList = std::array<std::string, 100>;

// Places this month's keyed hits: a hit whose key stood at a position of the previous
// month takes that position when it is still free; any other hit takes the lowest
// position free in both months. Hits beyond the 100th are dropped.
SlotList PlaceMonthCells(const SlotList& previous, const std::vector<std::string>& hits);

// The month's column of a keyed row: every position up to the lowest used one, free ones
// as blank lines, cells without their keys.
std::string MonthColumnHtml(const SlotList& placed);

// The light background ("e0f0e0" …) of one of the sixteen standard colours; empty for any
// other colour.
std::string LightBackgroundOfColour(long colour);

// The profection cycle of the first month of the page: "1<font face=arial>-й цикл …".
std::string ProfectionCycleText(int firstMonth, int firstYear, int birthMonth, int birthYear);

}  // namespace vm
