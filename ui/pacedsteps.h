#pragma once
// The pace of the long computations on the window's thread (forecast runs, calendars, day
// scoring, the rectification search): their steps follow one another at once for a slice
// of about 50 ms of work, then the event loop has its turn, so that "Отмена", the keys and
// the painting are served, and the next slice follows without a wait. The progress such a
// run shows is passed on at most four times a second.
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>

namespace vm {

// Milliseconds on a steady clock; tests give their own.
using MillisecondClock = std::function<std::int64_t()>;
MillisecondClock SteadyMilliseconds();

// What a step says about the run.
enum class StepOutcome {
  More,     // the next step may follow
  Waiting,  // the run waits for an answer from outside; resume() goes on
  Done,     // nothing is left
};

class PacedSteps : public QObject {
  Q_OBJECT

 public:
  // A failure that escapes a step ends the program through the failure box over `window`,
  // as a failing timer does.
  explicit PacedSteps(QWidget* window, QObject* parent = nullptr, MillisecondClock clock = SteadyMilliseconds(),
                      int sliceMilliseconds = 50);

  // Starts a run with its step; the first slice follows on the next turn of the event loop.
  // A run still going is dropped.
  void start(std::function<StepOutcome()> step);
  // No further step of the current run (a step may call it, or start a new run).
  void stop();
  // The run goes on after Waiting.
  void resume();
  bool active() const { return static_cast<bool>(step_); }
  // Runs the steps of the current run one after another until it is done or waits.
  void runToEnd();
  // Turns of the event loop the runs have given so far (the benchmarks report it).
  int slicesRun() const { return slices_; }

 private:
  void schedule();
  void slice();

  QWidget* window_;
  MillisecondClock clock_;
  int sliceMs_;
  std::function<StepOutcome()> step_;
  std::uint64_t generation_ = 0;
  bool scheduled_ = false;
  int slices_ = 0;
};

// A progress bar's value passed on at most every 250 ms, so that a fast run does not spend
// its time painting.
class PacedProgress {
 public:
  explicit PacedProgress(std::function<void(int percent)> show, MillisecondClock clock = SteadyMilliseconds());

  // A new value: shown when the last showing is long enough ago.
  void set(int percent);
  // Shows this value at once, and the next one only after the interval.
  void reset(int percent);
  int shownCount() const { return shown_; }

 private:
  std::function<void(int)> show_;
  MillisecondClock clock_;
  std::int64_t lastShown_ = INT64_MIN / 2;
  int last_ = -1;
  int shown_ = 0;
};

}  // namespace vm
