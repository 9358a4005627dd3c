/*
 * Carries out a paint sink's calls on a QPainter. Pen, brush, font and text colour stay set
 * between calls, so a caller chooses them first and draws after. Fonts are sized by cell height
 * and come from a cache that several sinks may share. Boxes given by corners and arcs given by
 * rays are turned into Qt's rectangles and angles on the way. A part that is drawn repeatedly can
 * be painted once off screen and then laid down from the layer cache.
 */
#include "drawing/qpaintersink.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace vm {

// The sign of the height is dropped, and 0 counts as 16. A trial at 100 pixels shows how high the
// cell is per pixel of font size: if it measures 115, a wanted height of 16 gives 16 / 1.15,
// rounded to 14.
QFont CellSizedFont(const QString& family, int height, int width) {
  QFont font(family);
  font.setStyleStrategy(QFont::PreferDefault);
  font.setHintingPreference(QFont::PreferNoHinting);
  int h = std::abs(height);
  if (h == 0) h = 16;
  font.setPixelSize(100);
  QFontMetricsF probe(font);
  double cellPerPixel = probe.height() / 100.0;
  int pixelSize = std::max(1, static_cast<int>(std::lround(h / (cellPerPixel > 0 ? cellPerPixel : 1.0))));
  font.setPixelSize(pixelSize);
  if (width > 0) {
    QFontMetricsF fm(font);
    double natural = fm.averageCharWidth();
    // Stretch is a percentage of the natural width: 14 wanted over a natural 7 gives 200. Qt takes
    // 1 to 4000.
    if (natural > 0) font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, 4000));
  }
  return font;
}

const QImage* LayerCache::find(const QString& key) const {
  auto it = layers_.constFind(key);
  return it == layers_.constEnd() ? nullptr : &*it;
}

void LayerCache::keep(const QString& key, const QImage& layer) {
  constexpr int kMostKept = 4;  // a chart stepped by itself turns its ring at every step
  // At the limit all layers go at once, so a fifth one starts the cache afresh. A pointer got from
  // find must not be used after this call.
  if (layers_.size() >= kMostKept) layers_.clear();
  layers_.insert(key, layer);
}

QPainterSink::QPainterSink(QPainter& painter, SizedFontCache* fonts, LayerCache* layers)
    : painter_(painter), fonts_(fonts ? *fonts : ownFonts_), layers_(layers) {}

void QPainterSink::setPen(int style, int width, QColor colour) {
  static const Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                         Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
  // A style outside 0 to 5 draws solid. A negative width becomes 0, which Qt draws one pixel wide
  // at any scale.
  pen_ = QPen(colour, std::max(width, 0), style >= 0 && style <= 5 ? kStyles[style] : Qt::SolidLine);
  pen_.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen_);
}

void QPainterSink::setBrush(QColor colour) {
  brush_ = QBrush(colour);
  painter_.setBrush(brush_);
}

QFont QPainterSink::fontFor(const FontChoice& choice) {
  QString key = choice.family + QLatin1Char('/') + QString::number(choice.height) + QLatin1Char('/') +
                QString::number(choice.width);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return *it;
  QFont font = CellSizedFont(choice.family, choice.height, choice.width);
  fonts_.insert(key, font);
  return font;
}

void QPainterSink::setFont(const FontChoice& font, QColor textColour) {
  font_ = fontFor(font);
  textColour_ = textColour;
}

void QPainterSink::drawText(int x, int y, const QString& given) {
  QString text = given;
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));  // the devices know no tab stops
  painter_.setFont(font_);
  QFontMetrics fm(font_);
  // The point given is the top left of the text cell, while QPainter places text by its baseline,
  // hence the ascent below. The text colour displaces the line pen, which is put back at the end.
  painter_.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), brush_);
  painter_.setPen(textColour_);
  painter_.drawText(QPoint(x, y + fm.ascent()), text);
  painter_.setPen(pen_);
}

int QPainterSink::textWidth(const QString& text) { return QFontMetrics(font_).horizontalAdvance(text); }

void QPainterSink::drawLine(int x1, int y1, int x2, int y2) { painter_.drawLine(x1, y1, x2, y2); }

namespace {

// Start angle and span, in Qt's sixteenths of a degree, of a counterclockwise arc from the
// ray through (x3, y3) to the ray through (x4, y4) about the centre of the box.
std::pair<int, int> arcAngles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
  // Screen y grows downwards, so it is negated to make angles run counterclockwise. In the box 0,0
  // to 100,100 the rays through (100,50) and (50,0) give 0 and 90 degrees, returned as 0 and 1440.
  // Coinciding rays mean the full circle.
  double a1 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
  double a2 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
  double span = std::fmod(a2 - a1 + 720.0, 360.0);
  if ((x3 == x4 && y3 == y4) || span == 0) span = 360.0;
  return {static_cast<int>(std::lround(a1 * 16)), static_cast<int>(std::lround(span * 16))};
}

QRect boxOf(int x1, int y1, int x2, int y2) {
  // Corners may come in any order. QRect counts its bottom right corner as inside, so 1 is taken
  // off: 0 and 10 give a width of 10.
  return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

}  // namespace

void QPainterSink::drawArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  auto [start, span] = arcAngles(x1, y1, x2, y2, x3, y3, x4, y4);
  painter_.drawArc(boxOf(x1, y1, x2, y2), start, span);
}

void QPainterSink::drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  auto [start, span] = arcAngles(x1, y1, x2, y2, x3, y3, x4, y4);
  painter_.drawPie(boxOf(x1, y1, x2, y2), start, span);
}

void QPainterSink::drawEllipse(int x1, int y1, int x2, int y2) { painter_.drawEllipse(boxOf(x1, y1, x2, y2)); }

void QPainterSink::drawRectangle(int x1, int y1, int x2, int y2) { painter_.drawRect(boxOf(x1, y1, x2, y2)); }

void QPainterSink::drawImage(int x, int y, const QImage& image) { painter_.drawImage(QPoint(x, y), image); }

bool QPainterSink::keptLayer(const QString& key, const QRect& area,
                             const std::function<void(PaintSink&)>& paint) {
  // False means that nothing was drawn and paint was not called. On a hit paint is not called
  // either, so the key must tell apart everything the look depends on; the area is added to it
  // here.
  if (!layers_ || area.isEmpty()) return false;
  const QString fullKey = key + QLatin1Char('@') + QString::number(area.x()) + QLatin1Char(',') +
                          QString::number(area.y()) + QLatin1Char(',') + QString::number(area.width()) +
                          QLatin1Char(',') + QString::number(area.height());
  const QImage* kept = layers_->find(fullKey);
  if (!kept) {
    // Painted without smoothing onto a clear picture, every pixel is either the part's
    // own or untouched: laid down, it gives the pixels painting it in place would.
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
      QPainter painter(&layer);
      painter.translate(-area.topLeft());
      // This sink starts with default pen, brush and font, so paint must set its own. It gets no
      // layer cache, so a nested keptLayer returns false.
      QPainterSink onto(painter, &fonts_);
      paint(onto);
    }
    layers_->keep(fullKey, layer);
    kept = layers_->find(fullKey);
  }
  painter_.drawImage(area.topLeft(), *kept);
  return true;
}

}  // namespace vm
