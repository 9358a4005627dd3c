/*
 * Turns drawing calls made in picture units into calls on the sink of the current target. Each
 * call looks up the sink anew from the shared drawing state, so a change of target, colour mode or
 * print scale takes effect at the next call, and a target without a sink draws nothing. Screen and
 * off-screen coordinates pass through unscaled; the printer's are scaled and shifted here. The
 * face chosen by the font call is remembered, because later text calls need it to encode their
 * bytes, so a font must be set before glyph text is drawn or measured.
 */
#include "drawing/drawingprimitives.h"

#include "drawing/fonttable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vm {

QColor ColourOfValue(long value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QColor ColourOfChannels(long red, long green, long blue) {
  return ColourOfValue(blue * 65536 + green * 256 + red);
}

// The state is held by reference and must outlive this object; the rules are its own copy.
DrawingPrimitives::DrawingPrimitives(DrawingTarget& state, PrimitiveRules rules)
    : state_(state), rules_(std::move(rules)) {}

// Keeps a plain pointer without owning it, so the sink must live until it is replaced or cleared
// with null. A target outside 0..2 is ignored.
void DrawingPrimitives::setSink(int target, PaintSink* sink) {
  if (target >= 0 && target < 3) sinks_[target] = sink;
}

PaintSink* DrawingPrimitives::activeSink() const {
  int t = state_.target;
  return t >= 0 && t < 3 ? sinks_[t] : nullptr;
}

bool DrawingPrimitives::printing() const { return state_.target == kTargetPrinter; }

// The offset is multiplied by the requested target: a request for the printer (1) adds it once, a
// request for the screen (0) leaves it out even while the current target is the printer.
int DrawingPrimitives::px(double x) const {
  if (!printing()) return static_cast<int>(x);
  return static_cast<int>(std::trunc(state_.printScale * x)) +
         state_.printOffsetX * state_.requestedTarget;
}

int DrawingPrimitives::py(double y) const {
  if (!printing()) return static_cast<int>(y);
  return static_cast<int>(std::trunc(state_.printProportion * state_.printScale * y)) +
         state_.printOffsetY * state_.requestedTarget;
}

// Grey is the truncated mean of the channels: 255, 0, 0 becomes 85, 85, 85. A channel outside
// 0..255 skips the rule, because red may then carry a whole colour value that averaging would
// destroy.
QColor DrawingPrimitives::penColour(int red, int green, int blue) const {
  if (rules_.greyRule && state_.colourMode != 1 && red <= 255 && green <= 255 && blue <= 255 &&
      red >= 0 && green >= 0 && blue >= 0) {
    int g = static_cast<int>(std::trunc((red + green + blue) / 3.0));
    return QColor(g, g, g);
  }
  return ColourOfChannels(red, green, blue);
}

void DrawingPrimitives::pen(int style, int width, int red, int green, int blue) {
  PaintSink* sink = activeSink();
  if (!sink) return;
  if (rules_.solidPensOnly) style = 0;
  // Widths are rounded, not cut: width 1 at scale 6.7 gives 7 dots, while a scale below one half
  // gives 0.
  if (printing()) width = static_cast<int>(std::nearbyint(width * state_.printScale));
  sink->setPen(style, width, penColour(red, green, blue));
}

void DrawingPrimitives::penDirect(int style, int width, long colourValue) {
  PaintSink* sink = activeSink();
  if (!sink) return;
  if (rules_.solidPensOnly) style = 0;
  if (printing()) width = static_cast<int>(std::nearbyint(width * state_.printScale));
  sink->setPen(style, width, ColourOfValue(colourValue));
}

void DrawingPrimitives::brush(int red, int green, int blue) {
  if (PaintSink* sink = activeSink()) sink->setBrush(penColour(red, green, blue));
}

// Without a sink or a face it returns before anything changes, so the remembered face and the
// sink's font stay in step. Outside colour mode the text is plain black whatever the grey rule
// says, not the grey that pens and brushes get.
void DrawingPrimitives::font(int number, int height, int width, int red, int green, int blue) {
  PaintSink* sink = activeSink();
  if (!sink) return;
  QString face = rules_.fontFace ? rules_.fontFace(number) : ChartFontFace(number);
  if (face.isEmpty()) return;  // no font of that number: the previous one stays
  if (printing()) {
    height = static_cast<int>(std::trunc(state_.printScale * state_.printProportion * height));
    width = static_cast<int>(std::trunc(state_.printScale * width));
  }
  currentFace_ = face;
  QColor textColour = state_.colourMode == 1 ? ColourOfChannels(red, green, blue) : QColor(Qt::black);
  sink->setFont(FontChoice{FamilyForFace(face), height, width}, textColour);
}

void DrawingPrimitives::text(int x, int y, std::string_view cp1251) {
  if (PaintSink* sink = activeSink()) sink->drawText(px(x), py(y), TextForFace(currentFace_, cp1251));
}

// Measures with the same encoding as the text call. On the printer the width in dots is divided by
// the scale, so layout code gets picture units: 630 dots at scale 6.3 are 100. Without a sink the
// width is 0.
int DrawingPrimitives::textWidth(std::string_view cp1251) {
  PaintSink* sink = activeSink();
  if (!sink) return 0;
  int w = sink->textWidth(TextForFace(currentFace_, cp1251));
  if (printing() && state_.printScale > 0) return static_cast<int>(std::nearbyint(w / state_.printScale));
  return w;
}

void DrawingPrimitives::line(int x1, int y1, int x2, int y2) {
  PaintSink* sink = activeSink();
  if (!sink) return;
  if (!printing()) {
    sink->drawLine(x1, y1, x2, y2);
    return;
  }
  const double s = state_.printScale, p = state_.printProportion;
  const int r = state_.requestedTarget;
  // The offset is added before truncation here but after it in px, which matters left of the
  // origin: x = -1 at scale 0.5 with offset 10 gives 9 here and 10 there.
  auto lx = [&](int x) { return static_cast<int>(std::trunc(s * x + state_.printOffsetX * r)); };
  auto ly = [&](int y) { return static_cast<int>(std::trunc(p * s * y + state_.printOffsetY * r)); };
  sink->drawLine(lx(x1), ly(y1), lx(x2), ly(y2));
}

// Steps along the longer axis, dash 4 and gap 4, after ordering the ends so that the steps run
// upward in value. Each dash start is computed from the line's start, so truncation does not add
// up along the line. From 0 to 10 the dashes are 0 to 4 and 8 to 12, the last one running past the
// end.
void DrawingPrimitives::dashLine(int x1, int y1, int x2, int y2) {
  if (std::abs(x2 - x1) > std::abs(y2 - y1)) {
    int xs = x1, ys = y1, xe = x2, ye = y2;
    if (xs > xe) {
      std::swap(xs, xe);
      std::swap(ys, ye);
    }
    double k = static_cast<double>(ye - ys) / (xe - xs);
    int x = xs, y = ys;
    do {
      line(x, y, x + 4, y + static_cast<int>(std::trunc(4 * k)));
      x += 8;
      y = ys + static_cast<int>(std::trunc((x - xs) * k));
    } while (x <= xe);
  } else {
    int xs = x1, ys = y1, xe = x2, ye = y2;
    if (ys > ye) {
      std::swap(xs, xe);
      std::swap(ys, ye);
    }
    // Here equal y values mean equal x values too, since this branch has the x distance no greater
    // than the y distance. The test avoids 0 / 0, and the loop still draws one dash.
    double k = ye == ys ? 0.0 : static_cast<double>(xe - xs) / (ye - ys);
    int x = xs, y = ys;
    do {
      line(x, y, x + static_cast<int>(std::trunc(4 * k)), y + 4);
      y += 8;
      x = xs + static_cast<int>(std::trunc((y - ys) * k));
    } while (y <= ye);
  }
}

void DrawingPrimitives::rect(int x1, int y1, int x2, int y2) {
  line(x1, y1, x2, y1);
  line(x1, y1, x1, y2);
  line(x1, y2, x2, y2);
  line(x2, y1, x2, y2);
}

void DrawingPrimitives::rectangle(int x1, int y1, int x2, int y2) {
  if (PaintSink* sink = activeSink()) sink->drawRectangle(px(x1), py(y1), px(x2), py(y2));
}

void DrawingPrimitives::ellipse(int x1, int y1, int x2, int y2) {
  if (PaintSink* sink = activeSink()) sink->drawEllipse(px(x1), py(y1), px(x2), py(y2));
}

// Both rays go through the same point, which the sink takes as a full outline. It leaves the
// inside unfilled, unlike the ellipse call.
void DrawingPrimitives::circle(int cx, int cy, int r) {
  arc(cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy);
}

void DrawingPrimitives::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (PaintSink* sink = activeSink())
    sink->drawArc(px(x1), py(y1), px(x2), py(y2), px(x3), py(y3), px(x4), py(y4));
}

void DrawingPrimitives::pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (PaintSink* sink = activeSink())
    sink->drawPie(px(x1), py(y1), px(x2), py(y2), px(x3), py(y3), px(x4), py(y4));
}

void DrawingPrimitives::image(int x, int y, const QImage& picture) {
  if (printing()) return;
  if (PaintSink* sink = activeSink()) sink->drawImage(x, y, picture);
}

// The paint callback draws through this same object, so the sink slot is switched to the layer's
// sink while it runs. When the sink keeps no layers, the callback runs once more simply onto the
// device itself.
bool DrawingPrimitives::keptLayer(const QString& key, int x1, int y1, int x2, int y2,
                                  const std::function<void()>& paint) {
  PaintSink* sink = activeSink();
  if (!sink) return false;
  if (printing()) {
    paint();
    return false;
  }
  // The colour rules change every colour the part is painted in.
  const QString ruledKey = key + QStringLiteral("|c%1g%2s%3")
                                     .arg(state_.colourMode)
                                     .arg(rules_.greyRule ? 1 : 0)
                                     .arg(rules_.solidPensOnly ? 1 : 0);
  const int target = state_.target;
  const QRect area(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
  const bool kept = sink->keptLayer(ruledKey, area, [&](PaintSink& onto) {
    // The destructor puts the device's sink back even if painting throws. The target is captured
    // beforehand, so the same slot is restored even if the callback changes the current target.
    struct Restore {
      PaintSink*& slot;
      PaintSink* was;
      ~Restore() { slot = was; }
    } restore{sinks_[target], sink};
    sinks_[target] = &onto;
    paint();
  });
  if (!kept) paint();
  return kept;
}

}  // namespace vm
