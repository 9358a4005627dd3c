#include "ui/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace vm {
namespace {

MessagePresenter* current = nullptr;

QString title() { return QApplication::applicationDisplayName(); }

}  // namespace

void MessagePresenter::inform(QWidget* parent, const QString& text) {
  QApplication::beep();
  QMessageBox::information(parent, title(), text);
}

bool MessagePresenter::confirm(QWidget* parent, const QString& text) {
  QApplication::beep();
  return QMessageBox::question(parent, title(), text, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

bool MessagePresenter::ask(QWidget* parent, const QString& caption, const QString& text,
                           bool cancelInsteadOfNo) {
  const auto other = cancelInsteadOfNo ? QMessageBox::Cancel : QMessageBox::No;
  return QMessageBox::question(parent, caption.isEmpty() ? title() : caption, text,
                               QMessageBox::Yes | other, QMessageBox::Yes) == QMessageBox::Yes;
}

MessagePresenter& Messages() {
  static MessagePresenter boxes;
  return current ? *current : boxes;
}

void SetMessagePresenter(MessagePresenter* presenter) { current = presenter; }

QuietMessages::QuietMessages() : previous_(Messages()) { SetMessagePresenter(this); }
QuietMessages::~QuietMessages() { SetMessagePresenter(&previous_); }

bool QuietMessages::confirm(QWidget* parent, const QString& text) {
  return previous_.confirm(parent, text);
}

bool QuietMessages::ask(QWidget* parent, const QString& caption, const QString& text,
                        bool cancelInsteadOfNo) {
  return previous_.ask(parent, caption, text, cancelInsteadOfNo);
}

QString BoxText(const char* utf8) {
  QString text = QString::fromUtf8(utf8);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace vm
