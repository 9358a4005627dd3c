/*
 * Checks how drawing calls become calls on a paint sink: colours, page scaling, dashes, fonts and
 * the choice of target. Most tests set fields of the shared DrawingTarget, draw through
 * DrawingPrimitives and read what the matching RecordingSink kept; the last one paints real pixels
 * through QPainterSink. The state has to be set before the call it should affect.
 */
#include "core/cp1251.h"
#include "drawing/drawingprimitives.h"
#include "drawing/fonttable.h"
#include "drawing/qpaintersink.h"
#include "tests/drawing/recordingsink.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace vm {
namespace {

// Members are built in the order declared, so state exists before draw is bound to it, and the
// sinks outlive draw, which is given their addresses.
struct Fixture {
  DrawingTarget state;
  test::RecordingSink screen, printer, offscreen;
  DrawingPrimitives draw{state};
  Fixture() {
    draw.setSink(kTargetScreen, &screen);
    draw.setSink(kTargetPrinter, &printer);
    draw.setSink(kTargetOffscreen, &offscreen);
  }
};

TEST(DrawingPrimitives, GreyRuleInBlackAndWhite) {
  struct Case {
    int mode, r, g, b;
    QColor expected;
  };
  // Mode 2 takes the mean of the three parts, cut to a whole number: 200 / 3 gives 66, 510 / 3
  // gives 170. A whole value passed as red keeps red in its lowest byte, so 0xFAFFFF has blue
  // 0xFA.
  const Case cases[] = {
      {2, 0, 0, 200, QColor(66, 66, 66)},
      {2, 255, 255, 0, QColor(170, 170, 170)},
      {2, 0xFAFFFF, 0, 0, QColor(0xFF, 0xFF, 0xFA)},  // a whole colour value stays itself
      {1, 0, 0, 200, QColor(0, 0, 200)},
      {1, 16777215, 0, 0, QColor(255, 255, 255)},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.state.colourMode = c.mode;
    f.draw.pen(0, 1, c.r, c.g, c.b);
    f.draw.brush(c.r, c.g, c.b);
    EXPECT_EQ(f.screen.pen, c.expected) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(f.screen.brush, c.expected);
  }
}

TEST(DrawingPrimitives, TextIsBlackOutsideColourMode) {
  Fixture f;
  f.state.colourMode = 2;
  f.draw.font(3, 17, 8, 200, 0, 0);
  EXPECT_EQ(f.screen.textColour, QColor(Qt::black));
  f.state.colourMode = 1;
  // The colour is settled when the font is chosen, so a new mode shows only after another font
  // call.
  f.draw.font(3, 17, 8, 200, 0, 0);
  EXPECT_EQ(f.screen.textColour, QColor(200, 0, 0));
  EXPECT_EQ(f.screen.font.family, QStringLiteral("Liberation Mono"));
}

TEST(DrawingPrimitives, PrinterTransformation) {
  Fixture f;
  f.state.target = kTargetPrinter;
  f.state.requestedTarget = kTargetPrinter;
  f.state.printScale = 2;
  f.state.printProportion = 1.5;
  f.state.printOffsetX = 10;
  f.state.printOffsetY = 20;
  f.draw.pen(0, 1, 0, 0, 0);
  f.draw.line(100, 100, 0, 0);
  f.draw.rectangle(100, 100, 110, 110);
  f.draw.font(3, 10, 4, 0, 0, 0);
  EXPECT_EQ(f.printer.penWidth, 2);
  // Entry 0 is the pen. x is 100 * 2 + 10 = 210 and y is 100 * 2 * 1.5 + 20 = 320; the proportion
  // stretches heights only, as the font's 30 by 8 shows.
  EXPECT_EQ(f.printer.calls[1], "line 210 320 10 20");
  EXPECT_EQ(f.printer.calls[2], "rectangle 210 320 230 350");
  EXPECT_EQ(f.printer.font.height, 30);
  EXPECT_EQ(f.printer.font.width, 8);
  EXPECT_TRUE(f.screen.calls.isEmpty());
  // Text widths come back in picture units.
  f.draw.text(0, 0, "abcd");
  // Four characters of 10 make 40 on the page, divided by the print scale of 2.
  EXPECT_EQ(f.draw.textWidth("abcd"), 20);
}

TEST(DrawingPrimitives, DashLineStrokes) {
  Fixture f;
  f.draw.dashLine(20, 5, 0, 0);
  // Strokes of 4 start every 8 units along the longer axis, here from the second point given; y
  // gains 1 for each 4 of x.
  EXPECT_EQ(f.screen.calls, QStringList({"line 0 0 4 1", "line 8 2 12 3", "line 16 4 20 5"}));
  f.screen.calls.clear();
  f.draw.dashLine(3, 3, 3, 3);  // zero length: one stroke, no failure
  EXPECT_EQ(f.screen.calls, QStringList({"line 3 3 3 7"}));
  f.screen.calls.clear();
  f.draw.dashLine(0, 0, 2, 16);
  // On a steep line each stroke stands upright at its starting x, and the last one, begun at 16,
  // runs past the end to 20.
  EXPECT_EQ(f.screen.calls, QStringList({"line 0 0 0 4", "line 1 8 1 12", "line 2 16 2 20"}));
}

TEST(DrawingPrimitives, RoutingAndUnknownTargets) {
  Fixture f;
  f.draw.font(99, 10, 0, 0, 0, 0);  // no font of that number
  EXPECT_TRUE(f.screen.calls.isEmpty());
  f.state.target = kTargetOffscreen;
  f.draw.circle(10, 10, 5);
  // The box is the centre plus and minus 5; equal start and end points stand for the full circle.
  EXPECT_EQ(f.offscreen.calls, QStringList({"arc 5 5 15 15 15 10 15 10"}));
  f.state.target = 7;
  f.draw.line(0, 0, 1, 1);
  EXPECT_EQ(f.draw.textWidth("x"), 0);
  f.state.target = kTargetPrinter;
  f.draw.image(0, 0, QImage(4, 4, QImage::Format_RGB32));  // pictures are not printed
  EXPECT_TRUE(f.printer.calls.isEmpty());
  EXPECT_EQ(f.screen.calls.size(), 0);
}

TEST(FontTable, FacesAndSymbolText) {
  EXPECT_EQ(ChartFontFace(1), "ZIDEREVA");
  EXPECT_EQ(ChartFontFace(9), "");
  EXPECT_EQ(FamilyForFace("courier NEW CYR"), "Liberation Mono");
  EXPECT_EQ(FamilyForFace("ARIAL CYR"), "Liberation Sans");
  EXPECT_EQ(TextForFace("SYMBOL", "\xC5"), QString(QChar(0x2295)));
  // A chart font's byte is added to 0xF000, while the same byte under a Cyrillic face is read as
  // Windows-1251.
  EXPECT_EQ(TextForFace("ZIDEREVA", "\xCA"), QString(QChar(0xF0CA)));
  EXPECT_EQ(TextForFace("courier NEW CYR", "\xCA"), QString(QChar(0x041A)));
}

TEST(QPainterSink, PaintsIntoAnImage) {
  int argc = 0;
  // Qt needs the application object before any text is drawn.
  QGuiApplication app(argc, nullptr);
  QImage image(100, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QPainterSink sink(painter);
    DrawingTarget state;
    DrawingPrimitives draw(state);
    draw.setSink(kTargetScreen, &sink);
    draw.pen(0, 1, 255, 0, 0);
    draw.brush(0, 0, 255);
    draw.rectangle(10, 10, 30, 30);
    draw.font(3, 20, 0, 0, 0, 0);
    draw.text(40, 10, Ru("Тест"));
  }
  EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(10, 20), QColor(255, 0, 0));
  // Glyph shapes depend on the fonts installed, so one dark pixel is enough; the search starts
  // right of the rectangle.
  bool dark = false;
  for (int x = 40; x < 100; ++x)
    for (int y = 10; y < 30; ++y)
      if (image.pixelColor(x, y).lightness() < 100) dark = true;
  EXPECT_TRUE(dark) << "the text was drawn";
}

}  // namespace
}  // namespace vm
