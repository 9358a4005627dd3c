#pragma once
// The message boxes of the chart-data windows, behind one replaceable presenter so that
// tests can answer them. Every box beeps first, as the windows answer an input error.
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

// "\r\n" of the system's texts as line ends of a box.
QString BoxText(const char* utf8);

}  // namespace vm
