#pragma once
// The drawing calls of the tall sheets (the long-term table, the synastry sheet, the month,
// daily and rectification tables). Like the chart's own family they route every call to
// one device, but by the sheet's own target switch; colours stand as given (no black-and-
// white rule), the printer mapping is the sheet's scale and offsets with one printed band
// of the page, and a glyph text picks a font for every character.
#include "drawing/pagesettings.h"
#include "drawing/paintsink.h"

#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <string_view>

namespace vm {

// Where the sheet's calls go.
enum class SheetTargetKind : int {
  Screen = 0,   // the window's own sheet image
  Printer = 1,  // the printer page of the band being printed
  Picture = 2,  // the off-screen picture of an export or a clipboard copy
};

// The drawing state of one sheet window.
struct SheetDrawingState {
  int target = 0;                  // a SheetTargetKind value; any other value draws nothing
  double printScale = 1.0;         // printer pixels per page unit across (S)
  double printProportion = 1.0;    // extra factor down the page (P)
  int printOffsetX = 0;            // printer pixels where page x 0 falls
  int printOffsetY = 0;            // printer pixels where the top of the band falls
  int bandTop = 0;                 // first page row of the printed band
  int bandBottom = 0;              // first page row below the printed band
  QColor glyphColour = Qt::black;  // the colour of the per-character glyph fonts
};

// The state that prints the page rows from bandTop to bandBottom on the printer with the
// placement of the picture.
SheetDrawingState PrinterSheetState(const PrintPlacement& placement, int bandTop, int bandBottom);

// The face of a font kind of the long-term table: 1 "ZIDEREVA", 2 "ARIAL CYR",
// 3 "courier NEW CYR", 4 "SYMBOL", 6 "verirevuv"; empty for any other kind.
QString LongTermSheetFontFace(int kind);

class SheetPrimitives {
 public:
  using FaceOfKind = std::function<QString(int kind)>;
  explicit SheetPrimitives(SheetDrawingState& state, FaceOfKind faceOfKind = LongTermSheetFontFace);

  // The device of each target; may be empty (that target then draws nothing).
  void setSink(SheetTargetKind target, PaintSink* sink);

  // Colours: red + 256·green + 65536·blue, so a whole colour value may come as red.
  void font(int kind, int height, int width, int red, int green, int blue);
  // Records the glyph colour; on the printer it also selects the font, so that a glyph
  // text printed whole uses it.
  void glyphFont(int kind, int height, int width, int red, int green, int blue);
  void pen(int style, int width, int red, int green, int blue);  // always solid
  void brush(int red, int green, int blue);
  void rectangle(int x1, int y1, int x2, int y2);
  void line(int x1, int y1, int x2, int y2);
  void text(int x, int y, std::string_view cp1251);
  // A text mixing astrological glyphs with digits and signs, one font per character.
  void glyphText(int x, int y, std::string_view cp1251);

  // The calls go to the printer.
  bool printing() const;
  // How far a text in the current font moves the pen, in page units (0 without a device).
  int textAdvance(std::string_view cp1251);

  // The printer position of page coordinates inside the band.
  int printerX(int x) const;
  int printerY(int y) const;

 private:
  PaintSink* sink() const;
  bool inBand(int y) const;
  QColor colour(int red, int green, int blue) const;
  void drawText(PaintSink* sink, int x, int y, std::string_view cp1251);

  SheetDrawingState& state_;
  FaceOfKind faceOfKind_;
  std::array<PaintSink*, 3> sinks_{};
  QString currentFace_;
};

}  // namespace vm
