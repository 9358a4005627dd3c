#pragma once
// A paint sink over a QPainter: the chart image, the printer page or an off-screen picture.
#include "drawing/paintsink.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QPen>

class QPainter;

namespace vm {

// The sized fonts of the sinks of one picture: sizing a font measures it twice, and a
// picture that is drawn again and again (the wheel in motion) keeps its fonts here.
using SizedFontCache = QHash<QString, QFont>;

// The kept layers of one picture that is drawn again and again, a few keys at a time.
class LayerCache {
 public:
  const QImage* find(const QString& key) const;
  void keep(const QString& key, const QImage& layer);

 private:
  QHash<QString, QImage> layers_;
};

class QPainterSink : public PaintSink {
 public:
  // Without a cache of its own the sink keeps the fonts it sized while it lives; without
  // a layer cache it keeps no layers.
  explicit QPainterSink(QPainter& painter, SizedFontCache* fonts = nullptr, LayerCache* layers = nullptr);

  void setPen(int style, int width, QColor colour) override;
  void setBrush(QColor colour) override;
  void setFont(const FontChoice& font, QColor textColour) override;
  void drawText(int x, int y, const QString& text) override;
  int textWidth(const QString& text) override;
  void drawLine(int x1, int y1, int x2, int y2) override;
  void drawArc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void drawPie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void drawEllipse(int x1, int y1, int x2, int y2) override;
  void drawRectangle(int x1, int y1, int x2, int y2) override;
  void drawImage(int x, int y, const QImage& image) override;
  bool keptLayer(const QString& key, const QRect& area, const std::function<void(PaintSink&)>& paint) override;

 private:
  QFont fontFor(const FontChoice& choice);

  QPainter& painter_;
  QPen pen_;
  QBrush brush_;
  QColor textColour_ = Qt::black;
  QFont font_;
  SizedFontCache ownFonts_;
  SizedFontCache& fonts_;
  LayerCache* layers_;
};

// A sink that measures text as its painter's device would but draws nothing: the first pass
// of a page that finds its height before the page is drawn.
class MeasuringSink : public QPainterSink {
 public:
  using QPainterSink::QPainterSink;
  void drawText(int, int, const QString&) override {}
  void drawLine(int, int, int, int) override {}
  void drawArc(int, int, int, int, int, int, int, int) override {}
  void drawPie(int, int, int, int, int, int, int, int) override {}
  void drawEllipse(int, int, int, int) override {}
  void drawRectangle(int, int, int, int) override {}
  void drawImage(int, int, const QImage&) override {}
};

// A font whose character cell is the given height in pixels and whose average character
// width is the given width (0: natural), as the system's fonts are sized.
QFont CellSizedFont(const QString& family, int height, int width);

}  // namespace vm
