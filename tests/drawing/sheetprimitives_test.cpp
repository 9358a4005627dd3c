#include "core/cp1251.h"
#include "drawing/qpaintersink.h"
#include "drawing/sheetprimitives.h"
#include "tests/drawing/recordingsink.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace vm {
namespace {

struct SheetFixture {
  SheetDrawingState state;
  test::RecordingSink screen, printer, picture;
  SheetPrimitives draw{state};
  SheetFixture() {
    draw.setSink(SheetTargetKind::Screen, &screen);
    draw.setSink(SheetTargetKind::Printer, &printer);
    draw.setSink(SheetTargetKind::Picture, &picture);
  }
  // A printed band of rows 100 to 200, scale 2, proportion 1.5, offsets 10 and 20.
  void printBand() {
    state.target = static_cast<int>(SheetTargetKind::Printer);
    state.printScale = 2;
    state.printProportion = 1.5;
    state.printOffsetX = 10;
    state.printOffsetY = 20;
    state.bandTop = 100;
    state.bandBottom = 200;
  }
};

TEST(SheetPrimitives, PrintedRulesAreCutToTheBand) {
  struct Case {
    int x1, y1, x2, y2;
    const char* printed;
  };
  const Case cases[] = {
      {0, 150, 50, 150, "line 10 170 110 170"},  // horizontal inside the band
      {0, 100, 50, 100, ""},                     // on the band top: not printed
      {0, 200, 50, 200, ""},                     // on the band bottom: not printed
      {0, 199, 50, 199, "line 10 317 110 317"},
      {5, 50, 5, 400, "line 20 20 20 365"},  // vertical: band top to 15 below the bottom
      {5, 120, 5, 160, "line 20 80 20 200"},
      {5, 300, 5, 400, "line 20 365 20 365"},  // wholly below: a zero-length line
      {5, 160, 5, 120, ""},                    // drawn upwards: never printed
  };
  for (const auto& c : cases) {
    SheetFixture f;
    f.printBand();
    f.draw.line(c.x1, c.y1, c.x2, c.y2);
    const QString expected = QString::fromLatin1(c.printed);
    EXPECT_EQ(f.printer.calls.join('|'), expected) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_TRUE(f.screen.calls.isEmpty());
  }
}

TEST(SheetPrimitives, PrintedTextsBelongToOneBand) {
  SheetFixture f;
  f.printBand();
  f.draw.font(3, 16, 8, 0, 0, 0);
  EXPECT_EQ(f.printer.font.height, 48);  // Trunc(16·2·1.5)
  EXPECT_EQ(f.printer.font.width, 16);
  f.draw.text(30, 100, "top");     // on the band top: printed
  f.draw.text(30, 200, "bottom");  // on the band bottom: the next sheet's
  f.draw.text(30, 99, "above");
  ASSERT_EQ(f.printer.calls.size(), 2);
  EXPECT_EQ(f.printer.calls[1], "text 70 20 top");
  // A rectangle is placed on the whole page: no band shift.
  f.draw.rectangle(0, 100, 10, 110);
  EXPECT_EQ(f.printer.calls.last(), "rectangle 10 320 30 350");
  f.draw.pen(3, 2, 0, 0, 0);  // a sheet pen is always solid, its width scaled
  EXPECT_EQ(f.printer.penStyle, 0);
  EXPECT_EQ(f.printer.penWidth, 4);
}

TEST(SheetPrimitives, PictureRulesSitFourUnitsLeftAndTextsStay) {
  SheetFixture f;
  f.draw.line(50, 10, 80, 10);
  f.draw.text(50, 10, "a");
  f.state.target = static_cast<int>(SheetTargetKind::Picture);
  f.draw.line(50, 10, 80, 10);
  f.draw.text(50, 10, "a");
  EXPECT_EQ(f.screen.calls, QStringList({"line 50 10 80 10", "text 50 10 a"}));
  EXPECT_EQ(f.picture.calls, QStringList({"line 46 10 76 10", "text 50 10 a"}));
  f.state.target = 5;  // no such target: nothing anywhere
  f.draw.line(0, 0, 1, 1);
  f.draw.glyphText(0, 0, "[");
  EXPECT_EQ(f.picture.calls.size(), 2);
}

TEST(SheetPrimitives, ColoursStandAsGiven) {
  SheetFixture f;
  f.draw.pen(0, 1, 0xC0FFFF, 0, 0);  // a whole colour value passed as red
  f.draw.brush(10, 20, 30);
  EXPECT_EQ(f.screen.pen, QColor(0xFF, 0xFF, 0xC0));
  EXPECT_EQ(f.screen.brush, QColor(10, 20, 30));
}

TEST(SheetPrimitives, GlyphTextPicksAFontPerCharacter) {
  SheetFixture f;
  f.screen.charWidth = 10;
  f.draw.glyphFont(1, 16, 10, 0, 0, 200);
  EXPECT_TRUE(f.screen.calls.isEmpty()) << "on the screen the glyph colour selects no font";
  f.draw.glyphText(100, 50, "[\xB0=2*");
  const QString blue = QColor(0, 0, 200).name();
  const QStringList expected = {
      "font ZIDEREVA 16 0 " + blue,
      "text 100 50 " + QString(QChar(0xF05B)),
      "font Liberation Mono 16 0 " + blue,
      "text 109 50 \u00B0",  // degree: dx −1, advance 5
      "font Liberation Sans 13 0 " + blue,
      "text 116 52 =",  // "=": dx +1, dy +2, advance 8
      "font Liberation Mono 16 0 " + blue,
      "text 123 50 2",
      "font DejaVu Sans 18 0 " + blue,
      "text 132 49 *",
  };
  EXPECT_EQ(f.screen.calls, expected);
  f.screen.calls.clear();
  f.draw.glyphText(0, 0, "");  // nothing drawn, no font changed
  EXPECT_TRUE(f.screen.calls.isEmpty());
}

TEST(SheetPrimitives, PrintedGlyphTextWithoutMinorAspectsGoesWhole) {
  SheetFixture f;
  f.printBand();
  f.draw.glyphFont(1, 16, 10, 200, 0, 0);
  f.draw.glyphText(20, 150, "[=b");
  ASSERT_EQ(f.printer.calls.size(), 2);
  EXPECT_TRUE(f.printer.calls[0].startsWith("font ZIDEREVA 48 20"));
  EXPECT_EQ(f.printer.calls[1], "text 50 170 " + QString(QChar(0xF05B)) + QChar(0xF02D) + QChar(0xF062));
  f.printer.calls.clear();
  f.draw.glyphText(20, 250, "[=b");  // outside the band
  EXPECT_TRUE(f.printer.calls.isEmpty());
  // A minor-aspect glyph: character by character, advances back in page units.
  f.printer.charWidth = 30;
  f.draw.glyphText(20, 150, "[\xEA");
  EXPECT_EQ(f.printer.calls.size(), 4);
  EXPECT_EQ(f.printer.calls[1], "text 50 170 " + QString(QChar(0xF05B)));
  EXPECT_TRUE(f.printer.calls[2].startsWith("font verirevuv 54 28"));
  EXPECT_EQ(f.printer.calls[3], "text 80 170 " + QString(QChar(0xF0EA)));  // x 20 + Round(30/2)
}

TEST(SheetPrimitives, DrawsIntoAnImage) {
  int argc = 0;
  QGuiApplication app(argc, nullptr);
  QImage image(200, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QPainterSink sink(painter);
    SheetDrawingState state;
    SheetPrimitives draw(state);
    draw.setSink(SheetTargetKind::Screen, &sink);
    draw.pen(0, 1, 0, 0, 0);
    draw.brush(0xE0FFE0, 0, 0);
    draw.rectangle(10, 10, 60, 40);
    draw.line(100, 5, 100, 70);
    draw.brush(255, 255, 255);
    draw.glyphFont(1, 16, 10, 200, 0, 0);
    draw.glyphText(120, 20,
                   "["
                   "12");
  }
  EXPECT_EQ(image.pixelColor(30, 25), QColor(0xE0, 0xFF, 0xE0));
  EXPECT_EQ(image.pixelColor(100, 40), QColor(Qt::black));
  bool red = false;
  for (int x = 120; x < 200; ++x)
    for (int y = 20; y < 45; ++y)
      if (image.pixelColor(x, y).red() > 120 && image.pixelColor(x, y).green() < 80) red = true;
  EXPECT_TRUE(red) << "the glyph text was drawn in its colour";
}

}  // namespace
}  // namespace vm
