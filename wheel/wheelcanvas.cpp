/*
 * Holds the geometry, colours and text helpers a wheel is drawn with. Two geometry sets are
 * prepared from the same starting state, and switching copies one of them into both geo and
 * state.geometry, so code reading either sees the same set.
 */
#include "wheel/wheelcanvas.h"

#include "core/utf8text.h"

namespace vm {

WheelCanvas::WheelCanvas(DrawingPrimitives& d, DrawingState& s, const WheelInputs& inputs)
    : draw(d), state(s), in(inputs), geo(s.geometry), helpers(d, geo) {
  large_ = WheelSetOfDesign(s.geometry, in.design.planetRows, false);
  // Differs from the large set only when smallerChart is 1.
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

// Moves the stored sets too, so a later switch keeps the shift; calls add up, 30 then 20 giving
// 50.
void WheelCanvas::shiftCentre(int dx) {
  large_.centreX += dx;
  wheel_.centreX += dx;
  geo.centreX += dx;
  state.geometry.centreX += dx;
}

void WheelCanvas::bodyGlyphFont(BodyIndex b) {
  switch (b.value) {
    case body::Proserpina.value: draw.font(1, 17, 14, 0, 0, 0); return;
    case body::BlackMoon.value: draw.font(1, 15, 14, 0, 0, 0); return;
    case body::Selena.value: draw.font(1, 18, 15, 0, 0, 0); return;
    case body::Chiron.value: draw.font(1, 18, 11, 0, 0, 0); return;
    case body::PartOfFortune.value: draw.font(6, 20, 8, 0, 0, 0); return;
    // The condition groups as (legacyWindows or printing), giving 10, otherwise 0.
    default: draw.font(1, 16, in.flags.legacyWindows || printing() ? 10 : 0, 0, 0, 0);
  }
}

void WheelCanvas::words(int x, int y, const Utf8Text& text) { draw.text(x, y, ToCp1251(text)); }

}  // namespace vm
