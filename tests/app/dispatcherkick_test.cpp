// A request that a command leaves for the dispatcher is served on the next turn of the
// event loop, not at the next tick of the 100 ms timer; a command that asks nothing, and a
// tick that posts a request itself, bring no extra tick.
#include "app/dispatcherkick.h"
#include "app/modestate.h"
#include "ui/failureguard.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include "tests/app/testapplication.h"

namespace vm {
namespace {

TEST(DispatcherKick, ARequestOfACommandIsServedOnTheNextTurn) {
  testsupport::SharedTestApplication();
  ModeState state;
  QObject owner;
  int ticks = 0;
  DispatcherKick kick(&owner, state, [&] {
    ++ticks;
    if (state.requests.redrawRequest == RedrawRequest::Requested) state.requests.redrawRequest = RedrawRequest::Served;
    state.requests.tableRequests.fixedStars = false;
  });
  auto turn = [] {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  };

  RunGuardedCommand(nullptr, [] {});
  turn();
  EXPECT_EQ(ticks, 0);

  struct Case {
    const char* what;
    void (*post)(ModeState&);
  } const cases[] = {
      {"redraw", [](ModeState& s) { s.requests.redrawRequest = RedrawRequest::Requested; }},
      {"point table", [](ModeState& s) { s.requests.tableRequests.fixedStars = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ticks = 0;
    RunGuardedCommand(nullptr, [&] { c.post(state); });
    EXPECT_EQ(ticks, 0);  // not inside the command
    turn();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(RequestsWaiting(state.requests));
  }

  // A guarded timer's hand-off counts as a command.
  ticks = 0;
  RunGuardedTimer(nullptr, nullptr, [&] { state.requests.redrawRequest = RedrawRequest::Requested; });
  turn();
  EXPECT_EQ(ticks, 1);

  // What a tick leaves waits for the next tick of the timer.
  ticks = 0;
  DispatcherKick posting(&owner, state, [&] {
    ++ticks;
    RunGuardedCommand(nullptr, [&] { state.requests.redrawRequest = RedrawRequest::Requested; });
  });
  posting.tick();
  turn();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace vm
