#include "forecast/month/ui/calendarpump.h"

#include <QTimer>

#include "chartdata/ui/failureguard.h"
#include "chartdata/ui/runprogresswindow.h"

namespace vm {

CalendarPump::CalendarPump(QWidget* window, QObject* parent)
    : QObject(parent), window_(window), timer_(new QTimer(this)),
      progress_(std::make_unique<RunProgressWindow>(
          QStringLiteral("Создание таблицы\nежедневных астрологических влияний"), window)) {
  progress_->setWindowFlag(Qt::Tool);
  progress_->onCancel = [this] { cancel(); };
  timer_->setInterval(50);
  QObject::connect(timer_, &QTimer::timeout, this, [this] {
    runGuardedTimer(timer_, window_, [this] { tick(); });
  });
}

CalendarPump::~CalendarPump() = default;

bool CalendarPump::start(CalendarJob job, const QString& title) {
  if (running() || !job.step) return false;
  job_ = std::move(job);
  progress_->setWindowTitle(title);
  progress_->setTitleText(title);
  progress_->setProgress(0);
  progress_->show();
  timer_->start();
  return true;
}

void CalendarPump::tick() {
  if (!running()) return;
  // The job is held by value here: a finishing step may start the next run.
  if (job_.step()) {
    if (job_.percent) progress_->setProgress(job_.percent());
    return;
  }
  CalendarJob done = std::move(job_);
  job_ = {};
  timer_->stop();
  progress_->hide();
  if (done.finish) done.finish();
  emit finished(true);
}

void CalendarPump::cancel() {
  if (!running()) return;
  end(false);
}

void CalendarPump::end(bool completed) {
  job_ = {};
  timer_->stop();
  progress_->hide();
  emit finished(completed);
}

void CalendarPump::setInterval(int milliseconds) { timer_->setInterval(milliseconds); }

}  // namespace vm
