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
#include "wheel/retrogrademark.h"
#include "wheel/wheelrings.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vm {

namespace {

constexpr long kAqua = 255 * 256 + 255 * 65536;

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
  void cuspsOuter();
  void cuspsInner();
  void signGlyphs();
  void bodyStatistics();
  void bodies();
  void movingPoint();
  // Where a body of the glyph layout stands: its body, whether it is shown, its row and
  // drawn longitude, and its glyph point.
  struct Placed {
    BodyIndex body = NoBody;
    bool shown = false;
    int row = 0;
    double drawn = 0;
    WheelPoint glyph{-100, -100};
  };
  // Entry i of the glyph layout; hidden bodies and the spare place stand for no body.
  Placed place(int i) const;
  // Where the "R" of a retrograde body at glyph point `at` is written: right of the glyph,
  // or, where another shown glyph stands there, on the first free side.
  WheelPoint retrogradeMarkAt(WheelPoint at) const;
  bool starred(BodyIndex b) const {
    return b >= body::Sun && b <= body::Saturn && in_.rows.planetStarMarks[b] == '*' &&
           in_.modes.displayedChartKind != ChartKind::Horary;
  }
  int aspectBottom() const {
    return c_.geo.centreY + c_.geo.aspectRadius - (in_.modes.twoChartView == 1 ? 0 : 1);
  }

  WheelCanvas c_;
  const WheelInputs& in_;
  PlanetCounts counts_;
};

void SingleWheelPainter::page() { DrawWheelPage(c_); }

void SingleWheelPainter::rings() { DrawWheelRings(c_, aspectBottom()); }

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
  c_.helpers.drawEarthSymbol(in_.earthPicture, c_.state.colourMode);
}

void SingleWheelPainter::cuspsOuter() { DrawCuspsOutside(c_); }

void SingleWheelPainter::cuspsInner() { DrawCuspsInside(c_, {true, 12, 5, true}); }

void SingleWheelPainter::signGlyphs() { DrawSignBadges(c_, false); }

SingleWheelPainter::Placed SingleWheelPainter::place(int i) const {
  Placed p;
  const double longitude = in_.glyphLayout.sortedLongitude[i];
  const double placed = in_.glyphLayout.placedGlyph[i];
  // A hidden body's entry holds its longitude negated (-0.0 at 0 degrees): no body.
  if (!IsShownGlyphEntry(longitude)) return p;
  BodyLongitudes longitudes;
  longitudes = in_.positions.longitude.values;
  p.body = BodyAtLongitude(longitudes, longitude);
  if (!body::IsBody(p.body)) return p;
  p.shown = in_.flags.bodyShown[p.body] && !(p.body == body::PartOfFortune && !HasHouses(in_.positions.houseSystemInUse)) &&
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
    const BodyIndex b = p.body;
    if (!body::IsBody(b)) continue;
    const double longitude = in_.glyphLayout.sortedLongitude[i];
    if (body::IsPlanet(b) && !body::IsNode(b)) counts_.add(in_.positions.bodyHouse[b], longitude);
    if (b == body::BlackMoon || b == body::Selena || body::IsNode(b))
      c_.draw.pen(0, 1, 222, 222, 222);
    else if (b == body::PartOfFortune)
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
    const BodyIndex b = p.body;
    if (!body::IsBody(b)) continue;
    const double longitude = in_.glyphLayout.sortedLongitude[i];
    const bool fortune = b == body::PartOfFortune;
    if (b == body::Mars) p.glyph.y += 1;
    c_.bodyGlyphFont(b);
    c_.brushValue(c_.colours.planetCircle);
    if (b == body::Jupiter)
      c_.glyph(p.glyph.x - 4, p.glyph.y - 8, BodyIndexGlyph(b));
    else if (p.shown)
      c_.glyph(p.glyph.x - (fortune ? 5 : 6), p.glyph.y - (fortune ? 11 : 8), BodyIndexGlyph(b));

    if (p.shown) {
      c_.draw.pen(0, 1, 0, 0, 0);
      if (b == body::BlackMoon) c_.draw.brush(0, 0, 0);
      else if (b == body::Selena) c_.draw.brush(255, 255, 255);
      else if (body::IsNode(b)) c_.draw.brush(225, 225, 225);
      else if (fortune) c_.draw.brush(255, 255, 0);
      else if (starred(b)) {
        if (colour) c_.draw.brush(255, 0, 0);
        else c_.brushValue(c_.colours.planetCircle);
      } else if (colour) c_.draw.brush(0, 255, 0);
      else c_.draw.brush(0, 0, 0);
      const int radius = c_.geo.aspectRadius + (in_.modes.hasMovingChart() ? 0 : 3);
      const WheelPoint m = c_.at(longitude, radius);
      c_.draw.ellipse(m.x - 2, m.y - 3, m.x + 3, m.y + 2);
    }

    c_.useLargeSet();
    if (!fortune && in_.flags.bodyShown[b]) DrawPlanetTableRow(c_, b);

    c_.useWheelSet();
    if (in_.rows.bodyMotionLetters[b] == 'R') {
      const WheelPoint q = retrogradeMarkAt(c_.at(p.drawn, c_.geo.aspectRadius + 17 + 18 * p.row));
      c_.brushValue(c_.colours.planetCircle);
      c_.penValue(0, 1, c_.colours.planetCircle);
      if (p.shown) c_.draw.rectangle(q.x - 1, q.y + 2, q.x + 3, q.y + 9);
      c_.draw.font(2, 9, 0, 222, 0, 0);
      if (p.shown) c_.text(q.x - 1, q.y, "R");
    }
  }
  // A horary chart keeps the South Node off the wheel (its entry among the glyphs is empty),
  // but its row stays in the table: no empty line between the North Node and Mercury.
  c_.useLargeSet();
  if (in_.modes.displayedChartKind == ChartKind::Horary && !in_.flags.bodyShown[body::SouthNode])
    DrawPlanetTableRow(c_, body::SouthNode);
}

WheelPoint SingleWheelPainter::retrogradeMarkAt(WheelPoint at) const {
  std::vector<WheelPoint> others;
  for (int i = 0; i < kGlyphEntries; ++i)
    if (const Placed o = place(i); o.shown) others.push_back(o.glyph);
  return RetrogradeMarkAt(at, others);
}

void SingleWheelPainter::movingPoint() {
  c_.useWheelSet();
  const int code = in_.chart.movingPointCode;
  const int a = std::abs(code);
  const double mu = in_.positions.movingPointLongitude;
  const int ra = c_.geo.aspectRadius;
  c_.draw.pen(0, 1, 0, 0, 0);
  if (c_.colourMode()) c_.draw.brush(99, 177, 255);
  else c_.brushValue(c_.colours.planetCircle);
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
    c_.glyph(p.x - 5, p.y - 8, GlyphOfObjectCode(ObjectCode{a}));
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
  const bool houses = HasHouses(in_.positions.houseSystemInUse);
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

WheelPictureLayout tail(const DrawingState& state, const WheelInputs& in) {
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
  WheelPictureLayout layout = tail(state, inputs);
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
