#pragma once
// How failures inside timers and commands reach the user. A guarded timer stops, shows the
// system's failure box and ends the program when the box is closed. A guarded command (a
// menu command, a tick of the main window's dispatcher) shows in Russian that it failed
// and the program runs on. After either, the settings and work files found unreadable
// while it ran are named in a message. No text of a caught exception is shown: such texts are the
// program's own and not written for the user.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>  // std::function; std::bind_front, for slots that are member functions
#include <type_traits>

namespace vm {

// The three-line text of the failure box, an empty line after the first.
QString FailureBoxText();
// What a failed command shows before the program goes on.
QString CommandFailureText();

// What runs after every guarded command and guarded timer body: the shell serves there at
// once what the command asked of its dispatcher. Nothing runs until a hook is set.
void SetAfterCommandHook(std::function<void()> hook);
void RunAfterCommandHook();

// Shows, in one box over `parent`, the files found unreadable since the last call (each
// read as if it were missing); nothing when there are none.
void ShowUnreadableFileNotices(QWidget* parent);

// Shows the failure box and ends the program at once when it is closed.
[[noreturn]] void ShowFailureAndExit(QWidget* parent);
// Shows that a command failed; the program runs on.
void ReportCommandFailure(QWidget* parent);

// Runs the body of a guarded timer; any failure stops the timer and ends the program.
template <typename Body>
void RunGuardedTimer(QTimer* timer, QWidget* parent, Body&& body) {
  try {
    body();
  } catch (...) {
    if (timer) timer->stop();
    ShowFailureAndExit(parent);
  }
  RunAfterCommandHook();
  ShowUnreadableFileNotices(parent);
}

// The window of an owner of timers, over which the failure box shows (none for an owner
// that is not a window).
inline QWidget* FailureBoxParent(QObject* owner) {
  return owner && owner->isWidgetType() ? static_cast<QWidget*>(owner) : nullptr;
}

// The timer's ticks run the body guarded, as long as `owner` lives.
template <typename Body>
void ConnectGuardedTimer(QTimer* timer, QObject* owner, Body body) {
  QObject::connect(timer, &QTimer::timeout, owner, [timer, owner, body]() mutable {
    RunGuardedTimer(timer, FailureBoxParent(owner), body);
  });
}

// A one-shot timer of `owner`: the body runs guarded after `ms` milliseconds unless the
// owner is gone by then.
template <typename Body>
void GuardedSingleShot(int ms, QObject* owner, Body body) {
  QTimer::singleShot(ms, owner, [owner, body]() mutable {
    RunGuardedTimer(nullptr, FailureBoxParent(owner), body);
  });
}

// Runs a command; a failure is reported and the program runs on. True when it completed.
template <typename Body>
bool RunGuardedCommand(QWidget* parent, Body&& body) {
  bool completed = true;
  try {
    body();
  } catch (...) {
    ReportCommandFailure(parent);
    completed = false;
  }
  RunAfterCommandHook();
  ShowUnreadableFileNotices(parent);
  return completed;
}

// The slot of a menu command or a key: the body runs guarded as a command, over the window
// of `owner`. Takes the signal's arguments (the checked state of a checkable action) when
// the body wants them.
template <typename Body>
auto GuardedCommand(QObject* owner, Body body) {
  return [owner, body](auto... args) mutable {
    RunGuardedCommand(FailureBoxParent(owner), [&] {
      if constexpr (std::is_invocable_v<Body&, decltype(args)...>)
        body(args...);
      else
        body();
    });
  };
}

}  // namespace vm
