/*
 * Wraps a ReadingPane in a window that shows one text at a time and can start reading it aloud by
 * itself. showText() stops the running reading, swaps the text and starts a short timer, which
 * begins the new reading if the settings ask for it. Closing stops both the timer and the reading.
 */
#include "interp/ui/speechreaderwindow.h"

#include "ui/failureguard.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {

namespace {
const Utf8Text kEditingTextsTopic = "Редактирование исходных текстов";
}

// The shell is kept by reference, so it has to outlive the window.
SpeechReaderWindow::SpeechReaderWindow(SpeechEngine& engine, const SpeechSettings& settings,
                                       SpeechReaderShell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), shell_(shell) {
  setWindowTitle(QStringLiteral("Интерпретация"));
  setGeometry(638, 48, 376, 349);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pane_ = new ReadingPane(engine, settings, ReadingKind::Reader, shell, "Озвучивание текстов", this);
  layout->addWidget(pane_);

  source_ = new QToolButton(this);
  source_->setText(QStringLiteral("Текст"));
  source_->setToolTip(QStringLiteral(" Редактирование исходного текста  ( F4 ) "));
  source_->setAutoRaise(true);
  source_->setEnabled(false);
  auto* help = new QToolButton(this);
  help->setText(QStringLiteral("?"));
  help->setToolTip(QStringLiteral(" Справка  ( F1 ) "));
  help->setAutoRaise(true);
  // Positions 0 and 1 put these two in front of the buttons the pane made for itself.
  pane_->toolBar().insertWidget(0, source_);
  pane_->toolBar().insertWidget(1, help);

  auto openSource = [this] {
    // The F4 shortcut comes here without passing through the button, so the check keeps it idle
    // while the text has no source file.
    if (source_->isEnabled()) shell_.openSourceText(readerTextFile_, pane_->text().toPlainText().split(QLatin1Char('\n')));
  };
  auto openHelp = [this] { shell_.openHelp(kEditingTextsTopic); };
  connect(source_, &QToolButton::clicked, this, GuardedCommand(this, openSource));
  connect(help, &QToolButton::clicked, this, GuardedCommand(this, openHelp));
  auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
  connect(f4, &QShortcut::activated, this, openSource);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, openHelp);

  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);

  speechTimer_ = new QTimer(this);
  speechTimer_->setSingleShot(true);
  speechTimer_->setInterval(100);
  ConnectGuardedTimer(speechTimer_, this, [this] {
    // The setting is looked up when the timer fires, so a change made meanwhile counts.
    if (pane_->settings().automaticReading) pane_->read();
  });
}

// An empty readerTextFile means the text has no source to edit and turns the button off.
void SpeechReaderWindow::showText(const QString& text, const std::string& readerTextFile) {
  pane_->stop();
  pane_->text().setPlainText(text);
  readerTextFile_ = readerTextFile;
  source_->setEnabled(!readerTextFile_.empty());
  show();
  raise();
  // Starting again restarts the 100 ms: with texts shown at 0 and 60 ms, only the second is read,
  // at about 160 ms.
  speechTimer_->start();
}

void SpeechReaderWindow::closeEvent(QCloseEvent* event) {
  // A timer still pending would otherwise start reading after the window has closed.
  speechTimer_->stop();
  pane_->stop();
  QWidget::closeEvent(event);
}

}  // namespace vm
