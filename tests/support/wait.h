#pragma once
// Waiting in the widget tests for what the program does on its timers: the event loop turns
// until a condition holds or the time runs out, and the test asserts the answer
// (ASSERT_TRUE(WaitUntil(...))), so a wait that runs out fails the test.
#include <QTest>

#include <functional>

namespace vm::testsupport {

// Turns the event loop (timers, posted events, deferred deletions) until `condition` holds or
// `timeoutMs` milliseconds have passed; whether it held.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
  return QTest::qWaitFor(condition, timeoutMs);
}

}  // namespace vm::testsupport
