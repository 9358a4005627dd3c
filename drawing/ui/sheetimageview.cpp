/*
 * Paints a sheet's picture at a horizontal offset and passes double and right clicks to its
 * window.
 */
#include "drawing/ui/sheetimageview.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace vm {

void SheetImageView::setSheet(const QImage& image, int leftOffset) {
  image_ = image;
  left_ = std::max(0, leftOffset);
  // The offset counts in the width, so the scroll area can reach the picture's right edge.
  setFixedSize(image_.width() + left_, image_.height());
  update();
}

void SheetImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(left_, 0, image_);
}

void SheetImageView::mouseDoubleClickEvent(QMouseEvent*) {
  clicks_.sheetDoubleClicked();
}

void SheetImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton)
    clicks_.sheetRightClicked(static_cast<int>(event->position().x()) - left_, static_cast<int>(event->position().y()));
}

}  // namespace vm
