/*
 * Steps through a CalendarJob by way of PacedSteps, showing its progress, until the step callback
 * returns false or the user cancels. A non-empty job_.step is the running state, so both endings
 * clear job_ before they emit finished().
 */
#include "forecast/month/ui/calendarpump.h"

#include "ui/pacedsteps.h"
#include "ui/runprogresswindow.h"

namespace vm {

CalendarPump::CalendarPump(QWidget* window, QObject* parent)
    : QObject(parent), window_(window), steps_(new PacedSteps(window, this)), progress_(std::make_unique<RunProgressWindow>(QStringLiteral("Создание таблицы\nежедневных астрологических влияний"), window)), progressShown_(std::make_unique<PacedProgress>([this](int percent) { progress_->setProgress(percent); })) {
  progress_->setWindowFlag(Qt::Tool);
  progress_->onCancel = [this] { cancel(); };
}

// Defined here, where the types behind the unique_ptr members are complete.
CalendarPump::~CalendarPump() = default;

bool CalendarPump::start(CalendarJob job, const QString& title) {
  if (running() || !job.step) return false;
  job_ = std::move(job);
  progress_->setWindowTitle(title);
  progress_->setTitleText(title);
  progressShown_->reset(0);
  progress_->show();
  steps_->start([this] {
    tick();
    return running() ? StepOutcome::More : StepOutcome::Done;
  });
  return true;
}

void CalendarPump::tick() {
  if (!running()) return;
  // The job is held by value here: a finishing step may start the next run.
  if (job_.step()) {
    progressShown_->set(percentDone());
    return;
  }
  CalendarJob done = std::move(job_);
  // A moved-from std::function has an unspecified value, so job_ is emptied explicitly; running()
  // is then false and finish may call start() again.
  job_ = {};
  steps_->stop();
  progress_->hide();
  if (done.finish) done.finish();
  emit finished(true);
}

// The percent callback is optional; without it the bar stays at 0.
int CalendarPump::percentDone() const { return job_.percent ? job_.percent() : 0; }

void CalendarPump::cancel() {
  if (!running()) return;
  end(false);
}

void CalendarPump::end(bool completed) {
  job_ = {};
  steps_->stop();
  progress_->hide();
  emit finished(completed);
}

}  // namespace vm
