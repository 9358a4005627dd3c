#pragma once
// A request that a command leaves for the dispatcher (a redraw, a point table, a document)
// is served at once: after every guarded command or timer that left one waiting, a tick of
// the dispatcher follows on the next turn of the event loop, beside the ticks of its 100 ms
// timer, which stays for what the dispatcher polls. What a tick itself leaves waits for the
// next tick, as before.
#include "app/modestate.h"

#include <QObject>
#include <functional>

namespace vm {

// Whether a request waits for the dispatcher.
bool RequestsWaiting(const DispatcherRequests& requests);

class DispatcherKick : public QObject {
  Q_OBJECT

 public:
  // `tick` runs one dispatcher tick (guarded by the caller). Sets the after-command hook
  // for as long as the object lives.
  DispatcherKick(QObject* owner, const ModeState& state, std::function<void()> tick);
  ~DispatcherKick() override;

  // One tick, now (the 100 ms timer and the kicks run it).
  void tick();
  // Ticks run on a request, not on the timer (the benchmarks report it).
  int kicks() const { return kicks_; }

 private:
  void afterCommand();

  const ModeState& state_;
  std::function<void()> tick_;
  int ticking_ = 0;  // ticks under way (a modal box may nest one)
  bool scheduled_ = false;
  int kicks_ = 0;
};

}  // namespace vm
