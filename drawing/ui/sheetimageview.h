#pragma once
// The picture of a sheet window inside its scroll area: the drawn image, moved right by an
// offset that centres a narrow table; a double click and a right click (in the image's own
// coordinates) go to the window.
#include <QImage>
#include <QWidget>

namespace vm {

// What the clicks on the picture ask of its window.
class SheetImageClicks {
 public:
  virtual ~SheetImageClicks() = default;
  virtual void sheetDoubleClicked() = 0;
  virtual void sheetRightClicked(int x, int y) = 0;  // image coordinates
};

class SheetImageView : public QWidget {
 public:
  SheetImageView(SheetImageClicks& clicks, QWidget* parent) : QWidget(parent), clicks_(clicks) {}

  void setSheet(const QImage& image, int leftOffset = 0);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  SheetImageClicks& clicks_;
  QImage image_;
  int left_ = 0;
};

}  // namespace vm
