#include "core/cp1251.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "forecast/longterm/longtermsheet.h"
#include "tests/support/widgettest.h"
#include "tests/drawing/recordingsink.h"
#include "drawing/qpaintersink.h"

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <gtest/gtest.h>

namespace vm {
namespace {

namespace fs = std::filesystem;

Lines golden(const char* name) {
  const fs::path dir = fs::path(VELMORA_SOURCE_DIR) / "tests/forecast/longterm/golden";
  return ReadLinesOrDefaults(dir / name);
}

// The golden forecast (seven arcs before the period) with no technique option ticked.
LongTermSheetInputs goldenInputs() {
  LongTermSheetInputs in;
  in.result = golden("DOLP");
  in.before = golden("PRED");
  in.after = golden("POSLE");
  in.chartName = Ru("Иванова Анна");
  in.harmoniousColour = 0xC80000;  // blue
  in.tenseColour = 0x0000C8;       // red
  in.headerColour = 0x80FF80;
  in.backgroundColour = 0xFFFFFF;
  in.windowColour = 0xF0F0F0;
  return in;
}

TEST(LongTermSheet, ColumnsFollowTheOptions) {
  struct Case {
    bool g, s, f;
    int wg, ws, wf, np, nf, nt, extra, offset;
  };
  const Case cases[] = {
      {false, false, false, 75, 0, 0, 3, 2, 4, 161, 84},  // progressions widen; 84.5 rounds to even
      {true, false, false, 74, 0, 0, 2, 2, 4, 160, 85},
      {false, false, true, 0, 0, 290, 2, 3, 3, 290, 20},  // three profections a row
      {true, true, true, 74, 74, 182, 2, 2, 3, 330, 0},
      {true, true, false, 74, 74, 0, 2, 2, 3, 148, 91},
  };
  for (const Case& c : cases) {
    const LongTermColumns col = LongTermColumnsFor(c.g, c.s, c.f);
    EXPECT_EQ(col.degreeWidth, c.wg);
    EXPECT_EQ(col.solarArcWidth, c.ws);
    EXPECT_EQ(col.profectionWidth, c.wf);
    EXPECT_EQ(col.progressionCells, c.np);
    EXPECT_EQ(col.profectionCells, c.nf);
    EXPECT_EQ(col.transitCells, c.nt);
    EXPECT_EQ(col.extra(), c.extra) << c.g << c.s << c.f;
    EXPECT_EQ(col.leftOffset(), c.offset) << c.g << c.s << c.f;
  }
  EXPECT_EQ(75 * LongTermColumnsFor(false, false, false).progressionCells + 92, 317);
}

struct Recorded {
  test::RecordingSink sink;
  LongTermSheetLayout layout;
};

Recorded drawRecorded(const LongTermSheetInputs& in, SheetTargetKind target) {
  Recorded r;
  SheetDrawingState state;
  state.target = static_cast<int>(target);
  state.bandTop = 0;
  state.bandBottom = 100000;
  SheetPrimitives draw(state);
  draw.setSink(target, &r.sink);
  r.layout = DrawLongTermSheet(draw, target, in);
  return r;
}

TEST(LongTermSheet, MonthBlocksPlaceTheirCells) {
  const Recorded r = drawRecorded(goldenInputs(), SheetTargetKind::Screen);
  EXPECT_EQ(r.layout.beforeRows, 7);
  const QStringList& calls = r.sink.calls;
  // The first month block starts below the head row: 22·7 + 369 + 24.
  EXPECT_TRUE(calls.contains("text 15 547 11.2012"));
  // Four transits fill the first row; the fifth opens a second row 22 lower.
  EXPECT_TRUE(calls.contains("text 327 547 " + QString(QChar(0xF06A))));
  EXPECT_TRUE(calls.contains("text 327 569 " + QString(QChar(0xF06D))));
  // The month's arc sits in the arc column one row below the block top.
  EXPECT_TRUE(calls.contains("text 681 547 " + QString(QChar(0xF02D))));
  // Directions are not drawn when their option is off.
  EXPECT_FALSE(calls.contains("text 252 547 " + QString(QChar(0xF060))));
  // Under the table the note of the clock, on paper too, then the screen's hints.
  EXPECT_EQ(r.layout.drawnHeight, r.layout.tableBottom + 22 * 4 + 41);
  EXPECT_EQ(r.layout.imageHeight, r.layout.tableBottom + 22 * 4 + 140);
  const QString note = "text 30 " + QString::number(r.layout.tableBottom + 22 * 4 + 22) + " " +
                       QString::fromUtf8(kUniversalTimeNote);
  EXPECT_TRUE(calls.contains(note)) << note.toStdString();
  // Without a theme every cell is black.
  for (const QString& c : calls) {
    if (c.startsWith("font ZIDEREVA")) {
      EXPECT_TRUE(c.endsWith("#000000")) << c.toStdString();
    }
  }
}

TEST(LongTermSheet, RightClicksReadTheCellUnderThePointer) {
  const Recorded r = drawRecorded(goldenInputs(), SheetTargetKind::Screen);
  struct Case {
    int x, y;
    char kind;
    const char* line;
  };
  const Case cases[] = {
      {20, 550, 'M', "11.2012"},
      {13, 550, '0', ""},  // on the month cell's border: nothing
      {330, 550, 'T', "Tj \xCA MC  1\xB0"},
      {327, 550, '0', ""},  // on the transit cell's left border
      {326, 550, '0', ""},  // one unit outside it
      {101, 548, 'P', "P[ \xCA _"},
      {500, 500, '0', ""},
  };
  for (const Case& c : cases) {
    const LongTermSheetCell hit = LongTermSheetCellAt(r.layout, c.x, c.y);
    EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y;
    EXPECT_EQ(hit.line, std::string(c.line)) << c.x << "," << c.y;
  }
  // The first arc before the period and the title.
  EXPECT_EQ(LongTermSheetCellAt(r.layout, 161 + 431, 367).line, golden("PRED")[0]);
  EXPECT_EQ(LongTermSheetCellAt(r.layout, 161 / 2 + 270 - 48 + 1, 20).kind, 'I');
}

TEST(LongTermSheet, EmptyArcsBeforeStillReserveOneRow) {
  LongTermSheetInputs in = goldenInputs();
  in.before.clear();
  const Recorded r = drawRecorded(in, SheetTargetKind::Screen);
  EXPECT_EQ(r.layout.beforeRows, 1);
  EXPECT_TRUE(r.sink.calls.contains("rectangle 10 387 671 410"));  // the head row at y 387
}

TEST(LongTermSheet, HintsOnlyOnTheScreenAndTheThirdOnlyWithATheme) {
  LongTermSheetInputs in = goldenInputs();
  auto hints = [](const Recorded& r) {
    int n = 0;
    for (const QString& c : r.sink.calls)
      if (c.contains(QStringLiteral("Щелкните")) || c.contains(QStringLiteral("Нажмите Esc"))) ++n;
    return n;
  };
  EXPECT_EQ(hints(drawRecorded(in, SheetTargetKind::Screen)), 2);
  EXPECT_EQ(hints(drawRecorded(in, SheetTargetKind::Printer)), 0);
  EXPECT_EQ(hints(drawRecorded(in, SheetTargetKind::Picture)), 0);
  in.theme = 1;
  const Recorded themed = drawRecorded(in, SheetTargetKind::Screen);
  EXPECT_EQ(hints(themed), 3);
  // A theme colours cells: light grey for the unrelated, other colours for the rest.
  bool grey = false, coloured = false;
  for (const QString& c : themed.sink.calls) {
    if (!c.startsWith("font ZIDEREVA")) continue;
    if (c.endsWith("#c8c8c8")) grey = true;
    else if (!c.endsWith("#000000")) coloured = true;
  }
  EXPECT_TRUE(grey);
  EXPECT_TRUE(coloured);
}

TEST(LongTermSheet, DrawnIntoAnImage) {
  testsupport::WidgetApplication();
  const LongTermSheetInputs in = goldenInputs();
  QImage image(161 + 630, 3000, QImage::Format_RGB32);
  image.fill(Qt::white);
  LongTermSheetLayout layout;
  {
    QPainter painter(&image);
    QPainterSink sink(painter);
    SheetDrawingState state;
    SheetPrimitives draw(state);
    draw.setSink(SheetTargetKind::Screen, &sink);
    layout = DrawLongTermSheet(draw, SheetTargetKind::Screen, in);
  }
  ASSERT_LT(layout.imageHeight, image.height());
  EXPECT_EQ(image.pixelColor(330, 525), QColor(0x80, 0xFF, 0x80)) << "the head row";
  EXPECT_EQ(image.pixelColor(80, (520 + layout.tableBottom) / 2), QColor(Qt::black)) << "the month column's rule";
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0xF0, 0xF0, 0xF0)) << "the window colour";
  EXPECT_EQ(image.pixelColor(12, layout.tableBottom - 3), QColor(Qt::white)) << "the table background";
  bool ink = false;
  for (int x = 15; x < 75 && !ink; ++x)
    for (int y = 547; y < 565; ++y)
      if (image.pixelColor(x, y).lightness() < 100) ink = true;
  EXPECT_TRUE(ink) << "the month text";
}

}  // namespace
}  // namespace vm
