/*
 * Runs a tick soon after a command that leaves a request: the hook checks the mode state, and a
 * zero-delay timer runs the tick once control is back in the event loop.
 */
#include "app/dispatcherkick.h"

#include "ui/failureguard.h"

#include <QTimer>

namespace vm {

bool RequestsWaiting(const DispatcherRequests& r) {
  const TableRequestFlags& t = r.tableRequests;
  const InterpretationRequests& d = r.interpretationRequests;
  return r.redrawRequest == RedrawRequest::Requested || r.redrawRequest == RedrawRequest::WithTimeStep ||
         t.asteroids || t.midpointsByLongitude || t.midpointsByDeclination || t.arabicParts || t.fixedStars ||
         d.radixDocument || d.relocationDocument || d.lostObjectDocument || r.scrollToTopRequest;
}

DispatcherKick::DispatcherKick(QObject* owner, const ModeState& state, std::function<void()> tick)
    : QObject(owner), state_(state), tick_(std::move(tick)) {
  SetAfterCommandHook([this] { afterCommand(); });
}

// The hook captures this object, so it must not stay set after it.
DispatcherKick::~DispatcherKick() { SetAfterCommandHook(nullptr); }

void DispatcherKick::tick() {
  // A modal box inside a tick lets the timer run a tick inside it, as it always did.
  ++ticking_;
  tick_();
  --ticking_;
}

void DispatcherKick::afterCommand() {
  // Several commands before the event loop turns share one kick, since scheduled_ stays set until
  // it starts.
  if (ticking_ > 0 || scheduled_ || !RequestsWaiting(state_.requests)) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    ++kicks_;
    tick();
  });
}

}  // namespace vm
