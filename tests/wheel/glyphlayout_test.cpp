#include "wheel/chartglyphs.h"
#include "chart/chartstore.h"
#include "wheel/glyphlayout.h"
#include "tests/chart/chartfixture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <initializer_list>
#include <vector>

namespace vm {
namespace {

// Entries with the given shown longitudes first, every other body hidden far below 0.
std::array<double, kGlyphEntries> entries(std::initializer_list<double> shown) {
  std::array<double, kGlyphEntries> e;
  e.fill(kGlyphUnused);
  EXPECT_LT(shown.size(), e.size()) << "the last place stays spare";
  std::size_t i = 0;
  for (double x : shown) {
    if (i + 1 >= e.size()) break;
    e[i++] = x;
  }
  for (; i + 1 < e.size(); ++i) e[i] = -300.0 - double(i);
  return e;
}

// The placed values of the shown entries, in sorted order.
std::vector<double> placed(const GlyphLayout& layout) {
  std::vector<double> out;
  for (int i = 0; i < kGlyphEntries; ++i)
    if (IsShownGlyphEntry(layout.sortedLongitude[i])) out.push_back(layout.placedGlyph[i]);
  return out;
}

TEST(GlyphPlacement, CloseBodiesPushedForwardInOneRowOrSpreadOverThree) {
  EXPECT_EQ(placed(PlaceGlyphs(entries({10.0, 11.0, 12.0}), 4.0, 0)),
            (std::vector<double>{10.0, 14.0, 18.0}));
  EXPECT_EQ(placed(PlaceGlyphs(entries({12.0, 10.0, 11.0}), 5.0, 2)),
            (std::vector<double>{10.0, 1011.0, 2012.0}));
}

TEST(GlyphPlacement, PastZeroMakesRoomAfterTheLargestLongitude) {
  GlyphLayout layout = PlaceGlyphs(entries({358.0, 1.0}), 4.0, 0);
  EXPECT_EQ(placed(layout), (std::vector<double>{2.0, 358.0}));
  EXPECT_EQ(layout.placedGlyph[0], kGlyphUnused);  // hidden entries sort first, unplaced
  EXPECT_EQ(layout.sortedLongitude[kGlyphEntries - 1], kGlyphUnused);
}

TEST(GlyphPlacement, HiddenBodiesTakeNoPlace) {
  // The middle body hidden, and a hidden body at exactly 0 degrees (stored as -0.0).
  EXPECT_EQ(placed(PlaceGlyphs(entries({10.0, -11.0, 12.0}), 4.0, 0)),
            (std::vector<double>{10.0, 14.0}));
  EXPECT_EQ(placed(PlaceGlyphs(entries({-0.0, 2.0}), 4.0, 0)), (std::vector<double>{2.0}));
}

TEST(GlyphPlacement, TwoRowsAlternateAndReturnToTheFirstAfterAGap) {
  std::vector<double> expected = {10.0, 1011.0, 14.5, 1015.5, 19.0, 1020.0, 23.5, 1024.5,
                                  28.0, 32.5};  // the tenth is 7 beyond the eighth: row 0
  for (double x = 100.0; x <= 200.0; x += 10.0) expected.push_back(x);
  GlyphLayout layout = PlaceGlyphs(
      entries({10, 11, 12, 13, 14, 15, 16, 17, 18, 24, 100, 110, 120, 130, 140, 150, 160, 170,
               180, 190, 200}),
      4.5, 1);
  EXPECT_EQ(placed(layout), expected);
  EXPECT_EQ(PlacedGlyphRow(layout.placedGlyph[3]), 1);
  EXPECT_EQ(PlacedGlyphAngle(layout.placedGlyph[3]), 15.5);
}

TEST(GlyphPlacement, RowsValueOutsideTheDesignRangeIsHeldToIt) {
  EXPECT_EQ(placed(PlaceGlyphs(entries({10.0, 11.0, 12.0, 13.0}), 5.0, 5)),
            (std::vector<double>{10.0, 1011.0, 2012.0, 15.0}));
  EXPECT_EQ(placed(PlaceGlyphs(entries({10.0, 11.0}), 0.0, 0)),
            (std::vector<double>{10.0, 11.0}));
}

using ChartGlyphs = fixture::ChartFixture;

TEST_F(ChartGlyphs, CurrentChartAndRadixWithTheirSpacings) {
  spreadPlanets();
  place(body::Sun, 350.0);
  place(body::Moon, 351.0);
  place(body::Chiron, 352.0);  // hidden
  for (BodyIndex b = body::First; b <= body::Last; ++b)
    pos().radixLongitude[b] = pos().longitude[b];
  store().houseSystemInUse = HouseSystem::NoHouses;
  const ChartGlyphLayouts placed = PlaceChartGlyphs(store(), 4.0);
  const GlyphLayout& now = placed.chart;
  const GlyphLayout& radix = placed.radix;
  // Sorted: the hidden Chiron, Proserpina .. Ceres and Part of Fortune (all negated) first.
  EXPECT_EQ(now.sortedLongitude[0], -352.0);
  int sun = 0;
  while (now.sortedLongitude[sun] != 350.0) ++sun;
  EXPECT_EQ(now.placedGlyph[sun + 1], 354.0);    // the Moon pushed by 4
  EXPECT_EQ(radix.placedGlyph[sun + 1], 355.0);  // by 5 in the radix
  EXPECT_EQ(now.placedGlyph[0], kGlyphUnused);
}

// The sorted entries are those of a stable sort: equal values, 0 and -0 among them, keep their
// order; a NaN, which compares with nothing, leaves the exchanges of neighbours to stop at it.
TEST(GlyphPlacement, SortIsStableAndStopsAtANaN) {
  auto bits = [](const std::vector<double>& v) {
    std::vector<std::uint64_t> b;
    for (double x : v) b.push_back(std::bit_cast<std::uint64_t>(x));
    return b;
  };
  std::mt19937 random(5);
  std::uniform_int_distribution<int> pick(0, 7);
  const double kValues[] = {0.0, -0.0, 12.5, -12.5, 359.75, 10000.0, 1e-300, -300.0};
  for (int run = 0; run < 2000; ++run) {
    std::vector<double> v(kGlyphEntries);
    for (double& x : v) x = kValues[pick(random)];
    std::vector<double> expected = v;
    std::stable_sort(expected.begin(), expected.end());
    SortDoubles(v.data(), kGlyphEntries);
    ASSERT_EQ(bits(v), bits(expected)) << "run " << run;
  }
  // With a NaN the neighbours are exchanged pass by pass: nothing crosses it.
  std::vector<double> withNaN = {3.0, 1.0, std::nan(""), 2.0, 0.5};
  SortDoubles(withNaN.data(), 5);
  EXPECT_EQ(withNaN[0], 1.0);
  EXPECT_EQ(withNaN[1], 3.0);
  EXPECT_TRUE(std::isnan(withNaN[2]));
  EXPECT_EQ(withNaN[3], 0.5);
  EXPECT_EQ(withNaN[4], 2.0);
}

}  // namespace
}  // namespace vm
