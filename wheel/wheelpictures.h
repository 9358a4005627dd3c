#pragma once
// Bitmap pictures of the program folder drawn on the wheel: the angle badges and the sign
// badges. They are read on every drawing; a missing or unreadable file is a failure of
// the whole wheel drawing.
#include "drawing/drawingprimitives.h"
#include "wheel/drawingstate.h"

#include <QImage>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vm {

class WheelDrawingFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The picture of a file of the program folder; throws WheelDrawingFailure when it cannot
// be read.
[[nodiscard]] QImage LoadWheelPicture(std::string_view relativeName);
// The picture with every pixel of the colour of its pixel (2, 2) made transparent.
QImage WithTransparentKey(const QImage& picture);

// Draws a picture file opaque with its top-left corner at (x, y) on the screen image or
// the off-screen picture; on the printer nothing is read or drawn.
void DrawPictureFile(DrawingPrimitives& draw, const DrawingState& state, std::string_view name,
                     int x, int y);
// The same, with the key colour of pixel (2, 2) left transparent.
void DrawKeyedPictureFile(DrawingPrimitives& draw, const DrawingState& state,
                          std::string_view name, int x, int y);

}  // namespace vm
