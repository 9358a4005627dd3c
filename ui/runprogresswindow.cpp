/*
 * Shows a title, a percentage bar and one button, and leads the button, Esc and the closing of a
 * visible window into cancel(). That empties the bar and hides the window before it calls
 * onCancel.
 */
#include "ui/runprogresswindow.h"
#include "ui/failureguard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

RunProgressWindow::RunProgressWindow(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLabel(title, this);
  title_->setAlignment(Qt::AlignCenter);
  layout->addWidget(title_);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  layout->addWidget(bar_);
  cancel_ = new QPushButton(QStringLiteral("Отмена"), this);
  layout->addWidget(cancel_, 0, Qt::AlignCenter);
  connect(cancel_, &QPushButton::clicked, this, GuardedCommand(this, [this] { cancel(); }));
}

void RunProgressWindow::setProgress(int percent) { bar_->setValue(percent); }
void RunProgressWindow::setTitleText(const QString& text) { title_->setText(text); }
int RunProgressWindow::progress() const { return bar_->value(); }

void RunProgressWindow::cancel() {
  // The flag stays set during onCancel, so a cancel or close made from there does not call it
  // again. The callback must not delete the window, as the flag is written after it returns.
  if (cancelling_) return;
  cancelling_ = true;
  bar_->setValue(0);
  hide();
  if (onCancel) onCancel();
  cancelling_ = false;
}

void RunProgressWindow::closeEvent(QCloseEvent* event) {
  // Closing the window is "Отмена" while the run still shows it.
  if (isVisible() && !cancelling_) {
    // The close is refused because cancel() hides the window itself.
    event->ignore();
    cancel();
    return;
  }
  QWidget::closeEvent(event);
}

void RunProgressWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cancel();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vm
