#include "core/cp1251.h"
#include "core/programfolder.h"
#include "tests/wheel/doublewheelfixture.h"
#include "tests/drawing/recordingsink.h"
#include "wheel/doublewheel.h"
#include "drawing/fonttable.h"
#include "wheel/chartpicturename.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

const std::filesystem::path kShippedData = std::filesystem::path(VELMORA_SOURCE_DIR) / "data";

QString glyphOfCode(unsigned char code) {
  return TextForFace(QStringLiteral("ZIDEREVA"), std::string(1, static_cast<char>(code)));
}
QString Text(const std::string& cp1251) { return ToQString(cp1251); }

struct RecordedDoubleWheel {
  std::filesystem::path previous = ProgramFolder::root();
  DrawingState state;
  test::RecordingSink sink;
  DrawingPrimitives draw{state};
  WheelInputs in = test::FixtureDoubleWheelInputs();

  RecordedDoubleWheel() {
    ProgramFolder::setRoot(kShippedData);
    state.geometry.rotation = test::kFixtureAscendant;
    draw.setSink(kTargetScreen, &sink);
  }
  ~RecordedDoubleWheel() { ProgramFolder::setRoot(previous); }
  WheelPictureLayout run() { return DrawDoubleWheel(draw, state, in); }
  bool has(const QString& call) const { return sink.calls.contains(call); }
};

// Positions worked out by hand: the wheel's centre 50 left of the single wheel's, (354,
// 330); Ascendant 190° at the left; aspect circle 214; the side table from X = 640.
TEST(DoubleWheel, BothChartsGlyphsStandOnTheirOwnSideOfTheAspectCircle) {
  RecordedDoubleWheel w;
  const WheelPictureLayout layout = w.run();
  EXPECT_TRUE(layout.drawn);
  EXPECT_EQ(layout.pictureHeight, 700);
  EXPECT_EQ(w.state.geometry.centreX, 404);  // the centre is back

  // Outer Sun at 15.25°, row 0, radius R + 17: (584, 309), glyph 6 left and 8 up.
  EXPECT_TRUE(w.has("text 578 301 " + glyphOfCode(91)));
  // Inner Sun at 45.5°, row 0, radius R - 17: (514, 216); the inner Moon 1.5° further goes
  // one row inwards, radius R - 35: (496, 223), with a leader line to its true place.
  EXPECT_TRUE(w.has("text 508 208 " + glyphOfCode(91)));
  EXPECT_TRUE(w.has("text 490 215 " + glyphOfCode(95)));
  // The inner Ascendant's cusp line runs from R - 80 to R + 5, its numeral at R - 72 in
  // the middle of the house.
  EXPECT_TRUE(w.has("line 354 196 354 111"));
  EXPECT_TRUE(w.has("text 319 186  I"));
}

TEST(DoubleWheel, SideTableHoldsBothChartsInTwoColumns) {
  RecordedDoubleWheel w;
  w.run();
  // Moon row (2): y = 48; outer 10° Cancer in column 1, inner 17° Taurus in column 2.
  EXPECT_TRUE(w.has("text 738 48 10"));
  EXPECT_TRUE(w.has("text 844 48 17"));
  // The inner Uranus is retrograde: its motion letter in column 2 at X + 290.
  EXPECT_TRUE(w.has("text 930 200 R"));
  // Cusp rows: row 22 is the Ascendant (y = 428), 35 the Antivertex (y = 675).
  EXPECT_TRUE(w.has("text 711 428 As"));
  EXPECT_TRUE(w.has("text 711 675 Ax"));
  // Different house systems: both names under the wheel.
  EXPECT_TRUE(w.has(Text("text 18 648 ") + Text(Ru("Плацидус - Кох"))));
}

// Names in a header cell 103 wide, measured as a monospaced font of the width asked for.
TEST(DoubleWheel, HeaderNamesStayWholeInANarrowerFontAndAreCutOnlyWhenNoneHoldsThem) {
  const auto monospaced = [](int width, const std::string& text) { return width * static_cast<int>(text.size()); };
  struct Case {
    const char* name;
    const char* shown;
    int fontWidth, width;
  };
  const Case cases[] = {
      {"Иван Петров", "Иван Петров", 8, 88},                        // fits as it is
      {"Петров Алексей", "Петров Алексей", 7, 98},                  // 112 at width 8
      {"  Ольга  ", "Ольга", 8, 40},                                // trimmed
      {"Константинопольская Александра", "Константинопольс\xE2\x80\xA6", 6, 102},  // 180 at width 6: 16 and "…"
  };
  for (const Case& c : cases) {
    const HeaderName fitted = FitNameToHeader(Ru(c.name), 103, monospaced);
    EXPECT_EQ(ToQString(fitted.text), QString::fromUtf8(c.shown)) << c.name;
    EXPECT_EQ(fitted.fontWidth, c.fontWidth) << c.name;
    EXPECT_EQ(fitted.width, c.width) << c.name;
  }
  // Drawn centred in the first cell (640 + 91 to 640 + 198), at the font width chosen.
  RecordedDoubleWheel w;
  w.in.combination.name1 = Ru("  Ольга  ");
  w.run();
  EXPECT_TRUE(w.has(QStringLiteral("text 759 9 Ольга")));
}

TEST(DoubleWheel, OneHouseSystemGivesOneNameAndAChartWithoutHousesNoCuspRows) {
  EXPECT_EQ(DoubleWheelHouseCaption(Ru("  Плацидус"), Ru("  Плацидус")), Ru("Плацидус"));
  RecordedDoubleWheel w;
  w.in.inner.houseSystem = HouseSystem::NoHouses;
  w.run();
  EXPECT_FALSE(w.has("text 711 428 As"));       // no cusp rows unless both have houses
  EXPECT_FALSE(w.has("line 354 196 354 111"));  // no inner cusp lines
  EXPECT_FALSE(w.has("text 319 186  I"));
}

TEST(DoubleWheel, AReturnWithItsRadixIsHeadedByTheReturnAndTheRadix) {
  RecordedDoubleWheel w;
  w.in.combination = WheelCombination{};
  w.in.modes.displayedChartKind = ChartKind::SolarReturn;
  w.in.modes.twoChartView = 2;
  w.in.chart.returnKindLabel = Ru("соляр");
  const WheelPictureLayout layout = w.run();
  EXPECT_TRUE(layout.drawn);
  EXPECT_TRUE(w.has(Text("text 760 9 ") + Text(Ru("соляр"))));
  EXPECT_TRUE(w.has(Text("text 866 9 ") + Text(Ru("радикс"))));
  EXPECT_TRUE(w.has(Text("text 9 56 ") + Text(Ru("соляр-радикс"))));
  EXPECT_TRUE(w.has("text 9 22 14.03.1987"));
  EXPECT_TRUE(w.has("text 9 39 09:30:00 GMT"));
}

// A return shown with its radix: the picture is as tall as its grid of mutual aspects,
// however many lines the grid's rows take, on screen and in an exported picture.
TEST(DoubleWheel, AReturnWithItsRadixHoldsEveryRowOfItsGrid) {
  RecordedDoubleWheel w;
  w.in.combination = WheelCombination{};
  w.in.modes.displayedChartKind = ChartKind::SolarReturn;
  w.in.modes.twoChartView = 2;
  w.in.chart.returnKindLabel = Ru("соляр");
  w.in.positions.houseSystemInUse = HouseSystem::Placidus;
  // 33 rows of twelve entries; an entry shows 11 characters of 10 units (the recording
  // sink's width), 110 units, so it takes two cells of 88 and five stand on a line: every
  // row takes three lines.
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve +=
                               "\xCB"
                               "b  (1\xB0"
                               "00a),";
  for (std::string& row : w.in.rows.planetRowRadixTexts) row = twelve;
  const WheelPictureLayout layout = w.run();
  ASSERT_TRUE(layout.drawn);
  // The grid starts 936 above the wheel's lowest point (616) and ends 1064 below its
  // 99 lines of 22: -320 + 2178 + 1064.
  EXPECT_EQ(layout.gridPictureHeight, 2922);
  EXPECT_GE(layout.chartImageHeight, layout.gridPictureHeight);
  const WheelGeometry& g = w.state.geometry;
  EXPECT_GE(ExportPictureHeight(false, true, layout.pictureHeight, g.centreY, g.ringOuter, true),
            layout.gridPictureHeight);
}

}  // namespace
}  // namespace vm
