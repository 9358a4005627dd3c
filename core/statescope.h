#pragma once
// A subsystem's shared state, owned for a while by whoever opens a scope. Each owner of
// shared state (the current chart, the mode state, a forecast's state ...) keeps one
// instance for the running program and answers it through one accessor; the accessor asks
// StateScope<T>::active first. While a StateScope<T> lives, the accessor answers the scope's
// own instance; when the scope ends, the instance that was answered before comes back.
// Scopes nest (last opened, first closed). A test builds the state it needs in a scope and
// leaves the program's instance as it found it.
#include <utility>

namespace vm {

template <class T>
class StateScope {
 public:
  // Opens a scope whose instance starts as `initial` (a fresh T when left out).
  explicit StateScope(T initial = T{}) : value_(std::move(initial)), outer_(innermost_) {
    innermost_ = this;
  }
  ~StateScope() { innermost_ = outer_; }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;

  // The instance of the innermost open scope, or `program` when no scope is open.
  static T& active(T& program) { return innermost_ != nullptr ? innermost_->value_ : program; }

  T& operator*() { return value_; }
  T* operator->() { return &value_; }

 private:
  static inline StateScope* innermost_ = nullptr;  // the scope the accessor answers now
  T value_;                                        // the state this scope owns
  StateScope* outer_;                              // the scope answered before this one
};

}  // namespace vm
