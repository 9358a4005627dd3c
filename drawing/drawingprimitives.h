#pragma once
// The family of drawing calls every picture is drawn with. Each call routes to the device
// chosen by the drawing target, applies the black-and-white rule and, on the printer, the
// page scaling, so the drawing code needs neither.
#include "drawing/drawingtarget.h"
#include "drawing/paintsink.h"

#include <array>
#include <functional>
#include <string_view>

namespace vm {

// How a window's own copy of the family differs from the main window's.
struct PrimitiveRules {
  bool greyRule = true;                            // black-and-white mode turns pen and brush colours grey
  bool solidPensOnly = false;                      // the pen style is ignored
  std::function<QString(int)> fontFace = nullptr;  // font number → face; chart table when empty
};

class DrawingPrimitives {
 public:
  DrawingPrimitives(DrawingTarget& state, PrimitiveRules rules = {});

  // The device of each target (screen image, printer, off-screen picture); may be empty.
  void setSink(int target, PaintSink* sink);
  PaintSink* activeSink() const;

  void pen(int style, int width, int red, int green, int blue);
  // A pen whose colour value is taken as it stands, without the black-and-white rule.
  void penDirect(int style, int width, long colourValue);
  void brush(int red, int green, int blue);
  void font(int number, int height, int width, int red, int green, int blue);
  void text(int x, int y, std::string_view cp1251);
  int textWidth(std::string_view cp1251);
  void line(int x1, int y1, int x2, int y2);
  void dashLine(int x1, int y1, int x2, int y2);
  void rect(int x1, int y1, int x2, int y2);       // outline of four lines
  void rectangle(int x1, int y1, int x2, int y2);  // filled
  void ellipse(int x1, int y1, int x2, int y2);
  void circle(int cx, int cy, int r);
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // A picture, drawn opaque; only on the screen and the off-screen targets.
  void image(int x, int y, const QImage& picture);
  // A part of the picture within the box that stays the same while the key does (the key
  // names everything the part is drawn from): a device that keeps parts paints it once
  // and lays it down again; on the printer and other devices `paint` draws it each time.
  // True when the part was laid down: the device's pen and brush are then those before.
  bool keptLayer(const QString& key, int x1, int y1, int x2, int y2, const std::function<void()>& paint);

  // The colour of three channels after the black-and-white rule (for pens and brushes).
  QColor penColour(int red, int green, int blue) const;

 private:
  bool printing() const;
  int px(double x) const;
  int py(double y) const;

  DrawingTarget& state_;
  PrimitiveRules rules_;
  std::array<PaintSink*, 3> sinks_{};
  QString currentFace_;
};

// The device colour of three channels: blue·65536 + green·256 + red, without masking, so a
// whole colour value passed as red stays itself.
QColor ColourOfChannels(long red, long green, long blue);
QColor ColourOfValue(long value);

}  // namespace vm
