/*
 * Supplies what the guarded timer and command templates call around a body: the failure boxes, one
 * program-wide hook run afterwards, and the notice of unreadable files. A timer failure ends the
 * process, while a command failure is only reported.
 */
#include "ui/failureguard.h"

#include "ui/messages.h"
#include "core/readordefaults.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <cstdlib>

namespace vm {

QString FailureBoxText() {
  return QStringLiteral(
      "Произошел сбой в системе, приложение будет закрыто.  \n\n"
      "Если это сообщение будет появляться в дальнейшем,  \n"
      "инсталлируйте программу заново.  ");
}

QString CommandFailureText() {
  return QStringLiteral(
      "Произошел сбой в системе: действие не выполнено.  \n\n"
      "Если это сообщение будет появляться в дальнейшем,  \n"
      "инсталлируйте программу заново.  ");
}

namespace {

std::function<void()>& afterCommandHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

// A later call replaces the earlier hook, and an empty function turns it off.
void SetAfterCommandHook(std::function<void()> hook) { afterCommandHook() = std::move(hook); }

void RunAfterCommandHook() {
  // Calling an empty std::function would throw, and the templates call this outside their try
  // block.
  if (afterCommandHook()) afterCommandHook()();
}

void ShowUnreadableFileNotices(QWidget* parent) {
  const std::vector<Utf8Text> notices = TakeUnreadableFileNotices();
  if (notices.empty()) return;
  QStringList lines;
  for (const Utf8Text& n : notices) lines << n.toQString();
  Messages().inform(parent, lines.join(QStringLiteral("\n\n")));
}

// std::_Exit runs no destructors or atexit handlers, so work left to them, such as flushing open
// streams, is not done.
void ShowFailureAndExit(QWidget* parent) {
  ShowMessageBox(parent, QMessageBox::Critical, QApplication::applicationName(), FailureBoxText(),
                 QMessageBox::Ok);
  // Every data file is written through a temporary file and a rename, so ending here
  // leaves no file half written.
  std::_Exit(EXIT_FAILURE);
}

void ReportCommandFailure(QWidget* parent) {
  ShowMessageBox(parent, QMessageBox::Critical, QApplication::applicationName(), CommandFailureText(),
                 QMessageBox::Ok);
}

}  // namespace vm
