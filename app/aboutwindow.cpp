#include "app/aboutwindow.h"

#include "app/startup.h"
#include "ui/messages.h"
#include "chartdata/webaddress.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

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

std::string checked(const Lines& lines, size_t i) {
  if (i >= lines.size()) return {};
  const std::string address = trim(lines[i]);
  return safeServiceAddress(address) ? address : std::string();
}

}  // namespace

AboutLinks readAboutLinks() {
  const Lines lines = readLinesOrDefaults(ProgramFolder::path("ABOUTWEB"));
  return {checked(lines, 0), checked(lines, 1)};
}

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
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
      [this] { open(readAboutLinks().productPage); }, this);
  maker_ = new PressLabel(
      QStringLiteral("Страница разработчика"),
      [this] { open(readAboutLinks().makerPage); }, this);
  layout->addWidget(product_, 0, Qt::AlignCenter);
  layout->addWidget(maker_, 0, Qt::AlignCenter);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void AboutWindow::open(const std::string& address) {
  if (address.empty()) {
    messages().inform(this,
                      QStringLiteral("Адрес страницы не задан: его можно указать в файле "
                                     "ABOUTWEB папки программы."));
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));  // a failure is ignored
}

}  // namespace vm
