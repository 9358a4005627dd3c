#include "core/cp1251.h"
#include "core/utf8text.h"
#include "forecast/longterm/longtermpage.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

std::string cell(int moving, int angle, int natal, const char* look) {
  return PageCellKey(moving, angle, natal) + look;
}

// Three months of one row: a continuing influence keeps its line, a new one takes the
// lowest line free in both months, one that returns after a gap keeps no line.
TEST(LongTermPage, SlotPlacementOverThreeMonths) {
  const std::string a1 = cell(1, 90, 2, "A1"), b1 = cell(2, 120, 5, "B1");
  const std::string a2 = cell(1, 90, 2, "A2"), b2 = cell(2, 120, 5, "B2"), c2 = cell(3, 0, 14, "C2");
  const std::string b3 = cell(2, 120, 5, "B3"), c3 = cell(3, 0, 14, "C3"), d3 = cell(4, 60, 1, "D3");
  const std::string a3 = cell(1, 90, 2, "A3");

  const SlotList m1 = PlaceMonthCells(SlotList{}, {a1, b1});
  EXPECT_EQ(m1[0], a1);
  EXPECT_EQ(m1[1], b1);

  // B continues before A in the hit order but keeps its own line 2; C takes line 3.
  const SlotList m2 = PlaceMonthCells(m1, {b2, c2, a2});
  EXPECT_EQ(m2[0], a2);
  EXPECT_EQ(m2[1], b2);
  EXPECT_EQ(m2[2], c2);

  // A is gone; D cannot take line 1 (used last month) and goes to line 4.
  const SlotList m3 = PlaceMonthCells(m2, {d3, c3, b3});
  EXPECT_EQ(m3[0], "");
  EXPECT_EQ(m3[1], b3);
  EXPECT_EQ(m3[2], c3);
  EXPECT_EQ(m3[3], d3);

  // A returning hit after its gap takes the lowest line free in both months.
  const SlotList m4 = PlaceMonthCells(m3, {a3});
  EXPECT_EQ(m4[0], a3);

  EXPECT_EQ(MonthColumnHtml(m3),
            "<td valign=top><table width=100% cellpadding=0 cellspacing=0><tbody style=\"font-family:tahoma;"
            "font-size:9px\"><tr height=16><td>&nbsp;</td></tr><tr height=2><td><img src=6.gif></td></tr>B3"
            "<tr height=2><td><img src=6.gif></td></tr>C3<tr height=2><td><img src=6.gif></td></tr>D3</table></td>");
  EXPECT_EQ(MonthColumnHtml(SlotList{}),
            "<td valign=top><table width=100% cellpadding=0 cellspacing=0><tbody style=\"font-family:tahoma;"
            "font-size:9px\"><tr height=16><td>&nbsp;</td></tr></table></td>");
}

TEST(LongTermPage, HitsBeyondTheHundredthAreDropped) {
  std::vector<std::string> hits;
  for (int i = 0; i < 105; ++i) hits.push_back(cell(i % 13 + 1, 0, i, "x"));
  const SlotList placed = PlaceMonthCells(SlotList{}, hits);
  EXPECT_EQ(placed[99], hits[99]);
}

TEST(LongTermPage, KeysBackgroundsAndCycles) {
  EXPECT_EQ(PageCellKey(1, -90, 14), "0109014");
  EXPECT_EQ(PadTwoDigits(""), "00");
  EXPECT_EQ(PadThreeDigits("7"), "007");
  EXPECT_EQ(PadThreeDigits("1234"), "1234");
  struct Colour {
    long value;
    const char* background;
  };
  const Colour colours[] = {{0x0000FF, "ffe3e0"}, {0xFF0000, "e0e3ff"}, {0x008000, "e0f0e0"}, {0x00FFFF, "ffffaa"}, {0xC0C0C0, "e6e6e6"}, {0x123456, ""}};
  for (const Colour& c : colours) EXPECT_EQ(LightBackgroundOfColour(c.value), c.background) << c.value;
  auto cycle = [](int m, int y) { return Utf8FromCp1251(ProfectionCycleText(m, y, 5, 1990)).utf8(); };
  EXPECT_EQ(cycle(5, 1990).substr(0, 1), "1");  // the birth month: first cycle
  EXPECT_NE(cycle(5, 1990).find("0-12"), std::string::npos);
  EXPECT_EQ(cycle(3, 2002).substr(0, 1), "1");  // 142 months after
  EXPECT_EQ(cycle(4, 2002).substr(0, 1), "2");  // 143 months after: second cycle
  EXPECT_NE(cycle(4, 2002).find("12-24"), std::string::npos);
  EXPECT_EQ(cycle(1, 1970).substr(0, 1), "2");  // before birth: by the absolute count
}

}  // namespace
}  // namespace vm
