/*
 * Paints two charts on one wheel, the outer chart's bodies outside the aspect circle and the inner
 * chart's inside it, beside a table that lists both. DrawDoubleWheel moves the centre aside, lets
 * the painter run its steps in a fixed order, moves the centre back and then reports the picture's
 * heights. The steps share one canvas together with its current pen, brush, font and geometry set.
 * Wheel positions are taken in the wheel set and table positions in the large set, so code that
 * changes from one to the other has to switch sets first.
 */
#include "wheel/doublewheel.h"

#include <algorithm>

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/timebase.h"
#include "core/words.h"
#include "wheel/aspectgrid.h"
#include "wheel/housetables.h"
#include "wheel/planettable.h"
#include "wheel/retrogrademark.h"
#include "wheel/wheelcanvas.h"
#include "wheel/wheelrings.h"

#include <algorithm>
#include <vector>

namespace vm {
namespace {

bool isAngle(int k) { return k == 1 || k == 4 || k == 7 || k == 10; }

// The side table's row of a body is its TableRow, the Part of Fortune included.
int sideTableRow(BodyIndex b) { return TableRowOfBody(b).value; }

// Row 1 is written at y 29, between the header rule at 26 and the first row rule at 46. The last
// row, 35, is written at 675, inside the frame that ends at 694.
int rowY(int n) { return 19 * n + 10; }

// One chart of the pair as the painter walks it.
struct ChartSide {
  // The pointers refer into the WheelInputs handed to the painter, so those inputs must outlive
  // it.
  const GlyphLayout* layout;
  BodyLongitudes longitudes;
  const BodyValues<bool>* shown;
  const BodyValues<char>* motion;
  const BodyValues<std::string>* rowTexts;
  HouseSystem houseSystem;
  bool inner;
};

class DoubleWheelPainter {
 public:
  DoubleWheelPainter(DrawingPrimitives& draw, DrawingState& state, const WheelInputs& in)
      : c_(draw, state, in), in_(in) {
    outer_ = {&in.glyphLayout, in.positions.longitude.values, &in.flags.bodyShown,
              &in.rows.bodyMotionLetters, &in.rows.bodyRowTexts, in.positions.houseSystemInUse, false};
    inner_ = {&in.inner.glyphLayout, in.inner.longitude.values, &in.inner.bodyShown,
              &in.inner.bodyMotionLetters, &in.inner.bodyRowTexts, in.inner.houseSystem, true};
  }

  int paint();
  WheelCanvas& canvas() { return c_; }

 private:
  // One layout entry resolved to its body. The body can be set while drawn is false, which still
  // lets the inner pass write its table row. The glyph point keeps its default when the entry has
  // no position, and drawn is then false too.
  struct Placed {
    BodyIndex body = NoBody;
    bool drawn = false;
    int row = 0;
    double angle = 0;
    double longitude = 0;
    WheelPoint glyph{-100, -100};
  };
  Placed place(const ChartSide& side, int i) const;
  // The glyph points of the bodies drawn on both rings.
  std::vector<WheelPoint> drawnGlyphs() const;
  bool outerHouses() const { return HasHouses(outer_.houseSystem); }
  bool innerHouses() const { return HasHouses(inner_.houseSystem); }
  void tableFrame();
  void leaderLines(const ChartSide& side);
  void bodies(const ChartSide& side);
  void bodyGlyphFont(BodyIndex b, int red, int green, int blue);
  void innerCusps();
  void bodyTableRow(BodyIndex b);
  void cuspTableRow(int k);
  void rowCells(int y, int column, const std::string& text, unsigned char signGlyph, bool motion);
  void tableGrid();
  void houseCaption();
  void centre();
  void header();
  // A chart's name centred in its header cell, from `left` to `right`.
  void headerName(const std::string& cp1251, int left, int right);

  WheelCanvas c_;
  const WheelInputs& in_;
  ChartSide outer_{}, inner_{};
};

// Reads entry i from two parallel arrays, the sorted longitudes and the glyph positions, and finds
// the body through its longitude. Angle and row say where the glyph stands, while longitude keeps
// the body's true place for the leader line and the dot. Points are measured with the geometry set
// selected at the time of the call, so the wheel set must be active.
DoubleWheelPainter::Placed DoubleWheelPainter::place(const ChartSide& side, int i) const {
  Placed p;
  const double longitude = side.layout->sortedLongitude[i];
  const double placed = side.layout->placedGlyph[i];
  if (!IsShownGlyphEntry(longitude)) return p;
  p.body = BodyAtLongitude(side.longitudes, longitude);
  if (!body::IsBody(p.body)) return p;
  p.longitude = longitude;
  // The Part of Fortune also needs houses in its own chart: one chart of the pair can show it
  // while the other does not.
  p.drawn = (*side.shown)[p.body] && !(p.body == body::PartOfFortune && !HasHouses(side.houseSystem)) && IsPlacedGlyph(placed);
  if (IsPlacedGlyph(placed)) {
    p.row = PlacedGlyphRow(placed);
    p.angle = PlacedGlyphAngle(placed);
    const int R = c_.geo.aspectRadius;
    p.glyph = c_.at(p.angle, side.inner ? R - 18 * p.row - 17 : R + 18 * p.row + 17);
  }
  return p;
}

// Takes in both rings whichever side is being painted, so the placing of a retrograde mark is
// given the glyphs of the other chart as well.
std::vector<WheelPoint> DoubleWheelPainter::drawnGlyphs() const {
  std::vector<WheelPoint> out;
  for (const ChartSide* side : {&outer_, &inner_})
    for (int i = 0; i < kGlyphEntries; ++i)
      if (const Placed p = place(*side, i); p.drawn) out.push_back(p.glyph);
  return out;
}

// Lays the table's background and its three header cells: glyphs, outer chart, inner chart. It has
// to run before the rows are written, as its filled rectangle would cover them.
void DoubleWheelPainter::tableFrame() {
  c_.useLargeSet();
  const int X = c_.wheelRight();
  c_.draw.pen(0, 2, 0, 0, 0);
  c_.brushValue(c_.colours.table);
  c_.draw.font(3, 16, 8, 0, 0, 0);
  c_.draw.rectangle(X + 63, 8, X + 305, 694);
  c_.draw.pen(0, 1, 233, 233, 233);
  c_.draw.brush(233, 233, 233);
  c_.draw.rectangle(X + 64, 9, X + 91, 26);
  c_.draw.pen(0, 1, 222, 244, 255);
  c_.draw.brush(222, 244, 255);
  c_.draw.rectangle(X + 91, 9, X + 198, 26);
  c_.draw.pen(0, 1, 233, 255, 233);
  c_.draw.brush(233, 255, 233);
  c_.draw.rectangle(X + 198, 9, X + 303, 26);
  c_.draw.font(3, 16, 8, 0, 0, 0);
  // A return paired with its radix gets fixed header words at fixed places; a combination shows
  // two names of unknown length, which are fitted to their cells.
  if (in_.modes.isReturn() && !in_.combination.shown) {
    c_.draw.brush(222, 244, 255);
    c_.text(X + 120, 9, in_.chart.returnKindLabel);
    c_.draw.brush(233, 255, 233);
    c_.words(X + 226, 9, "радикс");
  } else {
    c_.draw.brush(222, 244, 255);
    headerName(in_.combination.name1, X + 91, X + 198);
    c_.draw.brush(233, 255, 233);
    headerName(in_.combination.name2, X + 198, X + 303);
    // headerName may leave a narrower font selected, so the normal width is set again.
    c_.draw.font(3, 16, 8, 0, 0, 0);
  }
}

void DoubleWheelPainter::headerName(const std::string& cp1251, int left, int right) {
  // The room is the cell less 4 units, 103 for the outer name and 101 for the inner. The callback
  // selects the font before measuring, because the text's width depends on it.
  const HeaderName fitted = FitNameToHeader(cp1251, right - left - 4, [this](int width, const std::string& text) {
    c_.draw.font(3, 16, width, 0, 0, 0);
    return c_.draw.textWidth(text);
  });
  c_.draw.font(3, 16, fitted.fontWidth, 0, 0, 0);
  // Half of the space left over goes before the name: a width of 80 in the outer cell of 107
  // starts 13 units from its left edge.
  c_.text(left + (right - left - fitted.width) / 2, 9, fitted.text);
}

// Joins a glyph that was moved off the first row to the body's true longitude on the aspect
// circle. It runs before bodies() so that the glyphs are painted over the line ends, and it leaves
// the wheel set selected.
void DoubleWheelPainter::leaderLines(const ChartSide& side) {
  c_.useWheelSet();
  for (int i = 0; i < kGlyphEntries; ++i) {
    const Placed p = place(side, i);
    const BodyIndex b = p.body;
    if (!body::IsBody(b)) continue;
    if (body::IsNode(b) || b == body::BlackMoon || b == body::Selena) c_.draw.pen(0, 1, 222, 222, 222);
    else if (b == body::PartOfFortune) c_.draw.pen(0, 1, 244, 244, 133);
    else if (side.inner) c_.draw.pen(0, 1, 211, 255, 211);
    else c_.draw.pen(0, 1, 200, 233, 255);
    // Row 0 stands next to the circle and gets no line.
    if (p.row >= 1 && p.drawn) {
      const WheelPoint to = c_.at(p.longitude, c_.geo.aspectRadius);
      c_.draw.line(p.glyph.x, p.glyph.y, to.x, to.y);
    }
  }
}

void DoubleWheelPainter::bodyGlyphFont(BodyIndex b, int red, int green, int blue) {
  switch (b.value) {
    case body::Proserpina.value: c_.draw.font(1, 17, 14, red, green, blue); return;
    // The Black Moon ignores the colour passed in and is black on both rings.
    case body::BlackMoon.value: c_.draw.font(1, 15, 14, 0, 0, 0); return;
    case body::Selena.value: c_.draw.font(1, 18, 15, red, green, blue); return;
    case body::Chiron.value: c_.draw.font(1, 18, 11, red, green, blue); return;
    case body::PartOfFortune.value: c_.draw.font(6, 20, 8, red, green, blue); return;
    default: c_.draw.font(1, 16, 0, red, green, blue);
  }
}

// Draws one ring's glyphs, position dots and retrograde marks; the inner pass also fills the body
// rows of the table. Call it straight after leaderLines(): drawnGlyphs() measures its points
// before the loop selects the wheel set and relies on that set being active already.
void DoubleWheelPainter::bodies(const ChartSide& side) {
  const bool colour = c_.colourMode();
  const std::vector<WheelPoint> glyphs = drawnGlyphs();
  for (int i = 0; i < kGlyphEntries; ++i) {
    c_.useWheelSet();
    Placed p = place(side, i);
    const BodyIndex b = p.body;
    if (!body::IsBody(b)) continue;
    const bool fortune = b == body::PartOfFortune;
    if (p.drawn) {
      // The one-unit drop for Mars changes this local copy and not the point held in glyphs.
      if (b == body::Mars) p.glyph.y += 1;
      if (side.inner) bodyGlyphFont(b, 0, 111, 0);
      else bodyGlyphFont(b, 0, 0, 111);
      c_.brushValue(side.inner ? c_.colours.aspectCircle : c_.colours.planetCircle);
      const int dx = b == body::Jupiter ? 4 : fortune ? 5
                                                      : 6;
      const int dy = fortune ? 11 : 8;
      c_.glyph(p.glyph.x - dx, p.glyph.y - dy, BodyIndexGlyph(b));

      c_.draw.pen(0, 1, 0, 0, 0);
      if (b == body::BlackMoon) c_.draw.brush(0, 0, 0);
      else if (b == body::Selena) c_.draw.brush(255, 255, 255);
      else if (body::IsNode(b)) c_.draw.brush(225, 225, 225);
      else if (fortune) c_.draw.brush(255, 255, 0);
      else if (!colour) c_.draw.brush(255, 255, 255);
      else if (side.inner) c_.draw.brush(99, 255, 111);
      else c_.draw.brush(0, 255, 255);
      const int R = c_.geo.aspectRadius;
      // The dot marks the true longitude, 3 units off the aspect circle on the chart's own side,
      // even where the glyph was pushed to another angle.
      const WheelPoint m = c_.at(p.longitude, side.inner ? R - 3 : R + 3);
      c_.draw.ellipse(m.x - 2, m.y - 3, m.x + 3, m.y + 2);
    }
    // A row holds the cells of both charts, so one pass is enough to write it. The row is written
    // even if the inner body is not drawn on the ring.
    if (side.inner) {
      c_.useLargeSet();
      bodyTableRow(b);
      c_.useWheelSet();
    }
    if (p.drawn && (*side.motion)[b] == 'R') {
      // The point is worked out afresh, without the Mars adjustment, so that it equals the body's
      // own entry in glyphs.
      const WheelPoint q = RetrogradeMarkAt(place(side, i).glyph, glyphs);
      if (side.inner) {
        c_.brushValue(c_.colours.aspectCircle);
        c_.penValue(0, 1, c_.colours.page);
      } else {
        c_.brushValue(c_.colours.planetCircle);
        c_.penValue(0, 1, c_.colours.planetCircle);
      }
      c_.draw.rectangle(q.x - 1, q.y + 2, q.x + 3, q.y + 9);
      c_.draw.font(2, 9, 0, 222, 0, 0);
      c_.text(q.x - 1, q.y, "R");
    }
  }
  c_.useLargeSet();
}

// Cuts a prepared row text into cells by character position: columns 1 to 2 are the degrees, 6 to
// 11 the finer part and 12 the motion letter. The sign glyph goes into the gap 19 units in,
// between the first two pieces. An empty text leaves the cell blank, and a zero sign glyph is left
// out.
void DoubleWheelPainter::rowCells(int y, int column, const std::string& text, unsigned char signGlyph,
                                  bool motion) {
  const int X = c_.wheelRight();
  const int x = column == 1 ? X + 98 : X + 204;
  if (text.empty()) return;
  c_.brushValue(c_.colours.table);
  c_.draw.font(3, 16, 8, 0, 0, 0);
  c_.text(x, y, TextColumns(text, 1, 2));
  c_.draw.font(3, 16, 8, 0, 0, 0);
  c_.text(x + 35, y, TextColumns(text, 6, 11));
  if (motion) c_.text(x + 86, y, TextColumns(text, 12, 12));
  if (signGlyph) DrawTableSignGlyph(c_, x + 19, y, signGlyph);
}

void DoubleWheelPainter::bodyTableRow(BodyIndex b) {
  const int n = sideTableRow(b);
  // Row 0 means the body has no place in the table.
  if (n == 0) return;
  const int X = c_.wheelRight(), y = rowY(n);
  const bool anyHouses = outerHouses() || innerHouses();
  c_.brushValue(c_.colours.table);
  const bool fortune = b == body::PartOfFortune;
  // The Part of Fortune's glyph appears if either chart has houses, but each cell below also asks
  // for houses in its own chart. One cell can therefore stay empty beside a filled one.
  if (!fortune || anyHouses) {
    c_.bodyGlyphFont(b);
    // The Part of Fortune's glyph of 20 units does not fit a row of 19: 18 here.
    if (fortune) c_.draw.font(6, 18, 8, 0, 0, 0);
    // The offsets fit glyphs of unequal width and height into the same cell of the table.
    int x = X + 71, dy = -1;
    switch (b.value) {
      case body::Selena.value:
      case body::Proserpina.value:
        x = X + 72;
        dy = -2;
        break;
      case body::BlackMoon.value:
        x = X + 73;
        dy = 1;
        break;
      case body::Jupiter.value: x = X + 72; break;
      // Chiron and the Part of Fortune stand lower than the older layout had them, where
      // their tall glyphs crossed the rule above the row.
      case body::Chiron.value:
        x = X + 70;
        dy = -1;
        break;
      case body::Sun.value: x = X + 70; break;
      case body::PartOfFortune.value:
        x = X + 72;
        dy = 0;
        break;
      default: break;
    }
    c_.glyph(x, y + dy, BodyIndexGlyph(b));
  }
  auto cell = [&](int column, const std::string& text, bool houses) {
    if (fortune && !houses) return;
    // The sign glyph is the thirteenth character of the row text; a shorter text yields 0, and
    // rowCells then draws no sign.
    const unsigned char sign = text.size() >= 13 ? static_cast<unsigned char>(text[12]) : 0;
    rowCells(y, column, text, sign, true);
  };
  cell(1, in_.rows.bodyRowTexts[b], outerHouses());
  cell(2, in_.inner.bodyRowTexts[b], innerHouses());
}

// Writes the row of cusp k, which must be 1 to 14 because it indexes the label tables. These rows
// follow the bodies: k = 1 is table row 22 at y 428.
void DoubleWheelPainter::cuspTableRow(int k) {
  static const char* kLabels[14] = {"As", "II", "III", "IC", "V", "VI", "Ds",
                                    "VIII", "IX", "MC", "XI", "XII", "Vx", "Ax"};
  static constexpr int kLabelX[14] = {71, 74, 72, 71, 73, 72, 69, 69, 72, 68, 72, 71, 71, 71};
  const int X = c_.wheelRight(), y = rowY(21 + k);
  c_.brushValue(c_.colours.table);
  c_.draw.font(2, 15, 5, 0, 0, 0);
  c_.text(X + kLabelX[k - 1], y, kLabels[k - 1]);
  // Ax has no entry of its own. It lies opposite Vx, so it has the same degrees and minutes, and
  // it reuses entry 12 with the sign turned to the opposite one.
  const int index = k == 14 ? 12 : k - 1;
  auto sign = [k](unsigned char glyph) {
    return k == 14 ? static_cast<unsigned char>(OppositeSignGlyph(glyph, glyph)) : glyph;
  };
  rowCells(y, 1, in_.rows.cuspRowTexts[index], sign(in_.rows.cuspSignGlyphs[index]), false);
  rowCells(y, 2, in_.inner.cuspRowTexts[index], sign(in_.inner.cuspSignGlyphs[index]), false);
}

// Draws the inner chart's cusp lines, numerals and angle labels, and in the same walk writes the
// table's cusp rows for both charts. Steps 1 to 12 are the house cusps, 13 and 14 the two ends of
// the vertex axis.
void DoubleWheelPainter::innerCusps() {
  static const char* kNumerals[12] = {" I", " II", "III", "IV", "V", "VI",
                                      "VII", "VIII", "IX", "X", "XI", "XII"};
  static const char* kAngles[4] = {"As", "IC", "Ds", "MC"};
  if (!outerHouses() && !innerHouses()) return;
  const bool colour = c_.colourMode();
  const bool showVertex = in_.flags.showVertex;
  const auto& cusps = in_.inner.cusp;
  for (int k = 1; k <= 14; ++k) {
    c_.useWheelSet();
    const int R = c_.geo.aspectRadius;
    if (isAngle(k)) {
      if (colour) c_.draw.pen(0, 2, 0, 160, 0);
      else c_.draw.pen(0, 2, 0, 0, 0);
    } else if (k <= 12) {
      if (colour) c_.draw.pen(0, 1, 0, 160, 0);
      else c_.draw.pen(0, 1, 0, 0, 0);
    } else {
      if (colour) c_.draw.pen(0, 1, 244, 111, 0);
      else c_.draw.pen(0, 1, 0, 0, 0);
    }
    // The far end of the axis is brought back into the circle: a vertex of 200 gives 380, which
    // becomes 20.
    const double lon = k <= 12 ? cusps[k - 1] : k == 13 ? in_.inner.vertex
                                                        : Norm360(in_.inner.vertex + 180);
    if (innerHouses() && (k < 13 || showVertex)) {
      // The line runs from inside the circle to 5 units beyond it. With an aspect radius of 214 a
      // cusp spans 134 to 219, and the vertex axis starts deeper, at 109.
      const WheelPoint a = c_.at(lon, k >= 13 ? R - 105 : R - 80), b = c_.at(lon, R + 5);
      c_.draw.line(a.x, a.y, b.x, b.y);
    }
    if (innerHouses() && showVertex && k >= 13) {
      c_.draw.font(2, 15, 5, 244, 77, 0);
      c_.brushValue(c_.colours.aspectCircle);
      const WheelPoint p = c_.at(lon, R - 115);
      c_.text(p.x - 5, p.y - 6, k == 13 ? "Vx" : "Ax");
    }
    // Cusp rows need houses in both charts, unlike the lines, which depend on the inner chart
    // alone. The large set is selected for the table and the wheel set restored for the labels
    // that follow.
    if (outerHouses() && innerHouses()) {
      c_.useLargeSet();
      cuspTableRow(k);
      c_.useWheelSet();
    }
    if (innerHouses() && k <= 12) {
      // The index wraps, so house 12 ends at cusp 1. Normalising the difference handles a house
      // across 0 degrees: from 350 to 20 the span is 30 and the middle is 365, the same direction
      // as 5.
      const double next = cusps[k % 12];
      const double middle = lon + Norm360(next - lon) / 2;
      c_.draw.font(2, 15, 5, 0, 177, 0);
      c_.brushValue(c_.colours.aspectCircle);
      const WheelPoint m = c_.at(middle, R - 72);
      c_.text(m.x - 5, m.y - 6, kNumerals[k - 1]);
      if (isAngle(k)) {
        c_.draw.font(2, 15, 5, 0, 77, 0);
        const WheelPoint a = c_.at(lon, R - 93);
        // The angles 1, 4, 7 and 10 map to labels 0, 1, 2 and 3.
        c_.text(a.x - 7, a.y - 9, kAngles[(k - 1) / 3]);
      }
    }
  }
  c_.useLargeSet();
}

// Rules the table after its rows are written, because the cells' backgrounds would otherwise paint
// over the lines. The 34 light rules part the 35 rows.
void DoubleWheelPainter::tableGrid() {
  c_.useLargeSet();
  const int X = c_.wheelRight();
  c_.brushValue(c_.colours.table);
  c_.draw.pen(0, 3, 220, 220, 220);
  c_.draw.line(X + 308, 12, X + 308, 696);
  c_.draw.line(X + 66, 696, X + 308, 696);
  c_.draw.pen(0, 1, 177, 177, 177);
  for (int n = 1; n <= 34; ++n) c_.draw.line(X + 63, 19 * n + 27, X + 303, 19 * n + 27);
  c_.draw.pen(0, 2, 111, 111, 111);
  c_.draw.line(X + 91, 8, X + 91, 693);
  c_.draw.pen(0, 1, 111, 111, 111);
  c_.draw.line(X + 198, 8, X + 198, 693);
  c_.draw.line(X + 63, 26, X + 304, 26);
}

void DoubleWheelPainter::houseCaption() {
  c_.useLargeSet();
  c_.draw.font(5, 16, 8, 0, 0, 0);
  c_.brushValue(c_.colours.page);
  c_.text(18, c_.wheelBottom() + 32,
          DoubleWheelHouseCaption(in_.header.chartHouseSystemName, in_.inner.houseSystemName));
}

void DoubleWheelPainter::centre() {
  c_.useWheelSet();
  const WheelGeometry& g = c_.geo;
  // The aspect circle is drawn here, after both charts, since the inner cusp lines cross it.
  c_.draw.pen(0, 1, 99, 99, 99);
  c_.draw.arc(g.centreX - g.aspectRadius, g.centreY - g.aspectRadius, g.centreX + g.aspectRadius,
              g.centreY + g.aspectRadius - 1, 0, 0, 0, 0);
  c_.draw.pen(0, 1, 199, 199, 199);
  if (c_.state.colourMode == 2) c_.draw.circle(g.centreX, g.centreY, g.ringInner);
  c_.helpers.drawEarthSymbol(in_.earthPicture, c_.state.colourMode);
  c_.useLargeSet();
}

void DoubleWheelPainter::header() {
  c_.useLargeSet();
  c_.brushValue(c_.colours.page);
  if (!in_.combination.shown) {
    const ChartData& chart = in_.chart.chart;
    c_.draw.font(3, 16, 8, 0, 0, 0);
    c_.text(9, 4, chart.name);
    c_.text(9, 22, TwoDigitText(chart.moment.day) + "." + TwoDigitText(chart.moment.month) + "." + std::to_string(chart.moment.year));
    c_.text(9, 39, TwoDigitText(chart.moment.hour) + ":" + TwoDigitText(chart.moment.minute) + ":" + TwoDigitText(chart.moment.second) + " GMT");
    c_.text(9, 56, in_.chart.returnKindLabel + Ru("-радикс"));
  } else {
    // The names take the hues of their rings in bodies(): blue for the outer chart, green for the
    // inner.
    c_.draw.font(3, 16, 8, 0, 0, 222);
    c_.text(9, 4, in_.combination.name1);
    c_.draw.font(3, 16, 8, 0, 99, 0);
    c_.text(9, 21, in_.combination.name2);
  }
}

// The order matters. The page and rings lie underneath, the table frame precedes the passes that
// write rows into it, and each chart's leader lines come just before its bodies. The grid waits
// until bodies(inner_) and innerCusps() have filled the table.
int DoubleWheelPainter::paint() {
  DrawWheelPage(c_);
  DrawWheelRings(c_, c_.largeSet().centreY + c_.largeSet().aspectRadius - 1);
  if (outerHouses()) {
    DrawCuspsOutside(c_);
    const bool legacy = in_.flags.legacyWindows;
    DrawCuspsInside(c_, {false, legacy ? 14 : 12, legacy ? 6 : 5});
  }
  DrawSignBadges(c_, true);
  tableFrame();
  leaderLines(outer_);
  bodies(outer_);
  innerCusps();
  leaderLines(inner_);
  bodies(inner_);
  tableGrid();
  houseCaption();
  centre();
  header();
  return 0;
}

}  // namespace

// Tries the whole name at font widths 8, 7 and 6, then at width 6 drops characters from the end
// until the rest fits with an ellipsis. In Windows-1251 a character is one byte, so a cut cannot
// split one, and "\x85" is the ellipsis.
HeaderName FitNameToHeader(const std::string& cp1251, int room,
                           const std::function<int(int fontWidth, const std::string& text)>& measure) {
  const std::string name = Trim(cp1251);
  constexpr int kWidest = 8, kNarrowest = 6;
  for (int width = kWidest; width >= kNarrowest; --width)
    if (const int w = measure(width, name); w <= room) return {name, width, w};
  for (size_t n = name.size(); n-- > 1;) {
    // Trimming again removes a space left at the cut: "Anna Maria" cut after five characters gives
    // "Anna" and the ellipsis.
    std::string cut = Trim(name.substr(0, n)) + "\x85";
    if (const int w = measure(kNarrowest, cut); w <= room) return {cut, kNarrowest, w};
  }
  // The ellipsis alone is returned even if it is wider than the room, so callers may get a width
  // above it.
  return {"\x85", kNarrowest, measure(kNarrowest, "\x85")};
}

std::string DoubleWheelHouseCaption(const std::string& outer, const std::string& inner) {
  const std::string a = Trim(outer), b = Trim(inner);
  return a == b ? a : a + " - " + b;
}

WheelPictureLayout DrawDoubleWheel(DrawingPrimitives& draw, DrawingState& state, const WheelInputs& inputs) {
  state.target = state.requestedTarget;
  const int centreX = state.geometry.centreX;
  DoubleWheelPainter painter(draw, state, inputs);
  WheelCanvas& c = painter.canvas();
  WheelPictureLayout layout;
  try {
    c.shiftCentre(-kDoubleWheelShift);
    painter.paint();
    // The centre goes back before the aspect grid is drawn, so the grid and the heights are worked
    // out from the unshifted wheel.
    c.shiftCentre(kDoubleWheelShift);
    c.useLargeSet();
    if (inputs.combination.shown) {
      // The table's lowest line is at 696, and ExportPictureHeight gives the same 700 for two
      // charts combined.
      layout.pictureHeight = 700;
      layout.chartImageHeight = 700;
      layout.copyImageHeight = 700;
    } else {
      // The grid's rows wrap as their entries need: the picture holds all of them (the
      // export takes PictureHeight less 20).
      layout.gridPictureHeight = DrawAspectGrid(c);
      const int bottom = c.wheelBottom();
      // With the wheel's bottom at 620 and a grid height of 1300, the picture is max(1210, 1320) =
      // 1320, and the export's 1300 still holds the grid.
      layout.pictureHeight = std::max(bottom + 590, layout.gridPictureHeight + 20);
      layout.chartImageHeight = std::max(bottom + 798, layout.gridPictureHeight);
      layout.copyImageHeight = layout.pictureHeight;
    }
  } catch (...) {
    // A failure can strike while the wheel set is selected and the centre is moved. The geometry
    // is therefore rebuilt from the design and given its saved centre before the exception goes
    // on, so the next drawing does not start from a shifted wheel.
    state.geometry = WheelSetOfDesign(state.geometry, inputs.design.planetRows, false);
    state.geometry.centreX = centreX;
    throw;
  }
  state.geometry.centreX = centreX;
  layout.returnSwitchLeft = 588;
  layout.viewSwitchLeft = 588;
  layout.drawn = true;
  return layout;
}

}  // namespace vm
