#pragma once
// " Интерпретация": the header of the horary question (querent, quesited, the third person
// and the topic) over the three answer panes "ДА", "НЕТ" and "КОММЕНТАРИИ" that the rule
// text fills; "Вопрос" goes back to the question as it was.
#include "horary/judgementpanes.h"

#include <QWidget>

#include <string>

class QLabel;

namespace vm::horary {

class AnswerPaneWidget;
class QuestionWindowShell;

// The header texts (Windows-1251); the glyphs are one character of the glyph font.
struct AnswerHeader {
  std::string querentGlyph;
  int quesitedHouse = 1;
  std::string quesitedGlyph;
  bool thirdPerson = false;  // laid out for three persons
  int thirdPersonHouse = 1;
  std::string thirdPersonGlyph;
  std::string topicTitle;  // "Тема вопроса:  ..."
};

class HoraryAnswerWindow : public QWidget {
 public:
  explicit HoraryAnswerWindow(QuestionWindowShell& shell, QWidget* parent = nullptr);

  void setHeader(const AnswerHeader& header);
  void clearPanes();
  void addToPane(AnswerPane pane, const std::string& text);

  AnswerPaneWidget* pane(AnswerPane pane) const;
  QString headerText() const;  // the header lines as shown, for the record and tests

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QuestionWindowShell& shell_;
  QLabel* querent_ = nullptr;
  QLabel* querentGlyph_ = nullptr;
  QLabel* quesited_ = nullptr;
  QLabel* quesitedGlyph_ = nullptr;
  QLabel* thirdPerson_ = nullptr;
  QLabel* thirdPersonGlyph_ = nullptr;
  QLabel* topic_ = nullptr;
  AnswerPaneWidget* yes_ = nullptr;
  AnswerPaneWidget* no_ = nullptr;
  AnswerPaneWidget* comments_ = nullptr;
};

}  // namespace vm::horary
