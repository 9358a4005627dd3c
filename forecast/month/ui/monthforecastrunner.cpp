/*
 * Carries a month calculation through its stages, one stage or one day per step(), while
 * PacedSteps decides when the next step comes. An existing engine_ means that a run is on. A place
 * question suspends the run with StepOutcome::Waiting until placeGiven() resumes it or
 * placeRefused() ends it. Completion, failure, refusal and cancelling all go through end(), which
 * gives back the work folder and the start commands.
 */
#include "forecast/month/ui/monthforecastrunner.h"

#include "ui/failureguard.h"
#include "ui/messages.h"
#include "ui/pacedsteps.h"
#include "ui/runprogresswindow.h"
#include "core/cp1251.h"
#include "forecast/month/monthchart.h"
#include "forecast/month/ui/monthforecastwindow.h"

namespace vm {

MonthForecastRunner::MonthForecastRunner(MonthForecastWindow& window, MonthForecastState& state, MonthRunShell& shell,
                                         OptionFiles& options, QWidget* messageParent)
    : window_(window), state_(state), shell_(shell), options_(options), messageParent_(messageParent), progress_(std::make_unique<RunProgressWindow>(QStringLiteral("Создание таблицы\nежедневных астрологических влияний"), messageParent)) {
  progress_->setWindowFlag(Qt::Tool);
  progress_->onCancel = [this] { cancel(); };
  steps_ = new PacedSteps(messageParent, this);
  progressShown_ = std::make_unique<PacedProgress>([this](int percent) { progress_->setProgress(percent); });
}

MonthForecastRunner::~MonthForecastRunner() = default;

bool MonthForecastRunner::start() {
  if (engine_) {
    Messages().inform(messageParent_, QStringLiteral("Прогноз на месяц уже рассчитывается."));
    return false;
  }
  // The work folder is taken before the state is touched, so a refused start leaves the month
  // state as the caller filled it.
  if (!lease_.take("прогноз на месяц")) {
    Messages().inform(messageParent_, WorkFolderLease::busyMessage().toQString());
    return false;
  }
  MonthForecastState& s = state_;
  s.runEnabled = true;
  s.secondReturnPending = false;
  engine_ = std::make_unique<MonthRunEngine>(
      s, shell_.ruleSources(), shell_.polarHouseSystem(),
      [&shell = shell_](const std::string& name) -> const Lines& { return shell.settingsLines(name); }, options_);
  stage_ = 0;
  day_ = 0;
  waitingForPlace_ = false;
  progress_->setWindowTitle(ToQString(s.chartName));
  progressShown_->reset(0);
  progress_->show();
  shell_.setRunCommandsEnabled(false);
  steps_->start([this] { return step(); });
  return true;
}

void MonthForecastRunner::runToEnd() {
  while (engine_ && !waitingForPlace_) steps_->runToEnd();
}

void MonthForecastRunner::runSteps(int count) {
  for (int i = 0; i < count && engine_ && !waitingForPlace_; ++i)
    if (step() != StepOutcome::More) return;
}

// The stages run 0, 1, 2, 3, 4, with 5 put between 1 and 2 when the arcs report a second return.
// Exceptions derived from std::exception are caught here and become a message.
StepOutcome MonthForecastRunner::step() {
  if (!engine_) return StepOutcome::Done;
  MonthForecastState& s = state_;
  if (!s.runEnabled) return StepOutcome::Done;
  try {
    switch (stage_) {
      case 0:
        engine_->chartStage();
        progress_->setWindowTitle(ToQString(s.chartName));
        SolarReturnMoment(s, s.month, s.year);
        // The next stage is set before the question, so a resumed run goes on with the arcs and
        // does not repeat the chart stage.
        stage_ = 1;
        if (askPlace()) return StepOutcome::Waiting;
        // Handed-over places serve the first return only: a second one is asked.
        s.placeQueryWanted = true;
        break;
      case 1:
        if (engine_->arcStage()) {
          stage_ = 5;
          if (askPlace()) return StepOutcome::Waiting;
          break;
        }
        progressShown_->set(5);
        stage_ = 2;
        break;
      case 5:
        // The second return at the place just given (or the place of the month).
        engine_->secondReturn();
        progressShown_->set(5);
        stage_ = 2;
        break;
      case 2:
        engine_->longRangeStage([this](int percent) { progressShown_->set(percent); });
        progressShown_->set(25);
        stage_ = 3;
        break;
      case 3:
        if (day_ < s.dayCount) {
          engine_->dayStage(++day_);
          // The days share the last 75 percent: day 10 of 30 gives 25 + 750 / 30 = 50. The test
          // above also keeps a zero dayCount out of the division.
          progressShown_->set(25 + day_ * 75 / s.dayCount);
        }
        if (day_ >= s.dayCount) stage_ = 4;
        break;
      default: {
        // The result is kept in a local because end() destroys the engine.
        const SavedMonth saved = engine_->finish();
        end();
        window_.showMonth(saved, s.chartName);
        return StepOutcome::Done;
      }
    }
  } catch (const MonthRunError& e) {
    fail(e.what());
    return StepOutcome::Done;
  } catch (const std::exception&) {
    fail(Ru("Не удалось рассчитать прогноз на месяц: произошел сбой при расчете."));
    return StepOutcome::Done;
  }
  return StepOutcome::More;
}

bool MonthForecastRunner::askPlace() {
  const MonthPlaceQuestion q = PlanMonthPlaceQuestion(state_, shell_.placeChosenFor(state_.chartId));
  if (!q.ask) return false;
  // Set before the shell is called: a chooser that answers from inside askPlace() would otherwise
  // be ignored by placeGiven().
  waitingForPlace_ = true;
  progress_->hide();
  shell_.askPlace(q);
  return true;
}

void MonthForecastRunner::placeGiven() {
  if (!engine_ || !waitingForPlace_) return;
  waitingForPlace_ = false;
  progress_->show();
  // The chooser may still be in its modal loop: the run goes on from the event loop.
  steps_->resume();
}

void MonthForecastRunner::placeRefused() {
  if (!engine_ || !waitingForPlace_) return;
  waitingForPlace_ = false;
  end();
}

void MonthForecastRunner::fail(const std::string& cp1251Message) {
  // The run is closed first, so the folder and the commands are already free while the message is
  // shown.
  end();
  Messages().inform(messageParent_, ToQString(cp1251Message));
}

void MonthForecastRunner::cancel() {
  MonthForecastState& s = state_;
  s.runEnabled = false;
  s.dayCount = 0;
  end();
}

// Resetting engine_ is what makes running() false, and late answers from the chooser are then
// ignored.
void MonthForecastRunner::end() {
  steps_->stop();
  engine_.reset();
  waitingForPlace_ = false;
  lease_.release();
  progress_->setProgress(0);
  progress_->hide();
  shell_.setRunCommandsEnabled(true);
}

}  // namespace vm
