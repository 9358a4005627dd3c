// The tests' own wait: the event loop turns while it waits, so the program's timers run, and
// a condition that never holds gives false once the time has run out, which the test asserts.
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(WaitUntil, TurnsTheEventLoopUntilTheConditionHolds) {
  testsupport::WidgetApplication();
  bool done = false;
  QObject owner;
  QTimer::singleShot(20, &owner, [&] { done = true; });
  EXPECT_TRUE(testsupport::WaitUntil([&] { return done; }, 5000));
  // Deleted later on the loop's turn, as a closed window is.
  QPointer<QObject> later = new QObject;
  later->deleteLater();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return later.isNull(); }, 5000));
}

TEST(WaitUntil, AConditionThatNeverHoldsGivesFalseAfterTheTimeout) {
  testsupport::WidgetApplication();
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(testsupport::WaitUntil([] { return false; }, 100));
  EXPECT_GE(clock.elapsed(), 100);
  EXPECT_LT(clock.elapsed(), 5000);
}

}  // namespace
}  // namespace vm
