#pragma once
// " Предварительное рассмотрение": what the rule text finds about the horary chart as a
// whole before a question is put, in two panes; "Продолжить" goes on to the question.
#include "horary/judgementpanes.h"

#include <QWidget>

#include <string>

namespace vm::horary {

class AnswerPaneWidget;
class QuestionWindowShell;

class PreliminaryWindow : public QWidget {
 public:
  explicit PreliminaryWindow(QuestionWindowShell& shell, QWidget* parent = nullptr);

  void clearPanes();
  // The two panes of the preliminary run: radicality and the limits of interpretation.
  void addToPane(AnswerPane pane, const std::string& text);
  AnswerPaneWidget* radicality() const { return radicality_; }
  AnswerPaneWidget* limitations() const { return limitations_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QuestionWindowShell& shell_;
  AnswerPaneWidget* radicality_ = nullptr;
  AnswerPaneWidget* limitations_ = nullptr;
};

}  // namespace vm::horary
