#pragma once
// Where the drawing primitives paint: which device, colour or black and white, and the
// printer's page transformation. A picture's own state (the wheel's geometry and layout)
// extends it.
namespace vm {

enum DrawingTargetCode : int { kTargetScreen = 0,
                               kTargetPrinter = 1,
                               kTargetOffscreen = 2 };

struct DrawingTarget {
  int requestedTarget = kTargetScreen;  // what the caller of the next drawing asks for
  int target = kTargetScreen;           // what the primitives use now
  int colourMode = 1;                   // 1 colour, 2 black and white
  double printScale = 1.0;              // printer pixels per picture unit
  double printProportion = 1.0;         // extra vertical factor on the printer
  int printOffsetX = 0;
  int printOffsetY = 0;
};

}  // namespace vm
