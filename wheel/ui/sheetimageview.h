#pragma once
// The picture of a sheet window inside its scroll area: the drawn image, moved right by an
// offset that centres a narrow table; a double click and a right click (in the image's own
// coordinates) go to the window.
#include <QImage>
#include <QWidget>
#include <functional>

namespace vm {

class SheetImageView : public QWidget {
 public:
  explicit SheetImageView(QWidget* parent) : QWidget(parent) {}

  void setSheet(const QImage& image, int leftOffset = 0);

  std::function<void()> onDoubleClick;
  std::function<void(int x, int y)> onRightClick;  // image coordinates

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  int left_ = 0;
};

}  // namespace vm
