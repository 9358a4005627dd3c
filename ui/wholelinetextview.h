#pragma once
// A text table of rows in a window of fixed size: its view shows whole rows only. The space
// below the last whole row stays empty instead of showing the upper half of the next one.
#include <QPlainTextEdit>

namespace vm {

class WholeLineTextView : public QPlainTextEdit {
 public:
  explicit WholeLineTextView(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The height of one row of the text.
  int rowHeight() const;
  // Trims the view's bottom so that its height is whole rows.
  void fitWholeRows();
};

}  // namespace vm
