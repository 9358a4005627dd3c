#pragma once
// Where a longitude stands on the chart wheel: the wheel's radii and centre, and the
// rotation and direction that the chart orientation gives. The chart computation places
// aspect lines and glyphs with it; the wheel draws with it; the mouse handlers find
// points with it. The one instance lives in the drawing state of the chart picture.
#include <cmath>

namespace vm {

struct WheelGeometry {
  int aspectRadius = 190;  // radius of the aspect circle
  int ringInner = 258;     // zodiac ring, inner radius
  int ringOuter = 286;     // zodiac ring, outer radius
  int centreX = 404;
  int centreY = 330;
  int baseCentreY = 330;  // stored base height of the centre
  double rotation = 0;    // degrees subtracted from a longitude to place it
  int direction() const { return rotation >= 0 ? 1 : -1; }
};

struct WheelPoint {
  int x = 0, y = 0;
};

// The direction of a longitude on the wheel: θ = direction·λ − rotation, by its cosine and sine.
struct WheelDirection {
  double cos = 1, sin = 0;
};
inline WheelDirection WheelDirectionOf(const WheelGeometry& g, double longitude) {
  constexpr double kDegPerRad = 57.29577951308232;
  const double theta = (g.direction() * longitude - g.rotation) / kDegPerRad;
  return {std::cos(theta), std::sin(theta)};
}
// The point of a direction at radius r: (cx − trunc(r·cos θ), cy + trunc(r·sin θ)).
inline WheelPoint WheelPointOn(const WheelGeometry& g, const WheelDirection& d, double r) {
  return {g.centreX - static_cast<int>(std::trunc(r * d.cos)), g.centreY + static_cast<int>(std::trunc(r * d.sin))};
}
// The point of a longitude at radius r.
inline WheelPoint WheelPointAt(const WheelGeometry& g, double longitude, double r) {
  return WheelPointOn(g, WheelDirectionOf(g, longitude), r);
}

}  // namespace vm

namespace vm {

// The wheel's radii and centre for the chart design: planets in 0..2 extra rows shrink the
// aspect circle; the smaller wheel moves up. The rotation is kept from the given geometry.
inline WheelGeometry WheelSetOfDesign(const WheelGeometry& current, int planetRows, bool smaller) {
  static constexpr int kLargeAspect[3] = {214, 202, 190}, kSmallAspect[3] = {164, 152, 140};
  int rows = planetRows < 0 ? 0 : planetRows > 2 ? 2
                                                 : planetRows;
  WheelGeometry g = current;
  g.aspectRadius = smaller ? kSmallAspect[rows] : kLargeAspect[rows];
  g.ringInner = smaller ? 208 : 258;
  g.ringOuter = smaller ? 236 : 286;
  g.centreX = 404;
  g.centreY = smaller ? 274 : 330;
  return g;
}

}  // namespace vm
