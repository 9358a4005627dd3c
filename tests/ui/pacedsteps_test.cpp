// The pace of the long runs: steps follow one another without waiting until a slice of
// work is used up, then the event loop has its turn; a run waiting for an answer goes on
// when it is resumed; the progress is passed on at most four times a second.
#include "ui/pacedsteps.h"
#include "tests/support/widgettest.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace vm {
namespace {

// A clock the steps move: every step takes `stepMs` of work.
struct FakeWork {
  std::int64_t now = 0;
  MillisecondClock clock() {
    return [this] { return now; };
  }
};

TEST(PacedSteps, StepsRunBackToBackAndYieldOnlyWhenASliceIsUsedUp) {
  testsupport::WidgetApplication();
  FakeWork work;
  PacedSteps steps(nullptr, nullptr, work.clock(), 50);
  int done = 0, turns = 0;
  steps.start([&] {
    work.now += 10;  // ten milliseconds of work a step
    return ++done == 100 ? StepOutcome::Done : StepOutcome::More;
  });
  EXPECT_EQ(done, 0);  // the first slice comes with the event loop
  // Another event in the loop counts its turns.
  QTimer counter;
  QObject::connect(&counter, &QTimer::timeout, [&] { ++turns; });
  counter.start(0);
  while (steps.active()) QCoreApplication::processEvents();
  counter.stop();
  EXPECT_EQ(done, 100);
  // 1000 ms of work in slices of 50 ms: 20 slices, each 5 steps, none waiting on a timer.
  EXPECT_EQ(steps.slicesRun(), 20);
  EXPECT_GE(turns, 19);
}

TEST(PacedSteps, AWaitingRunGoesOnWhenResumedAndAStoppedOneNever) {
  testsupport::WidgetApplication();
  FakeWork work;
  PacedSteps steps(nullptr, nullptr, work.clock(), 50);
  std::vector<int> seen;
  int n = 0;
  steps.start([&] {
    seen.push_back(++n);
    if (n == 3) return StepOutcome::Waiting;
    return n == 5 ? StepOutcome::Done : StepOutcome::More;
  });
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(steps.active());
  steps.resume();
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(steps.active());

  // A step that stops its run ("Отмена" between two steps) is the last one.
  n = 0;
  seen.clear();
  steps.start([&] {
    seen.push_back(++n);
    if (n == 2) steps.stop();
    return StepOutcome::More;
  });
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_FALSE(steps.active());
}

TEST(PacedProgress, ShowsAtMostFourTimesASecond) {
  FakeWork work;
  std::vector<int> shown;
  PacedProgress progress([&](int p) { shown.push_back(p); }, work.clock());
  progress.reset(0);
  for (int p = 1; p <= 100; ++p) {
    work.now += 10;  // a value every 10 ms: one second in all
    progress.set(p);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 25, 50, 75, 100}));
  progress.set(100);  // the same value again is not painted again
  EXPECT_EQ(shown.size(), 5u);
}

}  // namespace
}  // namespace vm
