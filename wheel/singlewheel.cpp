#include "wheel/singlewheel.h"

#include "chart/longitudetext.h"
#include "core/glyphs.h"
#include "core/timebase.h"
#include "wheel/housetables.h"
#include "wheel/planettable.h"
#include "wheel/wheelcanvas.h"
#include "wheel/wheelheader.h"
#include "wheel/wheellegend.h"
#include "wheel/wheelpictures.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>

namespace vm {

namespace {

constexpr long kAqua = 255 * 256 + 255 * 65536;

bool IsAngle(int n) { return n == 1 || n == 4 || n == 7 || n == 10; }

class SingleWheelPainter {
 public:
  SingleWheelPainter(DrawingPrimitives& draw, DrawingState& state, const WheelInputs& in)
      : c_(draw, state, in), in_(in) {}

  // Steps 2 to 21; the large set is in place afterwards.
  int paint();

 private:
  void page();
  void rings();
  void replayDisplayList();
  void aspectCircleOutline();
  void cuspPen(int n, bool inner);
  double cuspLongitude(int n) const;
  void cuspsOuter();
  void cuspsInner();
  void signGlyphs();
  void bodyStatistics();
  void bodies();
  void movingPoint();
  // Where a body of the glyph layout stands: its body, whether it is shown, its row and
  // drawn longitude, and its glyph point.
  struct Placed {
    int body = -100;
    bool shown = false;
    int row = 0;
    double drawn = 0;
    WheelPoint glyph{-100, -100};
  };
  // Entry i of the glyph layout; hidden bodies and the spare place stand for no body.
  Placed place(int i) const;
  bool starred(int b) const {
    return b >= 1 && b <= 9 && in_.rows.planetStarMarks[b] == '*' && in_.modes.displayedChartKind != 'H';
  }
  int aspectBottom() const {
    return c_.geo.centreY + c_.geo.aspectRadius - (in_.modes.twoChartView == 1 ? 0 : 1);
  }

  WheelCanvas c_;
  const WheelInputs& in_;
  PlanetCounts counts_;
};

void SingleWheelPainter::page() {
  c_.penValue(0, 1, c_.colours.page);
  c_.brushValue(c_.colours.page);
  c_.draw.rectangle(0, 0, 10000, 10000);
}

void SingleWheelPainter::rings() {
  c_.useWheelSet();
  const WheelGeometry& g = c_.geo;
  const int cx = g.centreX, cy = g.centreY, ro = g.ringOuter, ri = g.ringInner, ra = g.aspectRadius;
  c_.draw.pen(0, 1, 212, 212, 212);
  c_.draw.brush(232, 232, 232);
  c_.draw.ellipse(cx - ro - 1, cy - ro - 1, cx + ro + 1, cy + ro + 1);

  if (c_.state.colourMode == 2) {
    const int w = ro - ri;
    for (int r = ri; r <= ro; ++r) {
      const int d = r - ri;
      c_.draw.pen(0, 2, 243 - 99 * d / w, 253 - 33 * d / w, 255);
      c_.draw.circle(cx, cy, r);
    }
    c_.draw.pen(0, 1, 99, 99, 99);
    c_.draw.circle(cx, cy, ro + 1);
  } else {
    const WheelDesign& d = in_.design;
    const long colours[4] = {d.fireColour, d.earthColour, d.airColour, d.waterColour};
    const int percents[4] = {d.fireLightening, d.earthLightening, d.airLightening, d.waterLightening};
    for (int k = 0; k < 12; ++k) {
      for (int r = ro; r >= ri; --r) {
        c_.helpers.setRingRadius(r);
        c_.helpers.ShadeSignArc(colours[k % 4], percents[k % 4], k);
      }
    }
  }

  c_.penValue(0, 1, c_.colours.planetCircle);
  c_.brushValue(c_.colours.planetCircle);
  c_.draw.ellipse(cx - ri + 2, cy - ri + 2, cx + ri - 2, cy + ri - 2);

  c_.draw.pen(0, 1, 166, 166, 166);
  for (int j = 1; j <= 12; ++j) {
    const double a = 30.0 * j + g.rotation;
    c_.draw.line(cx, cy, cx + static_cast<int>(std::trunc(ro * SinDeg(a))),
                 cy - static_cast<int>(std::trunc(ro * CosDeg(a))));
  }

  c_.penValue(0, 1, c_.colours.aspectCircle);
  c_.brushValue(c_.colours.aspectCircle);
  c_.draw.ellipse(cx - ra, cy - ra, cx + ra, aspectBottom());

  for (int k = 2; k <= 6; ++k) {
    c_.draw.pen(0, 2, 166 + 6 * k, 204 + 6 * k, 219 + 6 * k);
    c_.draw.circle(cx, cy, 27 + k);
  }
  c_.useLargeSet();
}

void SingleWheelPainter::replayDisplayList() {
  c_.draw.brush(255, 255, 255);
  const bool printing = c_.state.requestedTarget == kTargetPrinter;
  for (int pass = 1; pass <= 4; ++pass) {
    int style = 0;
    long colour = 0;
    for (const DisplayRecord& r : in_.displayList.records()) {
      switch (r.kind) {
        case kDisplayPen:
          style = r.style;
          colour = r.colour;
          c_.draw.penDirect(r.style, r.width, r.colour);
          break;
        case kDisplayPoint:
          if (pass <= 2 && r.size == (pass == 1 ? 7 : 5) && style < 5)
            c_.draw.ellipse(r.x1 - r.size, r.y1 - r.size - 1, r.x1 + r.size + 1, r.y1 + r.size);
          break;
        case kDisplayLine:
          if ((pass == 3 && colour == kAqua) || (pass == 4 && colour != kAqua)) {
            if (style != 0 && printing)
              c_.draw.dashLine(r.x1, r.y1, r.x2, r.y2);
            else
              c_.draw.line(r.x1, r.y1, r.x2, r.y2);
          }
          break;
        case kDisplayGlyph:
          if (pass >= 3) {
            c_.draw.font(1, 13, 8, 0, 0, 0);
            c_.glyph(r.x1, r.y1, r.glyph);
          }
          break;
        default: break;
      }
    }
  }
}

void SingleWheelPainter::aspectCircleOutline() {
  c_.useWheelSet();
  const WheelGeometry& g = c_.geo;
  c_.draw.pen(0, 1, 99, 99, 99);
  c_.draw.arc(g.centreX - g.aspectRadius, g.centreY - g.aspectRadius, g.centreX + g.aspectRadius,
              aspectBottom(), 0, 0, 0, 0);
  c_.draw.pen(0, 1, 199, 199, 199);
  if (c_.state.colourMode == 2) c_.draw.circle(g.centreX, g.centreY, g.ringInner);
  c_.helpers.EarthSymbol(in_.earthPicture, c_.state.colourMode);
}

void SingleWheelPainter::cuspPen(int n, bool inner) {
  const bool colour = c_.colourMode();
  if (IsAngle(n)) {
    if (colour) c_.draw.pen(0, 2, 0, 0, 200); else c_.draw.pen(0, 2, 0, 0, 0);
  } else if (n >= 13) {
    if (!colour) c_.draw.pen(0, 2, 0, 0, 0);
    else if (inner) c_.draw.pen(0, 1, 199, 0, 180);
    else c_.draw.pen(0, 1, 180, 0, 180);
  } else {
    if (colour) c_.draw.pen(0, 1, 0, 0, 200); else c_.draw.pen(0, 1, 0, 0, 0);
  }
}

double SingleWheelPainter::cuspLongitude(int n) const {
  if (n <= 12) return in_.positions.drawnCusp[n - 1];
  if (n == 13) return in_.positions.drawnVertex;
  return Norm360(in_.positions.drawnVertex + 180);
}

const char* AngleLabel(int n) {
  switch (n) {
    case 1: return "AS";
    case 4: return "IC";
    case 7: return "DS";
    default: return "MC";
  }
}

void SingleWheelPainter::cuspsOuter() {
  c_.useWheelSet();
  const int ro = c_.geo.ringOuter;
  for (int n = 1; n <= 14; ++n) {
    cuspPen(n, false);
    const int inner = IsAngle(n) ? (c_.screenLook() ? ro + 10 : ro + 38) : n >= 13 ? ro + 5 : ro + 30;
    const double lon = cuspLongitude(n);
    if (IsAngle(n) && c_.screenLook()) {
      const WheelPoint p = c_.at(lon, ro + 20);
      if (c_.colourMode())
        DrawKeyedPictureFile(c_.draw, c_.state, "ASC.BMP", p.x - 10, p.y - 10);
      else
        DrawPictureFile(c_.draw, c_.state, "ASB.BMP", p.x - 10, p.y - 10);
      c_.draw.font(3, 13, 0, 0, 0, 111);
      if (c_.colourMode()) c_.draw.brush(255, 255, 0); else c_.draw.brush(255, 255, 255);
      c_.text(p.x - (n == 10 ? 5 : 6), p.y - 6, AngleLabel(n));
    }
    c_.brushValue(c_.colours.page);
    if (in_.flags.showVertex || n <= 12) {
      const WheelPoint a = c_.at(lon, inner), b = c_.at(lon, ro + 1);
      c_.draw.line(a.x, a.y, b.x, b.y);
    }
    if (IsAngle(n)) {
      const WheelPoint a = c_.at(lon, ro + 30), b = c_.at(lon, ro + 38);
      c_.draw.line(a.x, a.y, b.x, b.y);
    }
  }
}

void SingleWheelPainter::cuspsInner() {
  static const char* kNumerals[12] = {" I", " II", "III", "IV", "V", "VI",
                                      "VII", "VIII", "IX", "X", "XI", "XII"};
  const bool derived = in_.flags.derivedHousesShown && in_.flags.derivedHousesValue > 1;
  for (int n = 1; n <= 14; ++n) {
    cuspPen(n, true);
    const double lon = cuspLongitude(n);
    std::string label;
    if (n <= 12) {
      label = kNumerals[n - 1];
      if (derived) {
        const int k = n - in_.flags.derivedHousesValue + 13;
        std::string roman;
        HouseRoman(k, roman);
        label += (k == 1 || k == 2 || k == 13 || k == 14 ? "$ " : "$") + roman;
        label = label.substr(0, 8);
      }
    }
    c_.useWheelSet();
    const int ro = c_.geo.ringOuter, ri = c_.geo.ringInner, ra = c_.geo.aspectRadius;
    if (in_.flags.showVertex || n <= 12) {
      const WheelPoint a = c_.at(lon, ri - 1), b = c_.at(lon, ra - 5);
      c_.draw.line(a.x, a.y, b.x, b.y);
    }
    if (n <= 12) {
      const double next = in_.positions.drawnCusp[n % 12];
      double half = (next - lon) / 2;
      if (half < 0) half += 180;
      const WheelPoint m = c_.at(lon + half, ro + 30);
      c_.brushValue(c_.colours.page);
      c_.helpers.TwoPartCuspLabel(label, m.x, m.y, derived);
    }
    if (in_.flags.showVertex && n >= 13) {
      c_.draw.font(2, 15, 5, 199, 0, 180);
      const double d = Norm180(in_.positions.drawnCusp[6] - in_.positions.drawnVertex);
      double at = lon;
      if (std::fabs(d) <= 4) at = d > 0 ? lon + d - 4 : lon + d + 4;
      const WheelPoint p = c_.at(at, ro + 15);
      c_.brushValue(c_.colours.page);
      c_.text(p.x - 5, p.y - 6, n == 13 ? "Vx" : "Ax");
    }
    if (IsAngle(n) && !c_.screenLook()) {
      const WheelPoint p = c_.at(lon, ro + 20);
      if (c_.colourMode()) c_.draw.brush(255, 255, 0); else c_.draw.brush(255, 255, 255);
      c_.draw.ellipse(p.x - 9, p.y - 9, p.x + 9, p.y + 9);
      c_.draw.font(5, 12, 5, 0, 0, 0);
      c_.text(p.x - 5, p.y - 6, AngleLabel(n));
      c_.brushValue(c_.colours.page);
      if (c_.colourMode()) c_.draw.pen(0, 1, 0, 0, 200); else c_.draw.pen(0, 1, 0, 0, 0);
      c_.draw.circle(p.x, p.y, 9);
    }
    c_.useLargeSet();
    if (n <= 12) DrawHouseTableRow(c_, n);
  }
}

void SingleWheelPainter::signGlyphs() {
  static constexpr int kSizeClass[12] = {1, 1, 1, 1, 1, 2, 4, 3, 5, 1, 1, 1};
  static constexpr int kFirstSet[6][2] = {{0, 0}, {15, 8}, {15, 10}, {15, 9}, {14, 10}, {17, 11}};
  static constexpr int kSecondSet[6][2] = {{0, 0}, {14, 8}, {14, 10}, {14, 9}, {13, 10}, {16, 11}};
  static constexpr unsigned char kGlyphs[12] = {165, 166, 170, 173, 175, 179, 183, 184, 190, 193, 195, 197};
  static constexpr int kOffsets[12][2] = {{4, 6}, {6, 7}, {5, 7}, {6, 6}, {5, 7}, {7, 8},
                                          {7, 7}, {6, 7}, {7, 8}, {4, 7}, {5, 7}, {4, 6}};
  c_.useWheelSet();
  const WheelGeometry& g = c_.geo;
  const int dir = g.direction();
  const int r = g.ringInner + (g.ringOuter - g.ringInner) / 2;
  const bool firstSet = in_.flags.legacyWindows || c_.printing();
  c_.draw.brush(255, 255, 255);
  for (int k = 0; k < 12; ++k) {
    const auto& size = firstSet ? kFirstSet[kSizeClass[k]] : kSecondSet[kSizeClass[k]];
    c_.draw.font(1, size[0], size[1], 0, 0, 0);
    const double a = g.rotation + 90 - 90 * dir - dir * (30.0 * k + 105);
    const int x = g.centreX + static_cast<int>(std::trunc(r * SinDeg(a)));
    const int y = g.centreY - static_cast<int>(std::trunc(r * CosDeg(a)));
    c_.draw.pen(0, 1, 165, 165, 165);
    if (c_.printing())
      c_.draw.ellipse(x - 11, y - 11, x + 11, y + 11);
    else
      DrawKeyedPictureFile(c_.draw, c_.state, k == 8 ? "ZST.BMP" : "ZNZ.BMP", x - 11, y - 11);
    if (k != 8 || c_.printing()) c_.glyph(x - kOffsets[k][0], y - kOffsets[k][1], kGlyphs[k]);
  }
  c_.useLargeSet();
}

SingleWheelPainter::Placed SingleWheelPainter::place(int i) const {
  Placed p;
  const double longitude = in_.glyphLayout.sortedLongitude[i];
  const double placed = in_.glyphLayout.placedGlyph[i];
  // A hidden body's entry holds its longitude negated (-0.0 at 0 degrees): no body.
  if (!IsShownGlyphEntry(longitude)) return p;
  BodyLongitudes longitudes;
  longitudes = in_.positions.longitude.values;
  p.body = BodyAtLongitude(longitudes, longitude);
  if (p.body < -7 || p.body > 13) return p;
  p.shown = in_.flags.bodyShown[p.body] && !(p.body == 13 && in_.positions.houseSystemInUse == 0) &&
            IsPlacedGlyph(placed);
  if (IsPlacedGlyph(placed)) {
    p.row = PlacedGlyphRow(placed);
    p.drawn = PlacedGlyphAngle(placed);
    p.glyph = c_.at(p.drawn, c_.geo.aspectRadius + 17 + 18 * p.row);
  }
  return p;
}

void SingleWheelPainter::bodyStatistics() {
  c_.useWheelSet();
  counts_ = PlanetCounts{};
  for (int i = 0; i < kGlyphEntries; ++i) {
    const Placed p = place(i);
    const int b = p.body;
    if (b < -7 || b > 13) continue;
    const double longitude = in_.glyphLayout.sortedLongitude[i];
    if (b == 1 || b == 2 || (b >= 5 && b <= 12)) counts_.add(in_.positions.bodyHouse[b], longitude);
    if (b == -6 || b == -5 || b == 3 || b == 4)
      c_.draw.pen(0, 1, 222, 222, 222);
    else if (b == 13)
      c_.draw.pen(0, 1, 244, 244, 133);
    else if (starred(b))
      c_.draw.pen(0, 1, 244, 222, 222);
    else
      c_.draw.pen(0, 1, 211, 243, 211);
    if (p.row > 0 && p.shown) {
      const WheelPoint to = c_.at(longitude, c_.geo.aspectRadius);
      c_.draw.line(p.glyph.x, p.glyph.y, to.x, to.y);
    }
  }
}

void SingleWheelPainter::bodies() {
  const bool colour = c_.colourMode();
  for (int i = 0; i < kGlyphEntries; ++i) {
    c_.useWheelSet();
    Placed p = place(i);
    const int b = p.body;
    if (b < -7 || b > 13) continue;
    const double longitude = in_.glyphLayout.sortedLongitude[i];
    if (b == 7) p.glyph.y += 1;
    c_.bodyGlyphFont(b);
    c_.brushValue(c_.colours.planetCircle);
    if (b == 8)
      c_.glyph(p.glyph.x - 4, p.glyph.y - 8, BodyIndexGlyph(b));
    else if (p.shown)
      c_.glyph(p.glyph.x - (b == 13 ? 5 : 6), p.glyph.y - (b == 13 ? 11 : 8), BodyIndexGlyph(b));

    if (p.shown) {
      c_.draw.pen(0, 1, 0, 0, 0);
      if (b == -6) c_.draw.brush(0, 0, 0);
      else if (b == -5) c_.draw.brush(255, 255, 255);
      else if (b == 3 || b == 4) c_.draw.brush(225, 225, 225);
      else if (b == 13) c_.draw.brush(255, 255, 0);
      else if (starred(b)) { if (colour) c_.draw.brush(255, 0, 0); else c_.brushValue(c_.colours.planetCircle); }
      else if (colour) c_.draw.brush(0, 255, 0);
      else c_.draw.brush(0, 0, 0);
      const int radius = c_.geo.aspectRadius + (in_.modes.hasMovingChart() ? 0 : 3);
      const WheelPoint m = c_.at(longitude, radius);
      c_.draw.ellipse(m.x - 2, m.y - 3, m.x + 3, m.y + 2);
    }

    c_.useLargeSet();
    if (b < 13 && in_.flags.bodyShown[b]) DrawPlanetTableRow(c_, b);

    c_.useWheelSet();
    if (in_.rows.bodyMotionLetters[b] == 'R') {
      const WheelPoint q0 = c_.at(p.drawn, c_.geo.aspectRadius + 17 + 18 * p.row);
      const WheelPoint q{q0.x + 7, q0.y + 1};
      c_.brushValue(c_.colours.planetCircle);
      c_.penValue(0, 1, c_.colours.planetCircle);
      if (p.shown) c_.draw.rectangle(q.x - 1, q.y + 2, q.x + 3, q.y + 9);
      c_.draw.font(2, 9, 0, 222, 0, 0);
      if (p.shown) c_.text(q.x - 1, q.y, "R");
    }
  }
  c_.useLargeSet();
}

void SingleWheelPainter::movingPoint() {
  c_.useWheelSet();
  const int code = in_.chart.movingPointCode;
  const int a = std::abs(code);
  const double mu = in_.positions.movingPointLongitude;
  const int ra = c_.geo.aspectRadius;
  c_.draw.pen(0, 1, 0, 0, 0);
  if (c_.colourMode()) c_.draw.brush(99, 177, 255); else c_.brushValue(c_.colours.planetCircle);
  const WheelPoint m = c_.at(mu, ra - 3);
  c_.draw.ellipse(m.x - 2, m.y - 3, m.x + 3, m.y + 2);

  const bool cusp = a >= 71 && a <= 84;
  switch (a) {
    case 91: c_.draw.font(1, 18, 15, 0, 0, 180); break;
    case 92: c_.draw.font(1, 15, 14, 0, 0, 180); break;
    case 93: c_.draw.font(1, 18, 11, 0, 0, 180); break;
    case 94: c_.draw.font(1, 17, 14, 0, 0, 180); break;
    case 99: c_.draw.font(1, 21, 0, 0, 0, 180); break;
    default:
      if (cusp) c_.draw.font(2, 15, 0, 0, 0, 180);
      else c_.draw.font(1, 16, in_.flags.legacyWindows ? 10 : 0, 0, 0, 180);
  }
  c_.brushValue(c_.colours.aspectCircle);
  const WheelPoint p = c_.at(mu, ra - 22);
  if (cusp) {
    std::string label;
    CuspShortLabel(a, label);
    c_.text(p.x - 5, p.y - 8, label);
  } else {
    c_.glyph(p.x - 5, p.y - 8, GlyphOfObjectCode(a));
  }
  const double d = Norm360(in_.positions.movingPointLaterLongitude - mu);
  if ((d > 180 && code > 0) || (d < 180 && code < 0)) {
    c_.draw.font(2, 9, 0, 222, 0, 0);
    c_.text(p.x + 7, p.y + 2, "R");
  }
  c_.useLargeSet();
}

int SingleWheelPainter::paint() {
  page();
  rings();
  if (in_.modes.returnWithRadix()) return 0;  // the double wheel draws the rest
  DrawPlanetTableFrame(c_);
  const bool houses = in_.positions.houseSystemInUse > 0;
  if (houses) DrawHouseTableFrame(c_);
  replayDisplayList();
  aspectCircleOutline();
  if (houses) {
    cuspsOuter();
    cuspsInner();
    DrawHouseTableHeadAndFoot(c_);
  }
  c_.useLargeSet();
  DrawTimeCorrectionAndStars(c_);
  signGlyphs();
  bodyStatistics();
  bodies();
  if (in_.modes.hasMovingChart()) movingPoint();
  c_.useLargeSet();
  DrawHeaderBox(c_);
  DrawTopLeftPanel(c_);
  DrawAspectLegend(c_);
  DrawPlanetCounts(c_, counts_);
  return DrawFootnotesAndHints(c_);
}

WheelPictureLayout Tail(const DrawingState& state, const WheelInputs& in) {
  const WheelGeometry large = WheelSetOfDesign(state.geometry, in.design.planetRows, false);
  const int bottom = large.centreY + large.ringOuter;
  WheelPictureLayout layout;
  layout.pictureHeight = bottom + 590;
  layout.returnSwitchLeft = in.modes.returnWithRadix() ? 588 : 614;
  layout.viewSwitchLeft = in.modes.twoChartView == 2 ? 588 : 615;
  layout.chartImageHeight = bottom + 798;
  layout.copyImageHeight = bottom + 590;
  layout.drawn = true;
  layout.refreshTimeDynamics = in.modes.hasMovingChart() || in.flags.timeDynamicsOpened;
  return layout;
}

}  // namespace

WheelPictureLayout DrawSingleWheelUnguarded(DrawingPrimitives& draw, DrawingState& state,
                                            const WheelInputs& inputs) {
  state.target = state.requestedTarget;
  SingleWheelPainter painter(draw, state, inputs);
  const int grid = painter.paint();
  WheelPictureLayout layout = Tail(state, inputs);
  layout.gridPictureHeight = grid;
  return layout;
}

WheelPictureLayout DrawSingleWheel(DrawingPrimitives& draw, DrawingState& state, const WheelInputs& inputs,
                                   WheelFailureHost* host) {
  try {
    return DrawSingleWheelUnguarded(draw, state, inputs);
  } catch (const std::exception& failure) {
    state.geometry = WheelSetOfDesign(state.geometry, inputs.design.planetRows, false);
    HandleWheelDrawingFailure(host, inputs.chart.chart.archiveId, failure.what(),
                              QDateTime::currentSecsSinceEpoch());
    WheelPictureLayout layout;
    layout.failed = true;
    return layout;
  }
}

}  // namespace vm
