/*
 * Lets a test compare the exact calls that drawing code makes, in order, without painting
 * anything. Each setter and drawing method appends one entry to a shared list, and the setters
 * also keep their latest values in fields, so a test can check a colour or width without parsing
 * text.
 */
#pragma once
// A paint sink that records every call as a line of text, for tests of drawing code.
#include "drawing/paintsink.h"

#include <QImage>
#include <QStringList>
#include <ostream>

// Test failures show Qt strings as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace vm::test {

class RecordingSink : public PaintSink {
 public:
  // Setters add entries too, so a line drawn after a pen is entry 1. The list grows until the test
  // clears it.
  QStringList calls;
  QColor pen, brush, textColour;
  // -1 until the first setPen.
  int penWidth = -1, penStyle = -1;
  FontChoice font;

  void setPen(int style, int width, QColor colour) override {
    pen = colour;
    penWidth = width;
    penStyle = style;
    // The colour is written as #rrggbb: red 200 alone gives #c80000.
    calls << QStringLiteral("pen %1 %2 %3").arg(style).arg(width).arg(colour.name());
  }
  void setBrush(QColor colour) override {
    brush = colour;
    calls << QStringLiteral("brush %1").arg(colour.name());
  }
  void setFont(const FontChoice& f, QColor colour) override {
    font = f;
    textColour = colour;
    calls << QStringLiteral("font %1 %2 %3 %4").arg(f.family).arg(f.height).arg(f.width).arg(colour.name());
  }
  void drawText(int x, int y, const QString& text) override {
    // The text is filled in last, so a %1 inside it stays as it is.
    calls << QStringLiteral("text %1 %2 %3").arg(x).arg(y).arg(text);
  }
  int charWidth = 10;  // every character as wide
  // Adds no entry, so measuring leaves the list unchanged; "abcd" gives 40 at the default width.
  int textWidth(const QString& text) override { return charWidth * static_cast<int>(text.size()); }
  void drawLine(int x1, int y1, int x2, int y2) override {
    calls << QStringLiteral("line %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
  }
  void drawArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override {
    calls << QStringLiteral("arc %1 %2 %3 %4 %5 %6 %7 %8").arg(x1).arg(y1).arg(x2).arg(y2).arg(x3).arg(y3).arg(x4).arg(y4);
  }
  // Only the box is recorded: pies that differ just in their last four numbers give equal entries.
  void drawPie(int x1, int y1, int x2, int y2, int, int, int, int) override {
    calls << QStringLiteral("pie %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
  }
  void drawEllipse(int x1, int y1, int x2, int y2) override {
    calls << QStringLiteral("ellipse %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
  }
  void drawRectangle(int x1, int y1, int x2, int y2) override {
    calls << QStringLiteral("rectangle %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
  }
  // Records the size, not the pixels: a 4 by 4 picture at the origin gives "image 0 0 4x4".
  void drawImage(int x, int y, const QImage& image) override {
    calls << QStringLiteral("image %1 %2 %3x%4").arg(x).arg(y).arg(image.width()).arg(image.height());
  }
};

}  // namespace vm::test
