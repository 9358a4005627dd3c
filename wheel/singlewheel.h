#pragma once
// The single wheel: the whole picture of one chart with its rings, aspect lines, cusps,
// sign and body glyphs, the moving point, and the tables, header, panels and hints
// around it, drawn from the inputs of the last chart computation onto the target the
// caller asked for.
#include "drawing/drawingprimitives.h"
#include "wheel/drawingstate.h"
#include "wheel/wheelfailure.h"
#include "wheel/wheelinputs.h"

namespace vm {

// What the main window applies after a drawing.
struct WheelPictureLayout {
  bool drawn = false;                // WheelDrawnFlag
  bool failed = false;               // the drawing failed and the failure path ran
  int pictureHeight = 0;             // PictureHeight
  int chartImageHeight = 0;          // height of the main window's chart image
  int copyImageHeight = 0;           // height of its copy shown during time dynamics
  int gridPictureHeight = 0;         // height of a picture with the aspect grid, 0 without
  int returnSwitchLeft = 614;        // left of the radix/return switch
  int viewSwitchLeft = 615;          // left of the one/both charts switch
  bool refreshTimeDynamics = false;  // enable the time-dynamics window's refresh timer
};

// Draws the picture. The target becomes the requested one. A failure while drawing runs
// the wheel's failure path through the host (restart with the chart, or show it).
WheelPictureLayout DrawSingleWheel(DrawingPrimitives& draw, DrawingState& state, const WheelInputs& inputs,
                                   WheelFailureHost* host = nullptr);

// The same with the failure handed back to the caller instead (for tests and tools).
WheelPictureLayout DrawSingleWheelUnguarded(DrawingPrimitives& draw, DrawingState& state,
                                            const WheelInputs& inputs);

}  // namespace vm
