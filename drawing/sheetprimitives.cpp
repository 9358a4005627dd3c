/*
 * Draws a tall sheet on whichever of three devices the shared state's target selects. Screen and
 * picture take page coordinates almost as they stand, while the printer gets them scaled and
 * offset, with texts and rules limited to one band of rows. The font call also remembers its face,
 * because later texts are converted from their cp1251 bytes to suit that face. A font must
 * therefore be chosen before text is drawn or measured.
 */
#include "drawing/sheetprimitives.h"

#include "drawing/drawingprimitives.h"
#include "drawing/fonttable.h"

#include <algorithm>
#include <cmath>

namespace vm {

SheetDrawingState PrinterSheetState(const PrintPlacement& placement, int bandTop, int bandBottom) {
  SheetDrawingState state;
  state.target = static_cast<int>(SheetTargetKind::Printer);
  state.printScale = placement.scale;
  state.printProportion = placement.proportion;
  state.printOffsetX = placement.offsetX;
  state.printOffsetY = placement.offsetY;
  state.bandTop = bandTop;
  state.bandBottom = bandBottom;
  return state;
}

QString LongTermSheetFontFace(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("ZIDEREVA");
    case 2: return QStringLiteral("ARIAL CYR");
    case 3: return QStringLiteral("courier NEW CYR");
    case 4: return QStringLiteral("SYMBOL");
    case 6: return QStringLiteral("verirevuv");
    default: return {};
  }
}

SheetPrimitives::SheetPrimitives(SheetDrawingState& state, FaceOfKind faceOfKind)
    : state_(state), faceOfKind_(std::move(faceOfKind)) {}

// The sink is not owned and must stay alive while it is registered.
void SheetPrimitives::setSink(SheetTargetKind target, PaintSink* sink) {
  sinks_[static_cast<int>(target)] = sink;
}

// A target outside 0 to 2 gives no sink, and the drawing calls then return without doing anything.
PaintSink* SheetPrimitives::sink() const {
  const int t = state_.target;
  return t >= 0 && t < 3 ? sinks_[t] : nullptr;
}

bool SheetPrimitives::printing() const {
  return state_.target == static_cast<int>(SheetTargetKind::Printer);
}

// The top row belongs to the band and the bottom row does not, so a text on the edge between two
// adjoining bands is printed in only one of them.
bool SheetPrimitives::inBand(int y) const { return state_.bandTop <= y && y < state_.bandBottom; }

int SheetPrimitives::printerX(int x) const {
  return static_cast<int>(std::trunc(x * state_.printScale)) + state_.printOffsetX;
}

// Rows count from the top of the band: with bandTop 200, scale 2 and proportion 1.5, row 210 falls
// 30 pixels below the offset. The fraction is cut off, not rounded.
int SheetPrimitives::printerY(int y) const {
  return static_cast<int>(std::trunc((y - state_.bandTop) * state_.printScale * state_.printProportion)) +
         state_.printOffsetY;
}

QColor SheetPrimitives::colour(int red, int green, int blue) const {
  return ColourOfChannels(red, green, blue);
}

void SheetPrimitives::font(int kind, int height, int width, int red, int green, int blue) {
  PaintSink* s = sink();
  if (!s) return;
  const QString face = faceOfKind_ ? faceOfKind_(kind) : QString();
  if (face.isEmpty()) return;  // a kind without a face: the previous font stays
  if (printing()) {
    height = static_cast<int>(std::trunc(height * state_.printScale * state_.printProportion));
    width = static_cast<int>(std::trunc(width * state_.printScale));
  }
  // Set together with the sink's font, so that TextForFace converts for the face in use. When the
  // kind has no face, both stay as they were.
  currentFace_ = face;
  s->setFont(FontChoice{FamilyForFace(face), height, width}, colour(red, green, blue));
}

void SheetPrimitives::glyphFont(int kind, int height, int width, int red, int green, int blue) {
  if (!sink()) return;
  // Screen and picture need only the colour, since glyphText picks a font for each character
  // there.
  state_.glyphColour = colour(red, green, blue);
  if (printing()) font(kind, height, width, red, green, blue);
}

void SheetPrimitives::pen(int /*style*/, int width, int red, int green, int blue) {
  PaintSink* s = sink();
  if (!s) return;
  // The width is rounded, so a thin pen at a small scale can come out as 0.
  if (printing()) width = static_cast<int>(std::nearbyint(width * state_.printScale));
  s->setPen(0, width, colour(red, green, blue));
}

void SheetPrimitives::brush(int red, int green, int blue) {
  if (PaintSink* s = sink()) s->setBrush(colour(red, green, blue));
}

void SheetPrimitives::rectangle(int x1, int y1, int x2, int y2) {
  PaintSink* s = sink();
  if (!s) return;
  if (!printing()) {
    s->drawRectangle(x1, y1, x2, y2);
    return;
  }
  // On paper a rectangle is placed on the whole page, not on the band.
  const double sp = state_.printScale * state_.printProportion;
  // The band top is not subtracted here: with scale 2, proportion 1 and offset 50, row 10 lands at
  // 70 whichever band is printing.
  s->drawRectangle(printerX(x1), static_cast<int>(std::trunc(y1 * sp)) + state_.printOffsetY, printerX(x2),
                   static_cast<int>(std::trunc(y2 * sp)) + state_.printOffsetY);
}

void SheetPrimitives::line(int x1, int y1, int x2, int y2) {
  PaintSink* s = sink();
  if (!s) return;
  switch (static_cast<SheetTargetKind>(state_.target)) {
    case SheetTargetKind::Screen:
      s->drawLine(x1, y1, x2, y2);
      return;
    case SheetTargetKind::Picture:
      s->drawLine(x1 - 4, y1, x2 - 4, y2);  // the picture's rules sit 4 units left
      return;
    case SheetTargetKind::Printer:
      break;
  }
  // A horizontal rule prints only strictly inside the band.
  if (y1 == y2 && state_.bandTop < y1 && y1 < state_.bandBottom)
    s->drawLine(printerX(x1), printerY(y1), printerX(x2), printerY(y1));
  // Horizontal rules end here, and on paper a rule running upwards is not drawn, so callers must
  // give the upper end first.
  if (y2 <= y1) return;
  // A rule downwards is cut to the band and runs on 15 units into the strip below it.
  const int low = state_.bandTop, high = state_.bandBottom + 15;
  // Only y is cut while x stays, which suits upright rules. With a band from 100 to 200, a rule
  // from 50 to 400 is drawn from 100 to 215. The inner max keeps the upper limit from falling
  // below the lower one, which std::clamp requires.
  const int a = std::clamp(y1, low, std::max(low, high));
  const int b = std::clamp(y2, low, std::max(low, high));
  s->drawLine(printerX(x1), printerY(a), printerX(x2), printerY(b));
}

void SheetPrimitives::drawText(PaintSink* s, int x, int y, std::string_view cp1251) {
  s->drawText(x, y, TextForFace(currentFace_, cp1251));
}

void SheetPrimitives::text(int x, int y, std::string_view cp1251) {
  PaintSink* s = sink();
  if (!s) return;
  if (!printing()) {
    drawText(s, x, y, cp1251);
    return;
  }
  if (inBand(y)) drawText(s, printerX(x), printerY(y), cp1251);
}

int SheetPrimitives::textAdvance(std::string_view cp1251) {
  PaintSink* s = sink();
  if (!s) return 0;
  const int w = s->textWidth(TextForFace(currentFace_, cp1251));
  // The sink measures in printer pixels, and callers reckon in page units: 25 pixels at scale 2.5
  // give 10.
  return printing() && state_.printScale > 0 ? static_cast<int>(std::nearbyint(w / state_.printScale)) : w;
}

namespace {

// How one character of a glyph text is drawn.
struct GlyphClass {
  int kind, height, width, dx, dy;
  int fixedAdvance;  // 0: the character's own width
};

// dx and dy shift only the drawn character, not the pen. A "=" at x 10 is drawn at 11, and the
// next character starts from 18 because its advance is fixed at 8.
GlyphClass glyphClassOf(unsigned char c) {
  if (c == '(' || c == ')' || c == '.' || (c >= '0' && c <= '9')) return {3, 16, 0, 0, 0, 0};
  if (c == 0xB0) return {3, 16, 0, -1, 0, 5};               // degree sign
  if (c >= 0xE9 && c <= 0xEF) return {6, 18, 14, 0, 0, 0};  // minor-aspect glyphs
  if (c == '*') return {4, 18, 0, -1, -1, 0};
  if (c == '=') return {2, 13, 0, 1, 2, 8};
  return {1, 16, 0, 0, 0, 0};  // the astrological glyphs
}

// The range must match the one in glyphClassOf, as this test decides whether a printed text is
// split into characters.
bool holdsMinorAspect(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c >= 0xE9 && c <= 0xEF;
  });
}

}  // namespace

// On paper a text without minor-aspect glyphs relies on the font that glyphFont selected
// beforehand. Otherwise each character selects its own, and the last one stays current afterwards,
// so a following plain text needs its font set again.
void SheetPrimitives::glyphText(int x, int y, std::string_view cp1251) {
  PaintSink* s = sink();
  if (!s || cp1251.empty()) return;
  const bool paper = printing();
  if (paper) {
    if (!inBand(y)) return;
    if (!holdsMinorAspect(cp1251)) {
      // Printed whole in the font the cell colour chose, a "=" becoming "-".
      std::string whole(cp1251);
      std::replace(whole.begin(), whole.end(), '=', '-');
      drawText(s, printerX(x), printerY(y), whole);
      return;
    }
  }
  const QColor c = state_.glyphColour;
  int advance = 0;
  for (char ch : cp1251) {
    const GlyphClass g = glyphClassOf(static_cast<unsigned char>(ch));
    font(g.kind, g.height, g.width, c.red(), c.green(), c.blue());
    const std::string_view one(&ch, 1);
    if (paper)
      drawText(s, printerX(x + advance + g.dx), printerY(y + g.dy), one);
    else
      drawText(s, x + advance + g.dx, y + g.dy, one);
    if (g.fixedAdvance > 0) {
      advance += g.fixedAdvance;
    } else {
      const int w = s->textWidth(TextForFace(currentFace_, one));
      // The advance is kept in page units because printerX scales it again: 30 pixels at scale 2.5
      // add 12.
      advance += paper && state_.printScale > 0 ? static_cast<int>(std::nearbyint(w / state_.printScale)) : w;
    }
  }
}

}  // namespace vm
