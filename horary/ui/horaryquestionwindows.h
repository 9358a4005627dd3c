#pragma once
// The three windows of a horary question and their road: the preliminary considerations,
// the quesited window and the answer window, with the judgement runs between them. The
// lost-object question uses the quesited window alone and hands the answer to the
// interpretation document. The judgement's panes are these windows; the chart they judge is
// the one the shell hands them.
#include "horary/judgementpanes.h"
#include "horary/judgementrun.h"
#include "horary/judgementstate.h"
#include "horary/ui/questionwindowshell.h"
#include "horary/ui/quesitedwindow.h"
#include "chart/chartcontext.h"
#include "core/utf8text.h"

#include <QObject>

#include <string>

class QWidget;

namespace vm::horary {

class HoraryAnswerWindow;
class PreliminaryWindow;

// What the question windows ask of the shell; recomputeChart is the exchange at mutual
// reception.
class HoraryQuestionShell : public ChartRecomputation {
 public:
  virtual HoraryOptions options() = 0;              // the judgement options of HORSET
  virtual ChartKind chartKind() const = 0;  // Horary a horary chart, SearchHorary a search chart
  virtual void openText(const std::string& relativePath) = 0;
  virtual void openHelp(const Utf8Text& topic) = 0;
  virtual void showMessage(const std::string& text) = 0;  // Windows-1251
  // The lost-object question is put: the owner's house and the read-aloud box go to the
  // document, which the main window composes.
  virtual void requestLostObjectDocument(const QuesitedChoice& choice) = 0;
};

class HoraryQuestionWindows : public QObject, public JudgementPanes, private QuestionWindowShell {
 public:
  HoraryQuestionWindows(const ChartContext& chart, HoraryQuestionShell& shell, QWidget* parent);

  // "Хорар" > "Интерпретация...": the preliminary considerations of the chart shown.
  void runPreliminary();
  // "Поиск" > "Интерпретация...": the quesited window reset and shown.
  void showQuestion();
  // "Интерпретация" of the quesited window.
  void answer(const QuesitedChoice& choice);
  // A main menu drops down: the three windows give way.
  void hideAll();

  // The judgement of a lost object writes its document through these panes while a
  // document is composed.
  void setDocumentTarget(JudgementPanes* target) { documentTarget_ = target; }
  JudgementContext lostObjectContext(const QuesitedChoice& choice);
  // The chart the windows judge, and the judgement state their runs share.
  const ChartContext& chart() const { return chart_; }
  JudgementState& judgement() { return judgement_; }

  PreliminaryWindow& preliminary() { return *preliminary_; }
  QuesitedWindow& quesited() { return *quesited_; }
  HoraryAnswerWindow& answerWindow() { return *answer_; }

  // JudgementPanes.
  void startRun(JudgementKind kind) override;
  void addToPane(AnswerPane pane, const std::string& text) override;
  void addElectionBullet(const std::string& text, BulletColour colour) override;
  void appendOutputLine(const std::string& text, int size) override;
  void appendDocumentText(const std::string& text) override;
  void finishRun(JudgementKind kind) override;

 private:
  JudgementContext context() const;
  void showNormal(QWidget* w);

  // QuestionWindowShell: the road between the three windows.
  void continueToQuestion() override;
  void backToQuestion() override;
  bool horaryMode() const override;
  double cuspLongitude(int cusp) const override;
  std::optional<double> polarFirstCusp() const override;
  int rulershipSystem() const override;
  void interpret(const QuesitedChoice& choice) override { answer(choice); }
  void openText(const std::string& relativePath) override { shell_.openText(relativePath); }
  void openHelp(const Utf8Text& topic) override { shell_.openHelp(topic); }
  void showMessage(const std::string& text) override { shell_.showMessage(text); }

  ChartContext chart_;
  HoraryQuestionShell& shell_;
  PreliminaryWindow* preliminary_ = nullptr;
  QuesitedWindow* quesited_ = nullptr;
  HoraryAnswerWindow* answer_ = nullptr;
  JudgementPanes* documentTarget_ = nullptr;
  JudgementState judgement_;  // the significators of the last question, for every run of these windows
};

}  // namespace vm::horary
