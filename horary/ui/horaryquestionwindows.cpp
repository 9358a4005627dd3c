/*
 * Runs the judgements of a horary question and moves the user between its three windows. Each run
 * gets a JudgementContext whose panes are this object, so what the run writes comes back through
 * startRun, addToPane and finishRun and is sent on to the right window. Output meant for a
 * document goes to documentTarget_ and is dropped while none is set. The runs started here share
 * judgement_, so state left by one is there for the next.
 */
#include "horary/ui/horaryquestionwindows.h"

#include "horary/ui/horaryanswerwindow.h"
#include "horary/interpreter.h"
#include "horary/ui/preliminarywindow.h"
#include "chart/chartaccessors.h"
#include "ui/failureguard.h"

#include <QApplication>
#include <QWidget>

namespace vm::horary {

HoraryQuestionWindows::HoraryQuestionWindows(const ChartContext& chart, HoraryQuestionShell& shell,
                                             QWidget* parent)
    : QObject(parent), chart_(chart), shell_(shell) {
  // The windows are children of parent and not of this object, yet they are given a reference to
  // it as their shell, so it must live as long as they can be used.
  preliminary_ = new PreliminaryWindow(*this, parent);
  quesited_ = new QuesitedWindow(*this, parent);
  answer_ = new HoraryAnswerWindow(*this, parent);
}

void HoraryQuestionWindows::continueToQuestion() {
  // The delay lets the calling window's handler finish before the quesited window is reset and
  // shown.
  GuardedSingleShot(10, this, [this] {
    quesited_->resetQuestion();
    showNormal(quesited_);
  });
}

void HoraryQuestionWindows::backToQuestion() {
  // There is no resetQuestion here, unlike continueToQuestion, so the user finds the question as
  // it was put.
  GuardedSingleShot(1, this, [this] { showNormal(quesited_); });
}

bool HoraryQuestionWindows::horaryMode() const { return shell_.chartKind() == ChartKind::Horary; }

double HoraryQuestionWindows::cuspLongitude(int cusp) const { return JudgedCuspLongitude(chart_.store, cusp); }

std::optional<double> HoraryQuestionWindows::polarFirstCusp() const {
  const ChartPositions& p = chart_.store.positions;
  // The position's own field serves just as the condition; the value returned is the longitude of
  // cusp 1.
  return p.polarFirstCusp ? std::optional(CuspLongitude(chart_.store, 1)) : std::nullopt;
}

int HoraryQuestionWindows::rulershipSystem() const { return chart_.store.settings.kind.rulershipSystem; }

void HoraryQuestionWindows::showNormal(QWidget* w) {
  // Also restores a window the user has minimised, which show() alone would not do.
  w->showNormal();
  w->raise();
  w->activateWindow();
}

JudgementContext HoraryQuestionWindows::context() const {
  JudgementContext c;
  c.options = shell_.options();
  c.chartKind = shell_.chartKind();
  c.recomputation = &shell_;
  // The panes pointer is not const because a run writes through it, while this method is const,
  // hence the cast.
  c.panes = const_cast<HoraryQuestionWindows*>(this);
  return c;
}

void HoraryQuestionWindows::runPreliminary() {
  const JudgementOutcome outcome = RunJudgement(chart_, JudgementKind::Preliminary, context(), judgement_);
  if (!outcome.ok) shell_.showMessage(outcome.error);
}

void HoraryQuestionWindows::showQuestion() {
  quesited_->resetQuestion();
  showNormal(quesited_);
}

void HoraryQuestionWindows::answer(const QuesitedChoice& choice) {
  // A lost-object question is not judged here: the shell gets the choice and composes the
  // document, for which lostObjectContext supplies the context.
  if (!choice.horaryMode) {
    quesited_->close();
    shell_.requestLostObjectDocument(choice);
    return;
  }
  AnswerHeader header;
  header.querentGlyph = choice.question.querentLabel;
  header.quesitedHouse = choice.question.quesitedHouse;
  header.quesitedGlyph = choice.question.quesitedLabel;
  header.thirdPerson = choice.question.ownerIsThirdPerson;
  header.thirdPersonHouse = choice.question.thirdPersonDerivedHouse;
  header.thirdPersonGlyph = choice.question.thirdPersonLabel;
  header.topicTitle = choice.topicTitle;
  // The header is filled before the run because finishRun brings the answer window up.
  answer_->setHeader(header);
  JudgementContext c = context();
  c.question = choice.question;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const JudgementOutcome outcome = RunJudgement(chart_, JudgementKind::HoraryAnswer, c, judgement_);
  QApplication::restoreOverrideCursor();
  // After a failure the quesited window stays open with its choices, so the question can be put
  // again; it closes just on success.
  if (!outcome.ok) {
    shell_.showMessage(outcome.error);
    return;
  }
  quesited_->close();
}

JudgementContext HoraryQuestionWindows::lostObjectContext(const QuesitedChoice& choice) {
  JudgementContext c = context();
  c.question = choice.question;
  // The target is copied at the time of the call, so setDocumentTarget has to come first; without
  // it the context has null panes.
  c.panes = documentTarget_;
  return c;
}

void HoraryQuestionWindows::hideAll() {
  preliminary_->hide();
  quesited_->hide();
  answer_->hide();
}

void HoraryQuestionWindows::startRun(JudgementKind kind) {
  if (kind == JudgementKind::Preliminary) preliminary_->clearPanes();
  else if (kind == JudgementKind::HoraryAnswer) answer_->clearPanes();
  else if (documentTarget_) documentTarget_->startRun(kind);
}

void HoraryQuestionWindows::addToPane(AnswerPane pane, const std::string& text) {
  // The pane decides the window here, not the kind of run.
  if (pane == AnswerPane::Radicality || pane == AnswerPane::Limitations) preliminary_->addToPane(pane, text);
  else answer_->addToPane(pane, text);
}

void HoraryQuestionWindows::addElectionBullet(const std::string& text, BulletColour colour) {
  if (documentTarget_) documentTarget_->addElectionBullet(text, colour);
}

void HoraryQuestionWindows::appendOutputLine(const std::string& text, int size) {
  if (documentTarget_) documentTarget_->appendOutputLine(text, size);
}

void HoraryQuestionWindows::appendDocumentText(const std::string& text) {
  if (documentTarget_) documentTarget_->appendDocumentText(text);
}

void HoraryQuestionWindows::finishRun(JudgementKind kind) {
  if (kind == JudgementKind::Preliminary) showNormal(preliminary_);
  else if (kind == JudgementKind::HoraryAnswer) showNormal(answer_);
  else if (documentTarget_) documentTarget_->finishRun(kind);
}

}  // namespace vm::horary
