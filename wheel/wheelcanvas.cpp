#include "wheel/wheelcanvas.h"

#include "core/cp1251.h"

namespace vm {

WheelCanvas::WheelCanvas(DrawingPrimitives& d, DrawingState& s, const WheelInputs& inputs)
    : draw(d), state(s), in(inputs), geo(s.geometry), helpers(d, geo) {
  large_ = WheelSetOfDesign(s.geometry, in.design.planetRows, false);
  wheel_ = WheelSetOfDesign(s.geometry, in.design.planetRows, in.design.smallerChart == 1);
  geo = large_;
  if (!printing() && in.flags.screenLook == 1 && colourMode()) {
    colours = {in.design.pageBackground, in.design.aspectCircleBackground,
               in.design.planetCircleBackground, in.design.tableBackground,
               in.design.tableHeaderBackground};
  }
}

void WheelCanvas::useLargeSet() {
  geo = large_;
  state.geometry = large_;
}

void WheelCanvas::useWheelSet() {
  geo = wheel_;
  state.geometry = wheel_;
}

void WheelCanvas::shiftCentre(int dx) {
  large_.centreX += dx;
  wheel_.centreX += dx;
  geo.centreX += dx;
  state.geometry.centreX += dx;
}

void WheelCanvas::bodyGlyphFont(int bodyIndex) {
  switch (bodyIndex) {
    case -7: draw.font(1, 17, 14, 0, 0, 0); return;
    case -6: draw.font(1, 15, 14, 0, 0, 0); return;
    case -5: draw.font(1, 18, 15, 0, 0, 0); return;
    case 0: draw.font(1, 18, 11, 0, 0, 0); return;
    case 13: draw.font(6, 20, 8, 0, 0, 0); return;
    default: draw.font(1, 16, in.flags.legacyWindows || printing() ? 10 : 0, 0, 0, 0);
  }
}

void WheelCanvas::words(int x, int y, std::string_view utf8) { draw.text(x, y, ru(utf8)); }

}  // namespace vm
