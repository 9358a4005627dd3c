/*
 * Shows help topics, documents and lists in one reading pane, replacing the previous text each
 * time. Each way in loads its content first and stops the current speech only when that has
 * succeeded, so a failed load leaves the old text on view and being read. source_ and the "W"
 * button change together: a topic sets the path and shows the button, while a document or list
 * clears and hides them. Topics are read by a delayed timer, documents at once by readDocument(),
 * and lists not at all.
 */
#include "interp/ui/helpviewerwindow.h"

#include "interp/filereadmessage.h"

#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "core/textfile.h"
#include "interp/helptopic.h"
#include "interp/richtextview.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

HelpViewerWindow::HelpViewerWindow(SpeechEngine& engine, const SpeechSettings& settings, ReadingShell& shell,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      scratch_(QDir::tempPath() + QStringLiteral("/velmora-help-XXXXXX")) {
  setWindowTitle(QStringLiteral("Справка"));
  setGeometry(595, 10, 472, 602);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  pane_ = new ReadingPane(engine, settings, ReadingKind::HelpViewer, shell, "Озвучивание текстов", this);
  layout->addWidget(pane_);

  word_ = new QToolButton(this);
  word_->setText(QStringLiteral("W"));
  QFont f = word_->font();
  f.setBold(true);
  f.setItalic(true);
  word_->setFont(f);
  word_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 191);"));
  word_->setToolTip(QStringLiteral(" Открыть файл в текстовом редакторе  ( F4 ) "));
  word_->setAutoRaise(true);
  // The last item of the pane's bar is its stretch, so inserting at count - 1 puts "W" right after
  // the pane's own buttons.
  pane_->toolBar().insertWidget(pane_->toolBar().count() - 1, word_);
  connect(word_, &QToolButton::clicked, this, GuardedCommand(this, [this] { openInWordProcessor(); }));
  auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
  connect(f4, &QShortcut::activated, this, [this] {
    // F4 follows the button's visibility, so it does nothing while a document or list is shown.
    if (word_->isVisible()) openInWordProcessor();
  });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &QWidget::close);

  speechTimer_ = new QTimer(this);
  speechTimer_->setSingleShot(true);
  speechTimer_->setInterval(1000);
  // The setting and the window's visibility are checked when the second is up, not when the topic
  // opens, so a viewer closed in the meantime stays silent.
  ConnectGuardedTimer(speechTimer_, this, [this] {
    if (pane_->settings().automaticReading && isVisible()) pane_->read();
  });
}

void HelpViewerWindow::place(const Utf8Text& title) {
  if (isVisible()) return;  // a shown viewer keeps its place and size
  int left = 994;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const int width = screen->availableGeometry().width();
    // Keeps the window on a narrow screen: 1920 pixels leave left at 994, 1366 give 836, and the
    // clamp in move() stops a very small screen from giving a negative position.
    if (width < left + 530) left = width - 530;
  }
  if (title == "Дизайн гороскопа") left = 44;  // beside the design window, not over it
  setWindowState(Qt::WindowNoState);
  resize(482, 640);
  move(std::max(0, left), 45);
}

bool HelpViewerWindow::openTopic(const Utf8Text& title, int scrollPosition) {
  QString error;
  auto topic = LoadHelpTopic(title.utf8(), workingCopy(), &error);
  if (!topic) {
    // A hidden viewer cannot carry the message, so its parent does.
    ShowWarning(isVisible() ? this : parentWidget(), QStringLiteral("Справка"), error);
    return false;
  }
  pane_->stop();
  // Has to come before show(), because place() does nothing once the window is visible.
  place(title);
  title_ = title;
  source_ = topic->source;
  FillTextDocument(topic->document, *pane_->text().document());
  pane_->text().moveCursor(QTextCursor::Start);
  setWindowTitle(HelpCaption(title.utf8()));
  word_->show();
  show();
  raise();
  activateWindow();
  pane_->text().setFocus();
  // Set after the text is filled in, since a scroll bar limits a value to its current range.
  if (scrollPosition > 0) pane_->text().verticalScrollBar()->setValue(scrollPosition);
  // Starting a running timer restarts it, so paging quickly through topics reads only the one that
  // stays open for a second.
  speechTimer_->start();
  return true;
}

bool HelpViewerWindow::readDocument(const std::filesystem::path& file, const QString& caption) {
  if (!showFile(file, caption, QStringLiteral("Чтение вслух"))) return false;
  // showFile() has put the cursor at the start without a selection, so the pane reads the whole
  // document and not a selected part.
  pane_->read();
  return true;
}

bool HelpViewerWindow::showDocument(const std::filesystem::path& file, const QString& caption) {
  return showFile(file, caption, caption);
}

// Common to readDocument() and showDocument(), which differ in the caption of the failure message
// and in whether reading follows.
bool HelpViewerWindow::showFile(const std::filesystem::path& file, const QString& caption,
                                const QString& failureCaption) {
  const BytesRead read = ReadFileBytesTellingWhy(file);
  if (!read) {
    ShowWarning(this, failureCaption, FileReadFailureText(file, read.failure));
    return false;
  }
  pane_->stop();
  // Bytes that do not parse as rich text are shown as plain text, so both kinds of file come
  // through here.
  if (auto doc = ReadRtf(read.bytes)) FillTextDocument(*doc, *pane_->text().document());
  else pane_->text().setPlainText(ToQString(read.bytes));
  title_ = {};
  source_.clear();
  word_->hide();  // a document opens with its own program from the output window
  setWindowTitle(caption);
  place({});
  show();
  raise();
  pane_->text().moveCursor(QTextCursor::Start);
  return true;
}

bool HelpViewerWindow::showList(const std::filesystem::path& file, const QString& caption) {
  const BytesRead read = ReadFileBytesTellingWhy(file);
  if (!read) {
    ShowWarning(this, caption, FileReadFailureText(file, read.failure));
    return false;
  }
  pane_->stop();
  pane_->text().setPlainText(ToQString(read.bytes));
  title_ = {};
  source_.clear();
  word_->hide();
  // The error code overload keeps a failed removal, such as one of a copy that does not exist,
  // from throwing.
  std::error_code ignored;
  if (!workingCopy().empty()) std::filesystem::remove(workingCopy(), ignored);
  setWindowTitle(caption);
  setWindowState(windowState() & ~Qt::WindowMinimized);
  pane_->text().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  if (!isVisible()) resize(482, 640);
  // Unlike place(), this moves a visible viewer too, but only sideways: it keeps its height on the
  // screen, while a hidden one starts at 45.
  move(22, isVisible() ? y() : 45);
  show();
  raise();
  activateWindow();
  pane_->text().moveCursor(QTextCursor::Start);
  return true;
}

std::filesystem::path HelpViewerWindow::workingCopy() const {
  if (!scratch_.isValid()) return {};
  return std::filesystem::path(scratch_.path().toStdString()) / "h.rtf";
}

int HelpViewerWindow::scrollPosition() const {
  return const_cast<HelpViewerWindow*>(this)->pane_->text().verticalScrollBar()->value();
}

void HelpViewerWindow::openInWordProcessor() {
  if (source_.empty()) return;
  pane_->stop();
  pane_->shell().openOnDesktop(source_);  // a topic no program opens is reported by the opener
}

// Stops the pending automatic reading as well as the speech under way, so nothing starts to speak
// after the window is closed.
void HelpViewerWindow::closeEvent(QCloseEvent* event) {
  speechTimer_->stop();
  pane_->stop();
  QWidget::closeEvent(event);
}

}  // namespace vm
