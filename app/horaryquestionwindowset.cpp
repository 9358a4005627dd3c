#include "app/horaryquestionwindowset.h"

#include "app/appservices.h"
#include "app/documentwindowset.h"
#include "app/helpcommands.h"
#include "app/mainshell.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/chartcontext.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/programfolder.h"
#include "horary/documentjudgementpanes.h"
#include "horary/horarysettingsfiles.h"
#include "horary/interpreter.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/documents.h"

namespace vm {

// The question of the last "Интерпретация" of a lost object, read by the document.
struct HoraryQuestionWindowSet::LostObjectRequest {
  horary::QuesitedChoice choice;
  bool pending = false;
};

HoraryQuestionWindowSet::HoraryQuestionWindowSet(MainShell& main)
    : main_(main), lostObject_(std::make_unique<LostObjectRequest>()) {
  windows_ = new horary::HoraryQuestionWindows(ProgramChartContext(), *this, &main.topWindow());
}

void HoraryQuestionWindowSet::writeLostObjectJudgement(InterpretationDocument& doc) {
  if (!lostObject_->pending) return;
  lostObject_->pending = false;  // the owner's house serves one document only
  horary::DocumentJudgementPanes panes(doc);
  windows_->setDocumentTarget(&panes);
  const horary::JudgementOutcome outcome =
      horary::RunJudgement(windows_->chart(), horary::JudgementKind::LostObject,
                           windows_->lostObjectContext(lostObject_->choice), windows_->judgement());
  windows_->setDocumentTarget(nullptr);
  if (!outcome.ok) doc.appendLine(outcome.error);
  SharedModeState().chart.lostObjectOwnerHouse = 1;
  SharedModeState().chart.lostObjectSignificator = 0;
}

HoraryQuestionWindowSet::~HoraryQuestionWindowSet() = default;

// HORSET: a damaged line is named once and its box keeps the last good value.
horary::HoraryOptions HoraryQuestionWindowSet::options() {
  const horary::HorarySettingsReading r = SharedAppServices().horarySettings.current();
  if (!r.problem.empty()) Messages().inform(&main_.topWindow(), r.problem.toQString());
  return r.options;
}

ChartKind HoraryQuestionWindowSet::chartKind() const { return SharedModeState().chart.kind; }

void HoraryQuestionWindowSet::recomputeChart(bool swapAtMutualReception) {
  SharedAppServices().chart->computeChartExchangingReceptions(swapAtMutualReception);
}

void HoraryQuestionWindowSet::openText(const std::string& relativePath) {
  OpenSourceText(main_.documentWindowSet().output(), relativePath);
}

void HoraryQuestionWindowSet::openHelp(const Utf8Text& topic) { OpenHelpTopic(topic); }

void HoraryQuestionWindowSet::showMessage(const std::string& text) { Messages().inform(&main_.topWindow(), ToQString(text)); }

void HoraryQuestionWindowSet::requestLostObjectDocument(const horary::QuesitedChoice& choice) {
  lostObject_->choice = choice;
  lostObject_->pending = true;
  // The search chart's scores count the houses from the owner's house and place the object
  // by the significator the question judges it by.
  SharedModeState().chart.lostObjectOwnerHouse =
      choice.question.ownerIsThirdPerson ? choice.question.thirdPersonDerivedHouse : 1;
  SharedModeState().chart.lostObjectSignificator = ObjectCodeOfText(choice.question.quesitedLabel, 'N').value;
  SharedAppServices().chart->computeChart();
  main_.documentWindowSet().requestLostObjectDocument(choice.readAloud);
}

void HoraryQuestionWindowSet::runPreliminary() { windows_->runPreliminary(); }
void HoraryQuestionWindowSet::showQuestion() { windows_->showQuestion(); }
void HoraryQuestionWindowSet::hideAll() { windows_->hideAll(); }

}  // namespace vm
