#pragma once
// The drawing state of the chart picture: which device the primitives paint on, colour or
// black and white, the printer's page transformation, the wheel's geometry, the Earth
// picture of its centre and the last chart laid out on the wheel.
#include "wheel/wheelgeometry.h"
#include "wheel/earthpicture.h"
#include "wheel/wheellayout.h"

namespace vm {

enum DrawingTargetCode : int { kTargetScreen = 0,
                               kTargetPrinter = 1,
                               kTargetOffscreen = 2 };

struct DrawingState {
  int requestedTarget = kTargetScreen;  // what the caller of the next drawing asks for
  int target = kTargetScreen;           // what the primitives use now
  int colourMode = 1;                   // 1 colour, 2 black and white
  double printScale = 1.0;              // printer pixels per picture unit
  double printProportion = 1.0;         // extra vertical factor on the printer
  int printOffsetX = 0;
  int printOffsetY = 0;
  WheelGeometry geometry;
  EarthPicture earthPicture{};  // the centre picture, read with each chart computation
  WheelLayout layout;           // the last computed chart laid out on the geometry
};

// The one drawing state of the main window's picture.
DrawingState& SharedDrawingState();

}  // namespace vm
