/*
 * Draws the synastry sheet: two chart columns 440 units apart and the list of mutual aspects
 * between them. Drawing goes through SheetCanvas, which turns page units into device units and,
 * off paper, switches fonts character by character in arc and aspect lines. Off paper the
 * backgrounds are first painted down to 20000, because the heights are not known yet; the columns
 * and the aspect list then draw their content and cover what lies below their bottoms with the
 * window colour. The canvas keeps the face and glyph colour last selected, so the order of font,
 * glyphColour and text calls matters.
 */
#include "synastry/synastrysheet.h"

#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/housesystems.h"
#include "synastry/synastrychart.h"
#include "drawing/drawingprimitives.h"
#include "drawing/fonttable.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

// A kind outside 1..5 gives an empty face, on which SheetCanvas::font returns early and leaves the
// previous font selected.
QString faceOfKind(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("ZIDEREVA");
    case 2: return QStringLiteral("ARIAL CYR");
    case 3: return QStringLiteral("courier NEW CYR");
    case 4: return QStringLiteral("SYMBOL");
    case 5: return QStringLiteral("VERDANA");
    default: return {};
  }
}

QColor colourOf(int whole) { return ColourOfChannels(whole, 0, 0); }

// The sheet's drawing calls, routed to one device with its coordinate mapping.
class SheetCanvas {
 public:
  explicit SheetCanvas(const SynastrySheetDevice& d) : d_(d) {}

  bool printing() const { return d_.target == SynastrySheetTarget::Printer; }
  bool screen() const { return d_.target == SynastrySheetTarget::Screen; }

  // On paper the height takes both scales and the width just printScale, in step with deviceY and
  // deviceX: with printScale 4 and printProportion 0.5, height 16 becomes 32 and width 8 becomes
  // 32. A width of 0 stays 0.
  void font(int kind, int height, int width, int colour) {
    const QString face = faceOfKind(kind);
    if (face.isEmpty() || !d_.sink) return;
    if (printing()) {
      height = static_cast<int>(std::trunc(height * d_.printScale * d_.printProportion));
      width = static_cast<int>(std::trunc(width * d_.printScale));
    }
    // Kept in step with the sink's font: text and advance convert their Windows-1251 bytes for
    // this face, so a stale value would give the wrong characters or widths.
    face_ = face;
    d_.sink->setFont(FontChoice{FamilyForFace(face), height, width}, colourOf(colour));
  }
  void pen(int width, int colour) {
    if (!d_.sink) return;
    // At least one pixel, since a small printScale could round a thin line down to width 0.
    if (printing()) width = std::max(1, static_cast<int>(std::nearbyint(width * d_.printScale)));
    d_.sink->setPen(0, width, colourOf(colour));
  }
  void brush(int colour) {
    if (d_.sink) d_.sink->setBrush(colourOf(colour));
  }
  void rectangle(int x1, int y1, int x2, int y2) {
    if (d_.sink) d_.sink->drawRectangle(deviceX(x1), deviceY(y1), deviceX(x2), deviceY(y2));
  }
  void line(int x1, int y1, int x2, int y2) {
    if (d_.sink) d_.sink->drawLine(deviceX(x1), deviceY(y1), deviceX(x2), deviceY(y2));
  }
  void text(int x, int y, std::string_view cp1251) {
    if (d_.sink) d_.sink->drawText(deviceX(x), deviceY(y), TextForFace(face_, cp1251));
  }
  // The advance of a text in the current font, in page units.
  int advance(std::string_view cp1251) {
    if (!d_.sink) return 0;
    const int w = d_.sink->textWidth(TextForFace(face_, cp1251));
    // The sink measures in device pixels while callers lay out in page units, so the paper width
    // is divided back: 120 pixels at printScale 4 are 30 units. The test for a positive scale
    // avoids a division by zero.
    return printing() && d_.printScale > 0 ? static_cast<int>(std::nearbyint(w / d_.printScale)) : w;
  }

  // The colour of the per-character glyph fonts; on paper the line's font is selected.
  void glyphColour(int colour) {
    glyphColour_ = colour;
    // Whole lines are drawn in one font on paper, so arcText and aspectText rely on this
    // selection. Call it again after another font has been chosen.
    if (printing()) font(1, 16, 0, colour);
  }

  // An arc line, one font per character.
  void arcText(int x, int y, std::string text) {
    // On paper the line goes out in a single call, with braces turned into parentheses. Elsewhere
    // s gathers the advances while dx and dy shift just the drawn character, so a nudge doesn't
    // move the characters after it.
    if (printing()) {
      std::replace(text.begin(), text.end(), '{', '(');
      std::replace(text.begin(), text.end(), '}', ')');
      this->text(x, y, text);
      return;
    }
    int s = 0;
    for (char ch : text) {
      // Unsigned, because bytes from 0x80 up would be negative in a signed char and a test such as
      // c == 0xB0 would fail.
      const auto c = static_cast<unsigned char>(ch);
      std::string one(1, ch);
      int dx = 0, dy = 0, fixed = -1;
      if (c == 0xB0) continue;  // the degree sign is not drawn
      if (c == '(' || c == ')' || (c >= '0' && c <= '9')) {
        font(3, 16, 0, glyphColour_);
        dx = -3, dy = 1;
      } else if (c == ':') {
        font(3, 16, 0, glyphColour_);
      } else if (c == '.') {
        font(3, 16, 0, glyphColour_);
        // A dot is drawn 3 units to the left but moves the line on by a fixed 5, whatever the font
        // measures.
        dx = -3, fixed = 5;
      } else if (c == '{' || c == '}') {
        font(3, 16, 0, glyphColour_);
        dx = -3, dy = 1;
        one.assign(1, c == '{' ? '[' : ']');
      } else if (c == '*') {
        font(4, 18, 0, glyphColour_);
        dx = -1, dy = -1;
      } else {
        font(1, 16, 0, glyphColour_);
      }
      this->text(x + s + dx, y + dy, one);
      // Measures the character of the input, not the one drawn: a brace shown as a square bracket
      // still advances by the brace's width in the font just selected.
      s += fixed >= 0 ? fixed : advance(std::string(1, ch));
    }
  }

  // An aspect line, one font per character; returns its advance. With draw false it is
  // only measured (the fonts are still selected).
  int aspectText(int x, int y, std::string text, bool draw = true) {
    // Off paper, measuring goes through the same font choices and fixed advances as drawing, so
    // the returned width matches what a later drawing call takes up. The font of the last
    // character stays selected; a caller must choose its own before drawing other text.
    if (printing()) {
      // Replaces just the first 0xC5, the character that gets a font of its own off paper; here
      // the whole line shares one font.
      if (size_t p = text.find('\xC5'); p != std::string::npos) text[p] = '\x9B';
      if (draw) this->text(x, y, text);
      return advance(text);
    }
    int s = 0;
    for (char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      int dx = 0, dy = 0, fixed = -1;
      if (c == '.') {
        font(3, 16, 0, glyphColour_);
        dx = -3, fixed = 5;
      } else if (c >= '0' && c <= '9') {
        font(3, 16, 0, glyphColour_);
        dy = 1;
      } else if (c == ':') {
        font(3, 16, 0, glyphColour_);
      } else if (c == 0xB0) {
        font(3, 16, 0, glyphColour_);
        dy = 1, fixed = 6;
      } else if (c == '(' || c == ')') {
        font(1, 16, 0, glyphColour_);
        dy = 1;
      } else if (c == '*') {
        font(4, 18, 0, glyphColour_);
        dx = -1, dy = -1;
      } else if (c == 0x97) {
        font(1, 18, 15, glyphColour_);
      } else if (c == 0x98) {
        font(1, 15, 14, glyphColour_);
        dy = 2;
      } else if (c == 0x99) {
        font(1, 17, 14, glyphColour_);
      } else if (c == 0xC5) {
        font(4, 20, 8, glyphColour_);
        dx = 1, dy = -2, fixed = 12;
      } else {
        font(1, 16, 0, glyphColour_);
      }
      const std::string one(1, ch);
      if (draw) this->text(x + s + dx, y + dy, one);
      s += fixed >= 0 ? fixed : advance(one);
    }
    return s;
  }

 private:
  int deviceX(int x) const {
    if (!printing()) return x;
    return static_cast<int>(std::trunc(x * d_.printScale)) + d_.printOffsetX;
  }
  int deviceY(int y) const {
    // The one target with a shift of its own: y 20 lands at 570. Horizontal places are the same as
    // in the other pictures.
    if (d_.target == SynastrySheetTarget::PictureBelowChart) return y + kSheetBelowChartOffset;
    if (!printing()) return y;
    return static_cast<int>(std::trunc(y * d_.printScale * d_.printProportion)) + d_.printOffsetY;
  }

  // A reference, so the device description must outlive the canvas.
  const SynastrySheetDevice& d_;
  QString face_;
  int glyphColour_ = kSheetBlack;
};

std::string houseSystemCaption(HouseSystem system) { return Ru(HouseSystemRowOf(system).sheetCaption); }

}  // namespace

// Label 80 and orb 30 wide: the orb wants 326 + 80 + 5 = 411, under its limit 443 - 30 = 413, and
// gets it with 32 units of room. Label 100 and orb 35: the wanted 431 is cut to 408, the label
// moves left to 318, and the orb must still start at 423, which leaves 20.
AspectRowPlaces PlaceAspectRow(int labelWidth, int orbWidth) {
  // The column's inside runs from 316 to 444.
  constexpr int kLeft = 318, kRight = 443, kGap = 5;
  AspectRowPlaces at;
  at.orbX = std::clamp(at.labelX + labelWidth + kGap, at.orbX, std::max(at.orbX, kRight - orbWidth));
  if (at.labelX + labelWidth + kGap > at.orbX) at.labelX = std::max(kLeft, at.orbX - kGap - labelWidth);
  // The label has priority: if it can't move far enough left, the orb is pushed past its limit.
  // With a label over 120 units wide orbRoom turns negative, which the caller must allow for.
  at.orbX = std::max(at.orbX, at.labelX + labelWidth + kGap);
  at.orbRoom = kRight - at.orbX;
  return at;
}

namespace {

// The chart's name over its column at (159 - 4 * length, 30). A name whose letters are wider
// than that reckons with, so that it would cross its box (20..300 of the column), is centred
// in the box and set a size smaller until it fits.
void drawName(SheetCanvas& g, const std::string& name, int o) {
  constexpr int kBoxLeft = 20, kBoxRight = 300, kInset = 4, kLeastHeight = 9;
  int height = 17;
  g.font(3, height, 0, kSheetBlack);
  int x = 159 - 4 * static_cast<int>(name.size()) + o;
  const int left = kBoxLeft + kInset + o, right = kBoxRight - kInset + o;
  int width = g.advance(name);
  // A name that fits keeps its reckoned place. With 34 characters x is 23, left of the inset edge
  // 24, so the name is centred even if its measured width needs no smaller font.
  if (x < left || x + width > right) {
    while (width > right - left && height > kLeastHeight) {
      g.font(3, --height, 0, kSheetBlack);
      width = g.advance(name);
    }
    // If the name is still too wide at the least height, it starts at the left inset and runs over
    // on the right.
    x = std::max(left, (left + right - width) / 2);
  }
  g.text(x, 30, name);
}

// One chart's column; returns its bottom b.
int drawColumn(SheetCanvas& g, const SynastrySheetInput& in, bool second) {
  const SynastrySheetChart& c = second ? in.second : in.first;
  const SynastrySheetChart& other = second ? in.first : in.second;
  const int o = second ? 440 : 0;
  const bool man = SexOf(c.kind) == ChartSex::Male;
  // The first column ends with another brush selected, so the header's is chosen anew before the
  // second name is drawn.
  if (second) g.brush(in.headerBackground);
  int b = 0;

  drawName(g, c.name, o);

  g.font(3, 16, 8, kSheetBlack);
  const std::string caption = SynastryArcCaption(c.kind, other.kind);
  if (!caption.empty()) {
    // The caption naming the partner is the longer one and starts further left, at 33 instead of
    // 65 or 70.
    const bool partner = caption.find(Ru("партн")) != std::string::npos;
    const int s = second || in.legacyWindows ? 0 : 5;
    g.text(partner ? 33 + o : 65 + s + o, 49, caption);
  }
  g.brush(in.tableBackground);
  if (!caption.empty()) {
    g.font(2, 16, 0, kSheetBlack);
    g.text(55 + o, 71, Ru("Натальные"));
    g.text(195 + o, 71, Ru("Солярные"));
    g.font(2, 14, 0, kSheetBlack);
    g.text(29 + o, 92, Ru("точные"));
    g.text(168 + o, 92, Ru("точные"));
    g.font(4, 15, 7, kSheetBlack);
    g.text(115 + o, 91, "\xBB");
    g.text(255 + o, 91, "\xBB");
  }

  // Lines starting with 'd' bypass ArcLineColour, so they take the harmonious colour when a topic
  // is selected and black otherwise.
  const int dColour = in.topic == SynastryTopic::None ? kSheetBlack : in.colours.harmonious;
  // One technique's exact and approaching files; shift 0 natal, 140 solar.
  auto arcs = [&](const Lines& exact, const Lines& approaching, int shift) {
    int r = 0;
    for (const std::string& line : exact) {
      ++r;
      if (!line.empty() && line[0] == 'd') {
        g.font(1, 20, 0, dColour);
        g.text(41 + shift + o, 22 * r + 92, "d");
      } else {
        const ColouredLine cl = ArcLineColour(in.topic, line, man, in.colours);
        g.glyphColour(cl.colour);
        g.arcText(28 + shift + o, 22 * r + 94, cl.text);
      }
      // The longest of the lists drawn decides the bottom: three lines give 22 * 3 + 93 = 159, and
      // a shorter list drawn later doesn't lower it.
      b = std::max(b, 22 * r + 93);
    }
    r = 0;
    for (const std::string& line : approaching) {
      ++r;
      if (!line.empty() && line[0] == 'd') {
        g.font(1, 20, 0, dColour);
        g.text(96 + shift + o, 22 * r + 91, "d");
        g.font(3, 16, 8, dColour);
        g.text(114 + shift + o, 22 * r + 93, line.size() > 2 ? line.substr(2, 8) : "");
      } else {
        const ColouredLine cl = ArcLineColour(in.topic, line, man, in.colours);
        g.glyphColour(cl.colour);
        // The part in braces is drawn in a place of its own, and the rest without it. With the
        // brace at index 9, characters 9 to 13 go to x 135 and characters 7 to 14 are cut from the
        // rest: two before the brace, the five drawn and one after.
        const size_t brace = cl.text.find('{');
        if (brace != std::string::npos) {
          g.arcText(135 + shift + o, 22 * r + 92, cl.text.substr(brace, 5));
          std::string rest = cl.text;
          const size_t from = brace >= 2 ? brace - 2 : 0;
          rest.erase(from, 8);
          g.arcText(85 + shift + o, 22 * r + 94, rest);
        } else {
          g.arcText(85 + shift + o, 22 * r + 94, cl.text);
        }
      }
      b = std::max(b, 22 * r + 93);
    }
  };
  // Without houses the arcs are skipped, but the headings and rules still appear, so the grid
  // keeps its shape.
  if (HasHouses(c.natalArcSystem)) arcs(c.arcs[0], c.arcs[1], 0);
  if (HasHouses(c.solarArcSystem)) arcs(c.arcs[2], c.arcs[3], 140);

  // Leaves room for one row under the headings when no arcs were drawn.
  b = std::max(b, 110);
  g.pen(2, kSheetBlack);
  g.line(20 + o, 69, 300 + o, 69);
  g.line(20 + o, 90, 300 + o, 90);
  g.line(160 + o, 69, 160 + o, b + 22);
  g.line(20 + o, b + 22, 300 + o, b + 22);
  g.line(20 + o, 109, 300 + o, 109);
  g.pen(1, kSheetBlack);
  g.line(77 + o, 90, 77 + o, b + 22);
  g.line(217 + o, 90, 217 + o, b + 22);

  if (HasHouses(c.elementsSystem)) {
    for (int i = 1; i <= 12; ++i) {
      // Twelve rows are laid out even if fewer lines came; a missing one is drawn as empty text.
      // With b at 110 the rows run from 166 to 386, the house system caption stands at 410 and the
      // column ends at 436.
      const std::string line = i <= static_cast<int>(c.elements.size()) ? c.elements[i - 1] : "";
      const int colour = ElementLineColour(in.topic, line, in.colours);
      g.font(1, 16, 0, colour);
      g.text(56 + o, b + 36 + 20 * i, line.substr(0, 1));
      g.font(3, 16, 0, colour);
      g.text(74 + o, b + 36 + 20 * i, line.size() > 2 ? line.substr(2, 100) : "");
    }
    g.font(3, 16, 0, kSheetBlack);
    g.text(55 + o, b + 32, Ru("Планеты как элементы домов"));
    g.text(99 + o, b + 300, houseSystemCaption(c.elementsSystem));
    b += 326;
  } else {
    g.font(3, 17, 0, kSheetBlack);
    g.text(70 + o, b + 40, Ru("К О С М О Г Р А М М А"));
    b += 80;
  }

  g.pen(2, kSheetBlack);
  g.line(20 + o, 20, 300 + o, 20);
  g.line(20 + o, 20, 20 + o, b);
  g.line(300 + o, 20, 300 + o, b);
  g.line(20 + o, b, 300 + o, b);
  g.pen(1, kSheetBlack);
  if (g.screen()) g.line(second ? 459 : 19, 19, second ? 480 : 30, 19);
  // Covers the table background that was painted far below the column. This must come before the
  // hints, which stand in the same area.
  if (!g.printing()) {
    g.pen(1, in.windowColour);
    g.brush(in.windowColour);
    g.rectangle(20 + o, b + 1, 300 + o, 20000);
  }

  if (g.screen()) {
    // The hints lie below the returned bottom; the 50 units the caller adds make room for their
    // two lines.
    if (!second && in.topic != SynastryTopic::None) {
      g.font(2, 16, 0, 255);
      g.text(44, b + 18, Ru("Нажмите Esc или дважды щелкните"));
      g.text(59, b + 34, Ru("  мышью для отмены выделения.   "));
    }
    if (second && (IsPersonRecord(in.first.kind) || IsPersonRecord(in.second.kind))) {
      g.font(2, 16, 0, 200 * 65536);
      if (in.personsOnly) {
        g.text(470, b + 18, Ru("Щелкните правой кнопкой мыши по нужной"));
        g.text(470, b + 34, Ru("       строке для получения трактовки."));
      } else {
        g.text(470, b + 18, Ru("Щелкните правой кнопкой мыши по нужному"));
        g.text(470, b + 34, Ru("       аспекту для получения трактовки."));
      }
    }
  }
  return b;
}

}  // namespace

// The column's own chart decides first: an event gets no caption even beside a person, and
// drawColumn then leaves out the arc headings too. For an event and a person, just the person's
// column is captioned, with the wording for an event.
std::string SynastryArcCaption(RecordKind ownKind, RecordKind otherKind) {
  const bool own = IsPersonRecord(ownKind), partner = IsPersonRecord(otherKind);
  if (own && partner) return Ru("Дуги на момент рождения партнера");
  if (own) return Ru("Дуги на момент события");
  return {};
}

std::optional<int> DrawSynastrySheet(const SynastrySheetInput& in, const SynastrySheetDevice& device) {
  SheetCanvas g(device);
  // Pen and brush get the same colour before each fill, so the rectangles show no outline. On
  // paper nothing is filled.
  if (!g.printing()) {
    g.pen(1, in.windowColour);
    g.brush(in.windowColour);
    g.rectangle(0, 0, 1000, 20000);
    g.pen(1, in.tableBackground);
    g.brush(in.tableBackground);
    g.rectangle(20, 20, 300, 20000);
    g.rectangle(460, 20, 740, 20000);
    g.pen(1, in.headerBackground);
    g.brush(in.headerBackground);
    g.rectangle(20, 20, 300, 69);
    g.rectangle(460, 20, 740, 69);
  }
  // Comes after the backgrounds, so an unready pair still shows the empty columns.
  if (!in.pairReady) return std::nullopt;

  g.font(3, 16, 0, kSheetBlack);
  if (in.exact && in.partile)
    g.text(in.legacyWindows ? 280 : 287, 3, Ru("точные партильные аспекты"));
  else if (in.partile)
    g.text(310, 3, Ru("партильные аспекты"));
  else if (in.exact)
    g.text(324, 3, Ru("точные аспекты"));

  int height = drawColumn(g, in, false) + 50;
  height = std::max(height, drawColumn(g, in, true) + 50);

  // The mutual aspects.
  if (!g.printing()) {
    g.pen(1, in.tableBackground);
    g.brush(in.tableBackground);
    g.rectangle(315, 20, 445, 20000);
  }
  // Lines come in twos, the aspect and then its orb: row 1 reads sv[0] and sv[1]. A last line
  // without a partner is ignored.
  const int n = static_cast<int>(in.sv.size() / 2);
  for (int i = 1; i <= n; ++i) {
    const std::string& aspect = in.sv[2 * i - 2];
    const std::string& orb = in.sv[2 * i - 1];
    const int colour = AspectLineColour(in.topic, aspect, in.first.kind, in.second.kind, in.colours);
    // The first character isn't shown, though AspectLineColour above gets the line with it.
    const std::string label = aspect.size() > 1 ? aspect.substr(1) : "";
    g.glyphColour(colour);
    // Label and orb are both measured before either is placed, each in the font it will be drawn
    // with; the position 0, 0 has no effect here.
    const int labelWidth = g.aspectText(0, 0, label, false);
    g.font(3, 16, 0, colour);
    const int orbWidth = g.advance(orb);
    const AspectRowPlaces at = PlaceAspectRow(labelWidth, orbWidth);
    // An orb that still has too little room is drawn with narrower characters.
    if (orbWidth > at.orbRoom && !orb.empty())
      g.font(3, 16, std::max(4, at.orbRoom / static_cast<int>(orb.size())), colour);
    g.text(at.orbX, 21 * i + 5, orb);
    // Selected again because the orb's font has replaced the label's, which matters on paper,
    // where aspectText doesn't choose one.
    g.glyphColour(colour);
    g.aspectText(at.labelX, 21 * i + 5, label);
  }
  g.pen(2, kSheetBlack);
  g.line(314, 20, 446, 20);
  g.line(314, 20, 314, 21 * n + 25);
  if (g.screen()) g.line(314, 19, 314, 25);
  g.line(446, 20, 446, 21 * n + 25);
  g.line(314, 21 * n + 25, 446, 21 * n + 25);
  if (!g.printing()) {
    g.pen(1, in.windowColour);
    g.brush(in.windowColour);
    g.rectangle(315, 21 * n + 26, 445, 20000);
  }
  // The sheet is as tall as its longest part: 30 aspects need 21 * 30 + 50 = 680, which counts if
  // both columns end above 630.
  return std::max(height, 21 * n + 50);
}

}  // namespace vm
