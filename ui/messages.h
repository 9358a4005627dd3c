#pragma once
// The message boxes of the program. Every box stands in front of the window that caused it
// (ui/infront.h). The boxes of the editors go through one replaceable presenter so that
// tests can answer them; each of those beeps first, as the windows answer an input error.
#include "core/utf8text.h"

#include <QMessageBox>
#include <QString>

class QWidget;

namespace vm {

class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // A message with OK.
  virtual void inform(QWidget* parent, const QString& text);
  // OK and Cancel: true for OK.
  virtual bool confirm(QWidget* parent, const QString& text);
  // Yes and No (or Yes and Cancel): true for Yes.
  virtual bool ask(QWidget* parent, const QString& caption, const QString& text,
                   bool cancelInsteadOfNo = false);
};

MessagePresenter& Messages();
// Replaces the presenter (nullptr restores the message boxes); the caller keeps ownership.
void SetMessagePresenter(MessagePresenter* presenter);

// While it lives, messages with OK are not shown (questions still go to the presenter
// before it): for preparations whose problems another message already names.
class QuietMessages : public MessagePresenter {
 public:
  QuietMessages();
  ~QuietMessages() override;
  QuietMessages(const QuietMessages&) = delete;
  QuietMessages& operator=(const QuietMessages&) = delete;
  void inform(QWidget*, const QString&) override {}
  bool confirm(QWidget* parent, const QString& text) override;
  bool ask(QWidget* parent, const QString& caption, const QString& text,
           bool cancelInsteadOfNo = false) override;

 private:
  MessagePresenter& previous_;
};

// A message box with the given buttons, shown modal in front of the window that caused it
// (`parent` when no window of the program is active); the button pressed.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A question about `window` itself (its unsaved changes on closing): shown modal in front of
// that window, whichever window is active, so that it is never hidden behind it.
QMessageBox::StandardButton AskInFrontOf(QWidget& window, const QString& caption, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A message box that waits for nobody: shown in front of the window that caused it, deleted
// when closed; the program goes on at once.
QMessageBox* ShowLeftOpenMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                    const QString& text);

// "\r\n" of the system's texts as line ends of a box.
QString BoxText(const Utf8Text& text);

}  // namespace vm
