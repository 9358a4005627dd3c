#include "ui/aboutwindow.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <functional>

namespace vm {
namespace {

// A label that moves a pixel right and down while pressed and acts on release.
class PressLabel : public QLabel {
 public:
  PressLabel(const QString& text, std::function<void()> act, QWidget* parent)
      : QLabel(text, parent), act_(std::move(act)) {
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
  }

 protected:
  void mousePressEvent(QMouseEvent*) override { setContentsMargins(1, 1, 0, 0); }
  void mouseReleaseEvent(QMouseEvent*) override {
    setContentsMargins(0, 0, 0, 0);
    if (act_) act_();
  }

 private:
  std::function<void()> act_;
};

}  // namespace

AboutWindow::AboutWindow(const AboutLinkSource& links, QWidget* parent) : QDialog(parent), links_(links) {
  setWindowTitle(QStringLiteral("О программе"));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("Velmora"), this);
  QFont big = name->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);
  layout->addWidget(name);
  auto* version = new QLabel(QStringLiteral("Версия 8.3 — астрологическая программа"), this);
  version->setAlignment(Qt::AlignCenter);
  layout->addWidget(version);
  product_ = new PressLabel(
      QStringLiteral("Страница программы"),
      [this] { open(links_.aboutLinks().productPage); }, this);
  maker_ = new PressLabel(
      QStringLiteral("Страница разработчика"),
      [this] { open(links_.aboutLinks().makerPage); }, this);
  layout->addWidget(product_, 0, Qt::AlignCenter);
  layout->addWidget(maker_, 0, Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

// A link is shown only while its address is set: a reader of the window is never offered a
// link that leads nowhere.
void AboutWindow::showEvent(QShowEvent* event) {
  const AboutLinks links = links_.aboutLinks();
  product_->setVisible(!links.productPage.empty());
  maker_->setVisible(!links.makerPage.empty());
  QDialog::showEvent(event);
}

void AboutWindow::open(const std::string& address) {
  if (address.empty()) return;  // the address was removed while the window was open
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));  // a failure is ignored
}

}  // namespace vm
