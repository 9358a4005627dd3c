#pragma once
// The drawing state of the chart picture: the target of the primitives (device, colour or
// black and white, the printer's page transformation), the wheel's geometry, the Earth
// picture of its centre and the last chart laid out on the wheel.
#include "drawing/drawingtarget.h"
#include "wheel/wheelgeometry.h"
#include "wheel/earthpicture.h"
#include "wheel/wheellayout.h"

namespace vm {

struct DrawingState : DrawingTarget {
  WheelGeometry geometry;
  EarthPicture earthPicture{};  // the centre picture, read with each chart computation
  WheelLayout layout;           // the last computed chart laid out on the geometry
};

}  // namespace vm
