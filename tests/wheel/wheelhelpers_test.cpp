/*
 * Checks the wheel's helpers in two ways. Lookups, colour sums and glyph codes are compared by
 * return value. Drawing runs through DrawingPrimitives into a recording sink, and its call strings
 * are matched exactly, so changing coordinates or call order breaks these tests.
 */
#include "wheel/wheelhelpers.h"
#include "wheel/drawingstate.h"
#include "tests/drawing/recordingsink.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(WheelHelpers, BodyAtLongitudeTakesTheLastInItsOrder) {
  BodyLongitudes lon{};
  // Bodies run from -7 to 13 and sit at index body + 7, so the Sun (1) gets 101 in slot 8.
  for (int i = -7; i <= 13; ++i) lon[i + 7] = 100 + i;
  EXPECT_EQ(BodyAtLongitude(lon, 101), body::Sun);
  EXPECT_EQ(BodyAtLongitude(lon, 50), NoBody);
  lon[13 + 7] = lon[-1 + 7] = lon[1 + 7] = 42.5;  // Part of Fortune, Ceres and the Sun together
  EXPECT_EQ(BodyAtLongitude(lon, 42.5), body::PartOfFortune);
  lon[13 + 7] = 0;
  EXPECT_EQ(BodyAtLongitude(lon, 42.5), body::Ceres);
}

TEST(WheelHelpers, ColoursAndShades) {
  // Red is the low byte and stays 255; green and blue rise from 0 by 40% of 255, to 102.
  EXPECT_EQ(LightenColour(255, 40), 102 * 65536 + 102 * 256 + 255);
  DrawingState state;
  DrawingPrimitives draw(state);
  WheelHelpers helpers(draw, state.geometry);
  helpers.setRingRadius(state.geometry.ringOuter);
  EXPECT_EQ(helpers.ringShadedChannel(55, 50), 55);
  helpers.setRingRadius(state.geometry.ringInner);
  EXPECT_EQ(helpers.ringShadedChannel(55, 50), 155);
  EXPECT_EQ(BodyIndexGlyph(body::Sun), 91);
  EXPECT_EQ(BodyIndexGlyph(body::Proserpina), 153);
  EXPECT_EQ(BodyIndexGlyph(body::PartOfFortune), 197);
  // Seeded so that a longer-lived value shows: number 70 must leave the string untouched.
  std::string label = "keep";
  CuspShortLabel(70, label);
  EXPECT_EQ(label, "keep");
  CuspShortLabel(80, label);
  EXPECT_EQ(label, "MC");
}

// Helpers drawing on the screen target into a recording sink.
class WheelHelpersDrawing : public ::testing::Test {
 protected:
  WheelHelpersDrawing() { draw.setSink(kTargetScreen, &sink); }

  // Declaration order matters: draw is built from state, and helpers from both.
  DrawingState state;
  test::RecordingSink sink;
  DrawingPrimitives draw{state};
  WheelHelpers helpers{draw, state.geometry};
};

TEST_F(WheelHelpersDrawing, CuspLabelWithAndWithoutDerivedHouses) {
  helpers.drawTwoPartCuspLabel("IV$VII", 100, 50, false);
  EXPECT_EQ(sink.calls.last(), "text 95 44 IV");
  sink.calls.clear();
  helpers.drawTwoPartCuspLabel("IV$VII", 100, 50, true);
  EXPECT_EQ(sink.calls[sink.calls.size() - 3], "text 95 50 IV");
  EXPECT_EQ(sink.calls.last(), "text 95 36 VII");
}

TEST_F(WheelHelpersDrawing, SectorArcsCoverThirtyDegrees) {
  state.geometry.rotation = -179.9999;  // 0° Aries at the right, clockwise
  // Radius 100 about (400, 300): the arc starts at 400 + 86.6, 300 + 50, rounded to (487, 350).
  helpers.sectorArc(400, 300, 100, 0, 0);
  // Direction -1: from 300 + rotation to 270 + rotation, i.e. from about 120° to 90°.
  EXPECT_EQ(sink.calls.last(), "arc 300 200 500 400 487 350 500 300");
}

TEST_F(WheelHelpersDrawing, PicturesAreNotPrintedAndTheEarthSkipsBackground) {
  std::vector<long> earth(58 * 58, kEarthBackground);
  // Pixels are stored column by column, 58 to a column, so this is index 176.
  earth[58 * 3 + 2] = 255;  // column 3, row 2
  helpers.drawEarthSymbol(earth, 1);
  ASSERT_EQ(sink.calls.size(), 2);
  EXPECT_EQ(sink.calls[1], QStringLiteral("line %1 %2 %3 %4").arg(404 + 3 - 29).arg(330 + 2 - 29).arg(404 + 3 - 28).arg(330 + 2 - 29));
  sink.calls.clear();
  helpers.drawEarthSymbol(earth, 2);
  EXPECT_EQ(sink.pen, QColor(155, 155, 155));
}

}  // namespace
}  // namespace vm
