/*
 * Runs a computation as repeated calls of one step function: start() stores the step, schedule()
 * queues a zero timer, and slice() repeats the step until its time is spent and then queues the
 * next slice. Each start() or stop() raises a generation number, by which a running loop notices
 * that its own step has ended or replaced the run.
 */
#include "ui/pacedsteps.h"

#include "ui/failureguard.h"

#include <QTimer>

namespace vm {
namespace {

constexpr std::int64_t kProgressIntervalMs = 250;

}  // namespace

MillisecondClock SteadyMilliseconds() {
  return [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
}

PacedSteps::PacedSteps(QWidget* window, QObject* parent, MillisecondClock clock, int sliceMilliseconds)
    : QObject(parent), window_(window), clock_(std::move(clock)), sliceMs_(sliceMilliseconds) {}

void PacedSteps::start(std::function<StepOutcome()> step) {
  ++generation_;
  step_ = std::move(step);
  schedule();
}

void PacedSteps::stop() {
  ++generation_;
  step_ = nullptr;
}

void PacedSteps::resume() {
  if (step_) schedule();
}

void PacedSteps::schedule() {
  // One timer at most is pending, so start() and resume() before it fires still give a single
  // slice.
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    RunGuardedTimer(nullptr, window_, [this] { slice(); });
  });
}

void PacedSteps::slice() {
  if (!step_) return;
  ++slices_;
  const std::int64_t begun = clock_();
  const std::uint64_t run = generation_;
  while (step_ && generation_ == run) {
    // The step is held by value: it may stop the run or start another one.
    std::function<StepOutcome()> step = step_;
    const StepOutcome outcome = step();
    if (generation_ != run) return;  // stopped, or a new run scheduled its own slice
    if (outcome == StepOutcome::Done) {
      step_ = nullptr;
      return;
    }
    if (outcome == StepOutcome::Waiting) return;
    // The clock is read after a step, so a slice does at least one: with steps of 20 ms and a
    // slice of 50, the third ends it at 60.
    if (clock_() - begun >= sliceMs_) {
      schedule();
      return;
    }
  }
}

void PacedSteps::runToEnd() {
  const std::uint64_t run = generation_;
  while (step_ && generation_ == run) {
    std::function<StepOutcome()> step = step_;
    const StepOutcome outcome = step();
    if (generation_ != run) return;
    if (outcome == StepOutcome::Done) step_ = nullptr;
    if (outcome != StepOutcome::More) return;
  }
}

PacedProgress::PacedProgress(std::function<void(int)> show, MillisecondClock clock)
    : show_(std::move(show)), clock_(std::move(clock)) {}

void PacedProgress::set(int percent) {
  if (percent == last_) return;
  last_ = percent;
  const std::int64_t now = clock_();
  // A value that comes too early is dropped, not kept for later. The starting lastShown_ of
  // INT64_MIN / 2 lets the first value through without overflowing the difference.
  if (now - lastShown_ < kProgressIntervalMs) return;
  lastShown_ = now;
  ++shown_;
  show_(percent);
}

void PacedProgress::reset(int percent) {
  last_ = percent;
  lastShown_ = clock_();
  ++shown_;
  show_(percent);
}

}  // namespace vm
