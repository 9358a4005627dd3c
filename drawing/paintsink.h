#pragma once
// What the drawing primitives paint on: one device (the chart image, the printer page or
// the off-screen picture). Coordinates here are device pixels; colours are final.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

namespace vm {

struct FontChoice {
  QString family;  // the free face that stands for the system's face name
  int height = 0;  // character cell height in device pixels, as the system sizes fonts
  int width = 0;   // average character width; 0 keeps the face's natural width
};

class PaintSink {
 public:
  virtual ~PaintSink() = default;
  // Pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
  virtual void setPen(int style, int width, QColor colour) = 0;
  virtual void setBrush(QColor colour) = 0;
  virtual void setFont(const FontChoice& font, QColor textColour) = 0;
  // Text with its top-left corner at (x, y); the text cell is painted with the brush.
  virtual void drawText(int x, int y, const QString& text) = 0;
  virtual int textWidth(const QString& text) = 0;
  virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
  // Arc of the ellipse in the box, counterclockwise from the ray through (x3, y3) to the
  // ray through (x4, y4); a full outline when both rays coincide.
  virtual void drawArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  virtual void drawEllipse(int x1, int y1, int x2, int y2) = 0;    // filled and outlined
  virtual void drawRectangle(int x1, int y1, int x2, int y2) = 0;  // filled and outlined
  virtual void drawImage(int x, int y, const QImage& image) = 0;
  // A part of the picture that stays the same while its key does (the shaded sign ring of
  // a wheel in motion). A sink that keeps such parts paints a new key once with `paint`
  // onto a sink of its own, lays the kept part down within `area` and returns true; a
  // sink that keeps nothing returns false and the caller draws the part as usual.
  virtual bool keptLayer(const QString& key, const QRect& area, const std::function<void(PaintSink&)>& paint) {
    (void)key, (void)area, (void)paint;
    return false;
  }
};

}  // namespace vm
