/*
 * Paints the wheel's base in layers, where later fills cover earlier strokes: page, outer disc,
 * shaded zodiac ring, planet disc, sign boundaries, aspect disc and centre rings, with cusps and
 * sign badges drawn by functions of their own. Positions come from the canvas geometry and a
 * longitude, and the canvas's pen, brush and wheel or large set are shared state that each step
 * sets for the next. Cusps are numbered 1 to 14 throughout, 13 being the Vertex and 14 the
 * Antivertex. The cusp helpers choose pen, longitude and label by that number, for the marks
 * outside the ring as well as for the lines and labels of the inner pass.
 */
#include "wheel/wheelrings.h"

#include "chart/longitudetext.h"
#include "core/glyphs.h"
#include "core/timebase.h"
#include "wheel/housetables.h"
#include "wheel/wheelheader.h"
#include "wheel/wheellegend.h"
#include "wheel/wheelpictures.h"

#include <cmath>
#include <vector>

namespace vm {

void DrawWheelPage(WheelCanvas& c) {
  // The pen has the page colour too, so the rectangle shows no edge.
  c.penValue(0, 1, c.colours.page);
  c.brushValue(c.colours.page);
  c.draw.rectangle(0, 0, 10000, 10000);
}

void DrawWheelRings(WheelCanvas& c, int aspectBottom) {
  c.useWheelSet();
  const WheelGeometry& g = c.geo;
  const int cx = g.centreX, cy = g.centreY, ro = g.ringOuter, ri = g.ringInner, ra = g.aspectRadius;
  c.draw.pen(0, 1, 212, 212, 212);
  c.draw.brush(232, 232, 232);
  c.draw.ellipse(cx - ro - 1, cy - ro - 1, cx + ro + 1, cy + ro + 1);

  // The shaded ring: several hundred arcs, the same from step to step while the wheel
  // does not turn, so a picture drawn again and again keeps it.
  const DesignSettings& d = c.in.design;
  const long colours[4] = {d.fireColour, d.earthColour, d.airColour, d.waterColour};
  const int percents[4] = {d.fireLightening, d.earthLightening, d.airLightening, d.waterLightening};
  QString key = QStringLiteral("ring %1 %2 %3 %4 %5").arg(cx).arg(cy).arg(ro).arg(ri).arg(g.rotation, 0, 'g', 17);
  for (int e = 0; e < 4; ++e) key += QStringLiteral(" %1/%2").arg(colours[e]).arg(percents[e]);
  // The drawing inside may be skipped when the layer is kept, so nothing after it may rely on
  // state set there; the ring radius is therefore set again below. The box is three units wider
  // than the ring to hold the edge circle and the pen width.
  c.draw.keptLayer(key, cx - ro - 3, cy - ro - 3, cx + ro + 3, cy + ro + 3, [&] {
    if (c.state.colourMode == 2) {
      const int w = ro - ri;
      for (int r = ri; r <= ro; ++r) {
        const int dr = r - ri;
        // Shades from (243, 253, 255) at the inner edge to (144, 220, 255) at the outer one. With
        // w = 30 and dr = 15 the integer division gives (194, 237, 255). The ring must have a
        // width, since w is the divisor.
        c.draw.pen(0, 2, 243 - 99 * dr / w, 253 - 33 * dr / w, 255);
        c.draw.circle(cx, cy, r);
      }
      c.draw.pen(0, 1, 99, 99, 99);
      c.draw.circle(cx, cy, ro + 1);
    } else {
      for (int k = 0; k < 12; ++k) {
        for (int r = ro; r >= ri; --r) {
          c.helpers.setRingRadius(r);
          // The elements repeat every four signs: k = 5 gives index 1, earth. The helper draws at
          // the radius set just before, so the two calls belong together.
          c.helpers.drawShadedSignArc(colours[k % 4], percents[k % 4], k);
        }
      }
    }
  });
  if (c.state.colourMode != 2) c.helpers.setRingRadius(ri);  // where the loop leaves it

  c.penValue(0, 1, c.colours.planetCircle);
  c.brushValue(c.colours.planetCircle);
  c.draw.ellipse(cx - ri + 2, cy - ri + 2, cx + ri - 2, cy + ri - 2);

  c.draw.pen(0, 1, 166, 166, 166);
  for (int j = 1; j <= 12; ++j) {
    // Angles here run clockwise from the top: 0 is straight up, 90 to the right. The lines start
    // at the centre, and the aspect disc drawn next covers their inner part, so it has to come
    // after them.
    const double a = 30.0 * j + g.rotation;
    c.draw.line(cx, cy, cx + static_cast<int>(std::trunc(ro * SinDeg(a))),
                cy - static_cast<int>(std::trunc(ro * CosDeg(a))));
  }

  c.penValue(0, 1, c.colours.aspectCircle);
  c.brushValue(c.colours.aspectCircle);
  c.draw.ellipse(cx - ra, cy - ra, cx + ra, aspectBottom);

  for (int k = 2; k <= 6; ++k) {
    // Five rings of radius 29 to 33, lighter outwards; at k = 6 the blue part reaches 219 + 36 =
    // 255, so a further ring would leave the colour range.
    c.draw.pen(0, 2, 166 + 6 * k, 204 + 6 * k, 219 + 6 * k);
    c.draw.circle(cx, cy, 27 + k);
  }
  c.useLargeSet();
}

namespace {

// Cusps 1, 4, 7 and 10 stand on the angles; the polar house system's first cusp and its
// opposite do not, and the Ascendant and the Descendant are marked where they are.
bool isAngle(const WheelCanvas& c, int n) {
  if (n == 1 || n == 7) return !c.in.positions.polarFirstCusp;
  return n == 4 || n == 10;
}

void anglePen(const WheelCanvas& c) {
  if (c.colourMode()) c.draw.pen(0, 2, 0, 0, 200);
  else c.draw.pen(0, 2, 0, 0, 0);
}

// The inner flag matters only for the Vertex and Antivertex in colour, which get a slightly
// different red part inside the ring. In black and white these two are told from plain cusps by
// the thicker pen.
void cuspPen(WheelCanvas& c, int n, bool inner) {
  const bool colour = c.colourMode();
  if (isAngle(c, n)) {
    if (colour) c.draw.pen(0, 2, 0, 0, 200);
    else c.draw.pen(0, 2, 0, 0, 0);
  } else if (n >= 13) {
    if (!colour) c.draw.pen(0, 2, 0, 0, 0);
    else if (inner) c.draw.pen(0, 1, 199, 0, 180);
    else c.draw.pen(0, 1, 180, 0, 180);
  } else {
    if (colour) c.draw.pen(0, 1, 0, 0, 200);
    else c.draw.pen(0, 1, 0, 0, 0);
  }
}

double cuspLongitude(const WheelCanvas& c, int n) {
  if (n <= 12) return c.in.positions.drawnCusp[n - 1];
  if (n == 13) return c.in.positions.drawnVertex;
  return Norm360(c.in.positions.drawnVertex + 180);
}

const char* angleLabel(int n) {
  switch (n) {
    case 1: return "AS";
    case 4: return "IC";
    case 7: return "DS";
    // Callers ask only for numbers that pass isAngle, so what is left here is 10.
    default: return "MC";
  }
}

// The outer mark of an angle: on the screen its badge with its label, and its stroke from
// the badge (or from beyond it on paper) to the ring, with the short stroke further out.
void drawAngleMark(WheelCanvas& c, double lon, const char* label, bool midheaven) {
  const int ro = c.geo.ringOuter;
  if (c.screenLook()) {
    const WheelPoint p = c.at(lon, ro + 20);
    if (c.colourMode())
      DrawKeyedPictureFile(c.draw, c.state, "ASC.BMP", p.x - 10, p.y - 10);
    else
      DrawPictureFile(c.draw, c.state, "ASB.BMP", p.x - 10, p.y - 10);
    c.draw.font(3, 13, 0, 0, 0, 111);
    if (c.colourMode()) c.draw.brush(255, 255, 0);
    else c.draw.brush(255, 255, 255);
    c.text(p.x - (midheaven ? 5 : 6), p.y - 6, label);
  }
  c.brushValue(c.colours.page);
  // The strokes use the pen the caller has set. On the screen the first runs from ro + 10 to the
  // ring and the second starts at ro + 30, leaving room for the badge centred at ro + 20; on paper
  // the first covers the whole way from ro + 38.
  const WheelPoint a = c.at(lon, c.screenLook() ? ro + 10 : ro + 38), b = c.at(lon, ro + 1);
  c.draw.line(a.x, a.y, b.x, b.y);
  const WheelPoint d = c.at(lon, ro + 30), e = c.at(lon, ro + 38);
  c.draw.line(d.x, d.y, e.x, e.y);
}

}  // namespace

void DrawCuspsOutside(WheelCanvas& c) {
  c.useWheelSet();
  const int ro = c.geo.ringOuter;
  for (int n = 1; n <= 14; ++n) {
    cuspPen(c, n, false);
    const double lon = cuspLongitude(c, n);
    if (isAngle(c, n)) {
      drawAngleMark(c, lon, angleLabel(n), n == 10);
      continue;
    }
    c.brushValue(c.colours.page);
    if (c.in.flags.showVertex || n <= 12) {
      // The Vertex and Antivertex get a short tick of 4 units, plain cusps one of 29.
      const WheelPoint a = c.at(lon, n >= 13 ? ro + 5 : ro + 30), b = c.at(lon, ro + 1);
      c.draw.line(a.x, a.y, b.x, b.y);
    }
  }
  // Where the first cusp is the polar house system's, the Ascendant and the Descendant are
  // marked at their own places.
  if (c.in.positions.polarFirstCusp) {
    anglePen(c);
    drawAngleMark(c, c.in.positions.ascendant, "AS", false);
    anglePen(c);
    drawAngleMark(c, Norm360(c.in.positions.ascendant + 180), "DS", false);
  }
}

namespace {

// The longitude at which a label outside the ring keeps clear of the panels beside the
// wheel: its own when it does, else the nearest one, a degree at a time up to 40 degrees
// either way, along the label's circle. The box is the label's, relative to its point.
double longitudeClearOfPanels(const WheelCanvas& c, double longitude, int radius, const PanelBox& box,
                              const std::vector<PanelBox>& panels) {
  // Boxes that only touch at an edge count as clear. With no panels every place is clear, so the
  // label keeps its own longitude.
  auto clear = [&](double lon) {
    const WheelPoint p = c.at(lon, radius);
    const PanelBox b{p.x + box.left, p.y + box.top, p.x + box.right, p.y + box.bottom};
    for (const PanelBox& q : panels)
      if (b.left < q.right && q.left < b.right && b.top < q.bottom && q.top < b.bottom) return false;
    return true;
  };
  // From 100 the order is 100, 101, 99, 102, 98 and so on, so the plus side wins a tie. If all
  // places are taken, the label stays at its own longitude and overlaps. The result is not brought
  // back into 0 to 360.
  for (int step = 0; step <= 40; ++step)
    for (int sign : {1, -1})
      if (clear(longitude + sign * step)) return longitude + sign * step;
  return longitude;
}

// An angle's label on paper: in a circle outside the ring.
void drawPaperAngleLabel(WheelCanvas& c, double lon, const char* label, const InsideCuspOptions& options) {
  const WheelPoint p = c.at(lon, c.geo.ringOuter + 20);
  if (c.colourMode()) c.draw.brush(255, 255, 0);
  else c.draw.brush(255, 255, 255);
  c.draw.ellipse(p.x - 9, p.y - 9, p.x + 9, p.y + 9);
  c.draw.font(5, options.angleFontHeight, options.angleFontWidth, 0, 0, 0);
  c.text(p.x - 5, p.y - 6, label);
  c.brushValue(c.colours.page);
  if (c.colourMode()) c.draw.pen(0, 1, 0, 0, 200);
  else c.draw.pen(0, 1, 0, 0, 0);
  c.draw.circle(p.x, p.y, 9);
}

}  // namespace

void DrawCuspsInside(WheelCanvas& c, const InsideCuspOptions& options) {
  std::vector<PanelBox> panels;
  // The panels are measured once with the large set in force, before the loop switches to the
  // wheel set. Without the option the list stays empty and no label is moved.
  if (options.clearOfPanels) {
    c.useLargeSet();
    panels = LowerLeftPanels(c);
    if (const auto formed = ProgressionFormedBox(c)) panels.push_back(*formed);
  }
  static const char* kNumerals[12] = {" I", " II", "III", "IV", "V", "VI",
                                      "VII", "VIII", "IX", "X", "XI", "XII"};
  // A value of 1 would only repeat each house's own number, so it adds no second numeral.
  const bool derived = c.in.flags.derivedHousesShown && c.in.flags.derivedHousesValue > 1;
  for (int n = 1; n <= 14; ++n) {
    cuspPen(c, n, true);
    const double lon = cuspLongitude(c, n);
    std::string label;
    if (n <= 12) {
      label = kNumerals[n - 1];
      if (derived) {
        // Counts houses from the chosen one, with 12 added to keep k positive for values up to 12:
        // with value 4, cusp 4 gives 13 and cusp 1 gives 10. 13 and 14 get the same extra blank as
        // 1 and 2, and the joined label is cut to 8 characters.
        const int k = n - c.in.flags.derivedHousesValue + 13;
        std::string roman;
        HouseRoman(k, roman);
        label += (k == 1 || k == 2 || k == 13 || k == 14 ? "$ " : "$") + roman;
        label = label.substr(0, 8);
      }
    }
    c.useWheelSet();
    const int ro = c.geo.ringOuter, ri = c.geo.ringInner, ra = c.geo.aspectRadius;
    if (c.in.flags.showVertex || n <= 12) {
      const WheelPoint a = c.at(lon, ri - 1), b = c.at(lon, ra - 5);
      c.draw.line(a.x, a.y, b.x, b.y);
    }
    if (n <= 12) {
      // The numeral stands in the middle of the house, not on its cusp; the index wraps so that
      // house 12 ends at cusp 1. Across 0 degrees the half is negative: from 350 to 20 it is -165,
      // and adding 180 gives 15.
      const double next = c.in.positions.drawnCusp[n % 12];
      double half = (next - lon) / 2;
      if (half < 0) half += 180;
      // The blanks the label writes first and its two lines.
      const double at = longitudeClearOfPanels(c, lon + half, ro + 30, {-8, -14, 24, 17}, panels);
      const WheelPoint m = c.at(at, ro + 30);
      c.brushValue(c.colours.page);
      c.helpers.drawTwoPartCuspLabel(label, m.x, m.y, derived);
    }
    if (c.in.flags.showVertex && n >= 13) {
      c.draw.font(2, 15, 5, 199, 0, 180);
      // Keeps the label 4 degrees from cusp 7 when the Vertex is within 4 degrees of it, on the
      // side where the Vertex lies. With the Vertex at 198 and the cusp at 200, d is 2 and the
      // label goes to 196. The Antivertex label is shifted by the same amount.
      const double d = Norm180(c.in.positions.drawnCusp[6] - c.in.positions.drawnVertex);
      double at = lon;
      if (std::fabs(d) <= 4) at = d > 0 ? lon + d - 4 : lon + d + 4;
      at = longitudeClearOfPanels(c, at, ro + 15, {-5, -6, 11, 10}, panels);
      const WheelPoint p = c.at(at, ro + 15);
      c.brushValue(c.colours.page);
      c.text(p.x - 5, p.y - 6, n == 13 ? "Vx" : "Ax");
    }
    if (isAngle(c, n) && !c.screenLook()) drawPaperAngleLabel(c, lon, angleLabel(n), options);
    // The table row is drawn in the large set, so the switch comes first; the next turn of the
    // loop goes back to the wheel set.
    c.useLargeSet();
    if (n <= 12 && options.houseTableRows) DrawHouseTableRow(c, n);
  }
  if (c.in.positions.polarFirstCusp && !c.screenLook()) {
    c.useWheelSet();
    anglePen(c);
    drawPaperAngleLabel(c, c.in.positions.ascendant, "AS", options);
    // Set again because the first label ends with a thin pen for its circle.
    anglePen(c);
    drawPaperAngleLabel(c, Norm360(c.in.positions.ascendant + 180), "DS", options);
  }
}

void DrawSignBadges(WheelCanvas& c, bool discUnderEveryBadge) {
  // Picks a row of the font tables below, as height and width; row 0 is a filler, since the
  // classes start at 1. Sign k = 6 has class 4: 14 by 10 in the first set, 13 by 10 in the second.
  static constexpr int kSizeClass[12] = {1, 1, 1, 1, 1, 2, 4, 3, 5, 1, 1, 1};
  static constexpr int kFirstSet[6][2] = {{0, 0}, {15, 8}, {15, 10}, {15, 9}, {14, 10}, {17, 11}};
  static constexpr int kSecondSet[6][2] = {{0, 0}, {14, 8}, {14, 10}, {14, 9}, {13, 10}, {16, 11}};
  static constexpr unsigned char kGlyphs[12] = {165, 166, 170, 173, 175, 179, 183, 184, 190, 193, 195, 197};
  static constexpr int kOffsets[12][2] = {{4, 6}, {6, 7}, {5, 7}, {6, 6}, {5, 7}, {7, 8}, {7, 7}, {6, 7}, {7, 8}, {4, 7}, {5, 7}, {4, 6}};
  c.useWheelSet();
  const WheelGeometry& g = c.geo;
  const int dir = g.direction();
  const int r = g.ringInner + (g.ringOuter - g.ringInner) / 2;
  const bool firstSet = c.in.flags.legacyWindows || c.printing();
  c.draw.brush(255, 255, 255);
  for (int k = 0; k < 12; ++k) {
    const auto& size = firstSet ? kFirstSet[kSizeClass[k]] : kSecondSet[kSizeClass[k]];
    c.draw.font(1, size[0], size[1], 0, 0, 0);
    // The middle of sign k for either direction of the wheel: for k = 0, direction 1 gives
    // rotation - 105 and direction -1 gives rotation + 285, both 15 degrees from a sign boundary.
    const double a = g.rotation + 90 - 90 * dir - dir * (30.0 * k + 105);
    const int x = g.centreX + static_cast<int>(std::trunc(r * SinDeg(a)));
    const int y = g.centreY - static_cast<int>(std::trunc(r * CosDeg(a)));
    c.draw.pen(0, 1, 165, 165, 165);
    // Drawn before the picture so that it shows through the transparent key colour. Printing is
    // left out because it draws its own disc in place of the picture.
    if (discUnderEveryBadge && !c.printing()) c.draw.ellipse(x - 11, y - 11, x + 11, y + 11);
    if (c.printing())
      c.draw.ellipse(x - 11, y - 11, x + 11, y + 11);
    else
      DrawKeyedPictureFile(c.draw, c.state, k == 8 ? "ZST.BMP" : "ZNZ.BMP", x - 11, y - 11);
    // On the screen sign 8 has a picture of its own and gets no glyph; in print all twelve get
    // one.
    if (k != 8 || c.printing()) c.glyph(x - kOffsets[k][0], y - kOffsets[k][1], kGlyphs[k]);
  }
  c.useLargeSet();
}

}  // namespace vm
