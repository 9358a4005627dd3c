/*
 * Shows message boxes either directly, through the free functions, or through the current
 * presenter, which callers reach with Messages(). The built-in presenter beeps and then uses
 * ShowMessageBox, which finds the owner window, places the box in front of it and waits for the
 * answer. QuietMessages puts itself in as presenter while it lives and hands questions on to the
 * one it replaced.
 */
#include "ui/messages.h"

#include "ui/infront.h"

#include <QApplication>
#include <QMessageBox>

namespace vm {
namespace {

// Not owned; null stands for the built-in boxes, so a presenter must be taken out before it is
// destroyed.
MessagePresenter* current = nullptr;

QString title() { return QApplication::applicationDisplayName(); }

}  // namespace

QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
  QWidget* owner = CausingWindow(parent);
  QMessageBox box(icon, caption, text, buttons, owner);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  // Done before exec(), because the stay-on-top flag has to be settled before the box appears.
  KeepInFrontOf(box, owner);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton AskInFrontOf(QWidget& window, const QString& caption, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) {
  QMessageBox box(QMessageBox::Question, caption, text, buttons, &window);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  KeepInFrontOf(box, &window);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox* ShowLeftOpenMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                    const QString& text) {
  QWidget* owner = CausingWindow(parent);
  // On the heap, since the box outlives this call. It deletes itself on closing, so the returned
  // pointer is good only until then.
  auto* box = new QMessageBox(icon, caption, text, QMessageBox::Ok, owner);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  KeepInFrontOf(*box, owner);
  box->show();
  return box;
}

void MessagePresenter::inform(QWidget* parent, const QString& text) {
  QApplication::beep();
  ShowMessageBox(parent, QMessageBox::Information, title(), text);
}

bool MessagePresenter::confirm(QWidget* parent, const QString& text) {
  QApplication::beep();
  // Escape or closing the box counts as Cancel and gives false.
  return ShowMessageBox(parent, QMessageBox::Question, title(), text, QMessageBox::Ok | QMessageBox::Cancel,
                        QMessageBox::Ok) == QMessageBox::Ok;
}

bool MessagePresenter::ask(QWidget* parent, const QString& caption, const QString& text,
                           bool cancelInsteadOfNo) {
  const auto other = cancelInsteadOfNo ? QMessageBox::Cancel : QMessageBox::No;
  return ShowMessageBox(parent, QMessageBox::Question, caption.isEmpty() ? title() : caption, text,
                        QMessageBox::Yes | other, QMessageBox::Yes) == QMessageBox::Yes;
}

MessagePresenter& Messages() {
  static MessagePresenter boxes;
  return current ? *current : boxes;
}

void SetMessagePresenter(MessagePresenter* presenter) { current = presenter; }

// previous_ is bound before the switch; the other way round Messages() would return this object,
// and a question would call itself without end.
QuietMessages::QuietMessages() : previous_(Messages()) { SetMessagePresenter(this); }
// Nested objects must end in reverse order, or a presenter already destroyed would be put back.
QuietMessages::~QuietMessages() { SetMessagePresenter(&previous_); }

bool QuietMessages::confirm(QWidget* parent, const QString& text) {
  return previous_.confirm(parent, text);
}

bool QuietMessages::ask(QWidget* parent, const QString& caption, const QString& text,
                        bool cancelInsteadOfNo) {
  return previous_.ask(parent, caption, text, cancelInsteadOfNo);
}

QString BoxText(const Utf8Text& words) {
  QString text = words.toQString();
  // Only the pair is replaced: "A\r\nB" becomes "A\nB", while a lone "\r" stays.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace vm
