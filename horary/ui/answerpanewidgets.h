#pragma once
// A titled, read-only answer pane of the horary windows: its title above a text field in
// Arial on its own background, filled paragraph by paragraph (Windows-1251 texts).
#include <QWidget>

#include <string>

class QLabel;
class QTextEdit;

namespace vm::horary {

class AnswerPaneWidget : public QWidget {
 public:
  AnswerPaneWidget(const QString& title, const QColor& background, QWidget* parent = nullptr);

  void clear();
  // One paragraph; CR LF inside the text start new lines.
  void addParagraph(const std::string& text);
  QString plainText() const;
  QTextEdit* edit() const { return edit_; }
  QLabel* title() const { return title_; }

 private:
  QLabel* title_ = nullptr;
  QTextEdit* edit_ = nullptr;
};

}  // namespace vm::horary
