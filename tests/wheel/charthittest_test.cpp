/*
 * Checks what the wheel reports for a pointer position: the body under it, the moving point or the
 * hint for the centre. Each test takes fixture inputs, changes them where needed, and derives a
 * HitGeometry from them with the centre at 404 and the fixture's Ascendant. Inputs and geometry
 * then go together into the lookups, so an input has to be set before HitGeometryOf is called.
 * Pointer positions are either written out in units or worked out with WheelPointAt under the same
 * rotation.
 */
#include "wheel/charthittest.h"

#include "core/cp1251.h"
#include "tests/wheel/doublewheelfixture.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

// Two bodies whose glyph boxes overlap: entry 0 and entry 1 drawn 2° apart in row 0.
WheelInputs overlappingPair(BodyIndex firstBody, BodyIndex secondBody) {
  WheelInputs in = test::FixtureWheelInputs();
  in.positions.longitude[body::Sun] = 10.0;
  in.positions.longitude[body::Moon] = 11.0;
  // Both arrays are emptied first, so that the two entries written below are the only ones in use.
  in.glyphLayout.sortedLongitude.fill(kGlyphUnused);
  in.glyphLayout.placedGlyph.fill(kGlyphUnused);
  in.glyphLayout.sortedLongitude[0] = in.positions.longitude[firstBody];
  // The place follows the body and not the entry: with the Moon first, entry 0 stands at 12° and
  // entry 1 at 10°. Swapping the arguments changes the storage order alone.
  in.glyphLayout.placedGlyph[0] = 10.0 + (firstBody - body::Sun) * 2.0;
  in.glyphLayout.sortedLongitude[1] = in.positions.longitude[secondBody];
  in.glyphLayout.placedGlyph[1] = 10.0 + (secondBody - body::Sun) * 2.0;
  return in;
}

TEST(ChartHitTest, TheBodyStoredFirstWinsWhereBoxesOverlap) {
  // Both orders are tried, since one alone would also pass if the Sun always won.
  for (const auto& [first, second] : {std::pair{body::Sun, body::Moon}, std::pair{body::Moon, body::Sun}}) {
    const WheelInputs in = overlappingPair(first, second);
    const HitGeometry g = HitGeometryOf(in, 404, test::kFixtureAscendant);
    // Between the Sun's glyph point (10°) and the Moon's (12°) at radius 231.
    WheelGeometry w;
    w.rotation = test::kFixtureAscendant;
    const WheelPoint a = WheelPointAt(w, 10.0, 231), b = WheelPointAt(w, 12.0, 231);
    const auto hit = BodyUnderPointer(in, g, (a.x + b.x) / 2, (a.y + b.y) / 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, first);
    EXPECT_FALSE(hit->inner);
  }
}

TEST(ChartHitTest, BoxBoundsAreExclusive) {
  const WheelInputs in = test::FixtureWheelInputs();
  const HitGeometry g = HitGeometryOf(in, 404, test::kFixtureAscendant);
  // The Sun's glyph point is (634, 309): the box is 628 < X < 641, 301 < Y < 318.
  EXPECT_EQ(BodyUnderPointer(in, g, 629, 302)->body, body::Sun);
  // With (629, 302) above, this takes the innermost units of two opposite corners.
  EXPECT_EQ(BodyUnderPointer(in, g, 640, 317)->body, body::Sun);
  // Each miss lies on one bound, X = 628 or Y = 318, while its other coordinate is well inside.
  EXPECT_FALSE(BodyUnderPointer(in, g, 628, 309));
  EXPECT_FALSE(BodyUnderPointer(in, g, 634, 318));
}

TEST(ChartHitTest, TheDoubleWheelIsTestedFiftyUnitsLeftAndFindsInnerBodies) {
  const WheelInputs in = test::FixtureDoubleWheelInputs();
  const HitGeometry g = HitGeometryOf(in, 404, test::kFixtureAscendant);
  EXPECT_EQ(g.shift, 50);
  // 634 - 50 = 584, at the same height as in the single wheel.
  EXPECT_EQ(BodyUnderPointer(in, g, 584, 309)->body, body::Sun);  // the outer Sun, moved left
  const auto inner = BodyUnderPointer(in, g, 514, 216);           // the inner Sun inside the circle
  ASSERT_TRUE(inner);
  EXPECT_TRUE(inner->inner);
  EXPECT_EQ(inner->body, body::Sun);
  const InfoPanelTexts t = BodyInfoTexts(in, *inner);
  EXPECT_EQ(t.nameAndDegrees, Ru("  Солнце   15 "));
  EXPECT_EQ(t.minutesAndSeconds, " 30' 00\" ");
  EXPECT_EQ(t.signGlyph.size(), 2u);  // an inner body's glyph has a blank before it
  // The centre moves with the wheel, 404 - 50 = 354, and the unmoved centre gives no hint below.
  EXPECT_TRUE(CentreHint(in, g, 354, 330));
  EXPECT_EQ(*CentreHint(in, g, 354, 330), Ru(" Аспекты - правая кнопка мыши. "));
  EXPECT_FALSE(CentreHint(in, g, 404, 330));
}

TEST(ChartHitTest, CentreHintsByTheMovingChart) {
  struct Case {
    char kind;
    const char* hint;
  };
  const Case cases[] = {{'N', " Таблица аспектов - правая кнопка мыши. "},
                        {'T', " Список транзитов - правая кнопка мыши. "},
                        {'P', " Список прогрессий - правая кнопка мыши. "},
                        {'S', " Список дирекций - правая кнопка мыши. "},
                        {'F', " Список префекций - правая кнопка мыши. "}};
  for (const Case& c : cases) {
    WheelInputs in = test::FixtureWheelInputs();
    in.modes.secondChartKind = SecondChartKindOfLetter(c.kind);
    const HitGeometry g = HitGeometryOf(in, 404, test::kFixtureAscendant);
    // The pointer is 6 right of and 5 above the centre (404, 330), so the hint must cover more
    // than one point. A missing hint becomes an empty text and fails the comparison.
    EXPECT_EQ(CentreHint(in, g, 410, 325).value_or(""), Ru(c.hint)) << c.kind;
  }
}

TEST(ChartHitTest, TheMovingPointIsNamedByItsChartKind) {
  struct Case {
    char kind;
    int code;
    const char* suffix;
  };
  const Case cases[] = {{'T', 1, "(т)"}, {'G', 1, "(д)"}, {'S', 2, "(д)"}, {'P', 5, "(п)"}, {'F', 1, "(п)"}, {'P', 99, "(прямая)"}, {'P', -99, "(обратная)"}};
  for (const Case& c : cases) {
    WheelInputs in = test::FixtureWheelInputs();
    in.modes.secondChartKind = SecondChartKindOfLetter(c.kind);
    in.chart.movingPointCode = c.code;
    in.positions.movingPointLongitude = 45.5;  // 15°30' Taurus
    const HitGeometry g = HitGeometryOf(in, 404, test::kFixtureAscendant);
    WheelGeometry w;
    w.rotation = test::kFixtureAscendant;
    const WheelPoint m = WheelPointAt(w, 45.5, 214 - 22);
    const auto t = MovingPointUnderPointer(in, g, m.x + 4, m.y - 7);
    ASSERT_TRUE(t) << c.kind << c.code;
    // 45.5° is 15°30' of the second sign. The suffix is looked for together with the degrees,
    // leaving the text before it unchecked.
    EXPECT_NE(t->nameAndDegrees.find(Ru(c.suffix) + "   15 "), std::string::npos) << c.kind << c.code;
    EXPECT_EQ(t->minutesAndSeconds, " 30' 00\" ");
    // 4 units to the right was still a hit, 5 is not.
    EXPECT_FALSE(MovingPointUnderPointer(in, g, m.x + 5, m.y));
  }
  WheelInputs none = test::FixtureWheelInputs();
  EXPECT_FALSE(MovingPointUnderPointer(none, HitGeometryOf(none, 404, 190), 0, 0));
}

}  // namespace
}  // namespace vm
