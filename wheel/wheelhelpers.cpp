/*
 * Finds bodies by longitude, mixes colours and draws the repeated parts of the wheel. WheelHelpers
 * holds a reference to the geometry, so a change made there by its owner counts from the next
 * call, and the geometry must outlive it. The ring radius is its own state: it has to be set
 * before the shading functions, which read it for both colour and place.
 */
#include "wheel/wheelhelpers.h"

#include "core/bodyrows.h"
#include "core/timebase.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

namespace vm {

BodyIndex BodyAtLongitude(const BodyLongitudes& longitudes, double longitude) {
  using namespace body;
  static constexpr BodyIndex kOrder[] = {Sun, Moon, NorthNode, SouthNode, Mercury, Venus, Mars,
                                         Jupiter, Saturn, Uranus, Neptune, Pluto, Chiron, Proserpina,
                                         BlackMoon, Selena, Vesta, Juno, Pallas, Ceres, PartOfFortune};
  BodyIndex found = NoBody;
  // The search runs on after a match, so with Sun and Mars on the same longitude Mars is returned.
  // The comparison is exact: pass the stored value, not a recomputed one.
  for (BodyIndex b : kOrder)
    if (longitudes[b - First] == longitude) found = b;
  return found;
}

unsigned char BodyIndexGlyph(BodyIndex b) {
  if (!body::IsBody(b)) return 0;
  return b == body::PartOfFortune ? kPartOfFortuneSymbol : BodyRowOf(b).glyph;
}

long LightenColour(long colour, int percent) {
  long red = colour % 256, green = (colour % 65536) / 256, blue = colour / 65536;
  // Fractions are cut off: 200 at 50 percent gives 227.5, stored as 227, and 0 gives 127.
  auto lighten = [percent](long c) { return static_cast<long>(std::trunc(c + percent * (255.0 - c) / 100.0)); };
  return lighten(blue) * 65536 + lighten(green) * 256 + lighten(red);
}

void CuspShortLabel(int code, std::string& text) {
  static const char* kLabels[12] = {"As", "II", "III", "IC", "V", "VI", "Ds", "VIII", "IX", "MC", "XI", "XII"};
  if (code >= 71 && code <= 82) text = kLabels[code - 71];
}

WheelHelpers::WheelHelpers(DrawingPrimitives& draw, const WheelGeometry& geometry)
    : draw_(draw), geometry_(geometry) {}

void WheelHelpers::sector(Sector kind, int cx, int cy, int r, int p, int q) {
  const double rot = geometry_.rotation;
  const bool inset = kind == Sector::Inset;
  double as, ae;
  if (geometry_.direction() == 1) {
    // With q = p % 4, as drawShadedSignArc passes them, each step of p turns the sector 210
    // degrees here and 30 in the other branch. Both reach all twelve places, but in a different
    // order.
    double base = 120.0 * p + 90.0 * q;
    as = rot - (inset ? 90.2 : 90.0) + base;
    ae = rot - (inset ? 119.8 : 120.0) + base;
  } else {
    as = rot + (inset ? 299.8 : 300.0) - 90.0 * q + 120.0 * p;
    ae = rot + (inset ? 270.2 : 270.0) - 90.0 * q + 120.0 * p;
  }
  // Angles run clockwise from the top. With rotation 0, p = q = 0 and r = 100 the sector goes from
  // (cx - 100, cy) to (cx - 87, cy + 50). In both branches the end lies counterclockwise of the
  // start.
  int x3 = cx + static_cast<int>(std::lround(r * SinDeg(as)));
  int y3 = cy - static_cast<int>(std::lround(r * CosDeg(as)));
  int x4 = cx + static_cast<int>(std::lround(r * SinDeg(ae)));
  int y4 = cy - static_cast<int>(std::lround(r * CosDeg(ae)));
  if (kind == Sector::Pie)
    draw_.pie(cx - r, cy - r, cx + r, cy + r, x3, y3, x4, y4);
  else
    draw_.arc(cx - r, cy - r, cx + r, cy + r, x3, y3, x4, y4);
}

void WheelHelpers::sectorArc(int cx, int cy, int r, int p, int q) { sector(Sector::Arc, cx, cy, r, p, q); }
void WheelHelpers::sectorArcInset(int cx, int cy, int r, int p, int q) { sector(Sector::Inset, cx, cy, r, p, q); }
void WheelHelpers::sectorPie(int cx, int cy, int r, int p, int q) { sector(Sector::Pie, cx, cy, r, p, q); }

int WheelHelpers::ringShadedChannel(int channel, int percent) const {
  const int ri = geometry_.ringInner, ro = geometry_.ringOuter;
  // Equal radii would divide by zero below.
  if (ro == ri) return channel;
  // With radii 258 and 286, a ring radius of 272 takes half the percentage: channel 100 at 40
  // percent becomes 131. At the outer radius it stays unchanged.
  return channel + static_cast<int>(std::trunc((255.0 - channel) * percent / 100.0 *
                                               (ro - ringRadius_) / static_cast<double>(ro - ri)));
}

void WheelHelpers::drawShadedSignArc(long colour, int percent, int k) {
  int red = static_cast<int>(colour % 256), green = static_cast<int>((colour % 65536) / 256),
      blue = static_cast<int>(colour / 65536);
  int r = ringShadedChannel(red, percent), g = ringShadedChannel(green, percent), b = ringShadedChannel(blue, percent);
  draw_.pen(0, 1, r, g, b);
  sectorArc(geometry_.centreX, geometry_.centreY, ringRadius_, k, k % 4);
  // The wider pen stops short of both ends, leaving the sector's edges to the thin arc.
  draw_.pen(0, 2, r, g, b);
  sectorArcInset(geometry_.centreX, geometry_.centreY, ringRadius_, k, k % 4);
}

void WheelHelpers::drawTwoPartCuspLabel(const std::string& label, int x, int y, bool derivedHousesShown) {
  draw_.font(3, 17, 8, 0, 0, 160);
  // Blanks clear both label places first, so a derived numeral does not stay behind once derived
  // houses are switched off.
  draw_.text(x - 8, y, "    ");
  draw_.text(x - 8, y - 14, "    ");
  // "II$V" gives the natal "II" and, 14 units higher, the derived "V"; without a '$' the whole
  // label is natal.
  size_t dollar = label.find('$');
  std::string natal = dollar == std::string::npos ? label : label.substr(0, dollar);
  if (derivedHousesShown) {
    draw_.font(2, 15, 5, 0, 0, 160);
    draw_.text(x - 5, y, natal);
    draw_.font(2, 15, 5, 180, 0, 0);
    if (dollar != std::string::npos) draw_.text(x - 5, y - 14, label.substr(dollar + 1, 9));
  } else {
    draw_.font(2, 15, 5, 0, 0, 160);
    draw_.text(x - 5, y - 6, natal);
  }
}

void WheelHelpers::drawEarthSymbol(const std::vector<long>& picture, int colourMode) {
  const int cx = geometry_.centreX, cy = geometry_.centreY;
  // Drawn pixel by pixel, several thousand pens and lines: kept while the picture and its
  // place stay.
  const QString key = QStringLiteral("earth %1 %2 %3 %4 %5")
                          .arg(cx)
                          .arg(cy)
                          .arg(colourMode)
                          .arg(picture.size())
                          .arg(qHashRange(picture.begin(), picture.end()));
  auto penOf = [&](long v) {
    if (colourMode == 1)
      draw_.pen(0, 1, static_cast<int>(v), 0, 0);
    else if (v < 15100001)
      draw_.pen(0, 1, 155, 155, 155);
    else
      draw_.pen(0, 1, 222, 222, 222);
  };
  // Values beyond 3364 are ignored, and a shorter picture draws as far as it goes.
  const size_t pixels = std::min(picture.size(), size_t{58 * 58});
  const bool laidDown = draw_.keptLayer(key, cx - 30, cy - 30, cx + 30, cy + 30, [&] {
    for (size_t next = 0; next < pixels; ++next) {
      const long v = picture[next];
      if (v == kEarthBackground) continue;
      penOf(v);
      // Index 60 is column 1, row 2: a line one unit long from (cx - 28, cy - 27).
      const int j = static_cast<int>(next / 58), i = static_cast<int>(next % 58);
      draw_.line(cx + j - 29, cy + i - 29, cx + j - 28, cy + i - 29);
    }
  });
  // Laid down, the symbol leaves the pen of its last pixel as drawing it does.
  for (size_t next = pixels; laidDown && next-- > 0;)
    if (picture[next] != kEarthBackground) {
      // Walking backwards, the first pixel that is not background is the last one drawn; a picture
      // of background alone sets no pen.
      penOf(picture[next]);
      break;
    }
}

}  // namespace vm
