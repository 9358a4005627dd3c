#pragma once
// What lies under the mouse on the chart picture: the hint of the wheel's centre, the body
// whose glyph box holds the pointer (outer chart first, then the inner chart of the double
// wheel) and the texts of the small information panel. The radii are rebuilt from the
// design each time, not taken from the geometry a drawing left.
#include "wheel/wheelinputs.h"

#include <optional>
#include <string>

namespace vm {

struct HitGeometry {
  int aspectRadius = 214;  // R'
  int ringOuter = 286;     // ro'
  int centreX = 404;       // the single wheel's centre
  int centreY = 330;       // cy'
  int shift = 0;           // e: 50 while the double wheel is shown
  double rotation = 0;
};
HitGeometry HitGeometryOf(const WheelInputs& in, int centreX, double rotation);

// The hint of the centre, or nothing when the pointer is not within 20 units of it.
// Windows-1251.
std::optional<std::string> CentreHint(const WheelInputs& in, const HitGeometry& g, int x, int y);

struct BodyHit {
  BodyIndex body = NoBody;
  bool inner = false;    // a body of the double wheel's inner chart
  double longitude = 0;  // the layout entry's longitude
};
// The first glyph box (x − 6 < X < x + 7, y − 8 < Y < y + 9) in layout order that holds the
// pointer: the outer layout, then the inner one in the double wheel.
std::optional<BodyHit> BodyUnderPointer(const WheelInputs& in, const HitGeometry& g, int x, int y);

// The three texts of the information panel (Windows-1251): name and degrees, the sign
// glyph, minutes and seconds.
struct InfoPanelTexts {
  std::string nameAndDegrees, signGlyph, minutesAndSeconds;
};
InfoPanelTexts BodyInfoTexts(const WheelInputs& in, const BodyHit& hit);

// The moving point of a single wheel with transits, progressions, directions or
// profections, when the pointer is on its marker (R' − 22 from the centre): the panel's
// texts with the point's name and "(т)", "(д)", "(п)", "(прямая)" or "(обратная)".
std::optional<InfoPanelTexts> MovingPointUnderPointer(const WheelInputs& in, const HitGeometry& g, int x,
                                                      int y);

}  // namespace vm
