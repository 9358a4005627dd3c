// The wheel of a computed chart laid out: its size by the design, the aspects on the aspect
// circle and the glyphs of both charts.
#include "wheel/wheellayout.h"

#include "chart/chartaccessors.h"
#include "chart/combinedchart.h"
#include "chart/chartcomputefiles.h"
#include "core/timebase.h"
#include "tests/chart/computefixture.h"

#include <cmath>
#include <filesystem>
#include <utility>

namespace vm {
namespace {

class ChartWheelLayout : public fixture::ComputeFixture {
 protected:
  WheelGeometry wheel_;
};

TEST_F(ChartWheelLayout, AspectsAndGlyphsOfTheRealChart) {
  compute("XR");
  const WheelLayout layout = LayOutChartWheel(context(), 0, wheel_);

  // The display list: pens, marks, lines and glyphs, every line from the aspect circle
  // (coordinates truncated; reception lines drawn one unit aside).
  const DisplayList& list = layout.displayList;
  ASSERT_GT(list.count(), 4);
  EXPECT_EQ(list.count(), results().aspectDrawing.count());
  EXPECT_EQ(list.records()[0].kind, kDisplayPen);
  int lines = 0;
  ASSERT_EQ(static_cast<int>(list.records().size()), list.count());
  for (int i = 0; i < list.count(); ++i) {
    const DisplayRecord& rec = list.records()[i];
    EXPECT_TRUE(rec.kind >= kDisplayPen && rec.kind <= kDisplayGlyph) << i;
    if (rec.kind != kDisplayLine) continue;
    ++lines;
    for (auto [x, y] : {std::pair{rec.x1, rec.y1}, std::pair{rec.x2, rec.y2}})
      EXPECT_NEAR(std::hypot(x - wheel_.centreX, y - wheel_.centreY), wheel_.aspectRadius - 2, 2.5);
  }
  EXPECT_GT(lines, 0);

  // Glyphs: the shown bodies sorted by longitude, each placed at or after its longitude.
  const GlyphLayout& g = layout.glyphLayout;
  int shown = 0;
  for (int i = 0; i < kGlyphEntries; ++i) {
    if (i > 0) { EXPECT_LE(g.sortedLongitude[i - 1], g.sortedLongitude[i]); }
    if (!IsShownGlyphEntry(g.sortedLongitude[i])) {
      EXPECT_EQ(g.placedGlyph[i], kGlyphUnused);
      continue;
    }
    ++shown;
    ASSERT_TRUE(IsPlacedGlyph(g.placedGlyph[i]));
    const double pushed = Norm360(PlacedGlyphAngle(g.placedGlyph[i]) - g.sortedLongitude[i]);
    EXPECT_LT(pushed, 60) << i;
  }
  int expected = 0;
  for (BodyIndex b = body::First; b <= body::Last; ++b)
    expected += IsBodyShown(store(), b, store().houseSystemInUse);
  EXPECT_EQ(shown, expected);
}


// The combined chart: the aspect circle by the design's rows, a missing Design the zero
// design; both glyph layouts, the second chart's spacing one degree wider.
TEST_F(ChartWheelLayout, CombinedChartByItsDesign) {
  CombinationPair pair;
  pair.first = {{15, 6, 1990, 9, 30, 0}, {55, 45, 37, 37}, "A", RecordKind::Man, "0001"};
  pair.second = {{3, 2, 1975, 6, 15, 0}, {59, 57, 30, 19}, "B", RecordKind::Woman, "0002"};
  pair.chosen = true;
  std::filesystem::remove(ProgramFolder::path("Design"));
  std::filesystem::remove(ProgramFolder::path("RESERVE\\Design"));
  ComputeCombinedChart(context(), pair, CombinedChartInput{1, false, {}}, ReadCombinedChartFiles(store(), pair, values_));
  const WheelLayout layout = LayOutCombinedWheel(context(), -90, wheel_);
  EXPECT_EQ(wheel_.aspectRadius, 214);
  EXPECT_EQ(wheel_.rotation, -90);
  EXPECT_EQ(layout.glyphSpacing, 4.0);
  EXPECT_EQ(layout.displayList.count(), 0);
  int placed = 0;
  for (int i = 0; i < kGlyphEntries; ++i) placed += IsPlacedGlyph(layout.radixGlyphLayout.placedGlyph[i]) ? 1 : 0;
  EXPECT_GT(placed, 10);
}

TEST(WheelSize, RowsAndSmallerChartSetRadiusAndSpacing) {
  struct Case {
    int rows, smaller, radius, ringInner, baseY;
    double spacing;
  } cases[] = {
      {0, 0, 214, 258, 330, 4.0}, {1, 0, 202, 258, 330, 4.5}, {2, 0, 190, 258, 330, 5.0}, {0, 1, 164, 208, 274, 5.0}, {2, 1, 140, 208, 274, 6.0}, {5, 0, 111, 258, 330, 0.0},  // an unknown rows value keeps the previous radius
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows * 10 + c.smaller);
    WheelGeometry g;
    g.aspectRadius = 111;
    g.centreY = 500;
    DesignSettings d;
    d.planetRows = c.rows;
    d.smallerChart = c.smaller;
    double spacing = -1;
    SizeWheel(d, g, spacing);
    EXPECT_EQ(g.aspectRadius, c.radius);
    EXPECT_EQ(g.ringInner, c.ringInner);
    EXPECT_EQ(g.baseCentreY, c.baseY);
    EXPECT_EQ(g.centreY, 500);  // the current centre follows in the resets
    EXPECT_EQ(spacing, c.spacing);
  }
}

}  // namespace
}  // namespace vm
