#pragma once
// Modal windows answered in the order they come up, for the tests that drive the main window
// through its menus: each step waits until a modal window of its kind is the active one and
// then acts on it, after the poll has returned, so that a window the step opens runs its own
// event loop while the poll goes on. Menu actions found by their Russian captions.
#include "ui/menukeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace vm::testsupport {

class ModalSteps {
 public:
  ModalSteps() {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
    poll_.start();
    clock_.start();
  }

  // The next modal window of type T gets `act`.
  template <class T>
  ModalSteps& then(std::function<void(T&)> act) {
    steps_.push_back({[](QWidget* w) { return dynamic_cast<T*>(w) != nullptr; },
                      [act = std::move(act)](QWidget* w) { act(dynamic_cast<T&>(*w)); }});
    return *this;
  }
  // Steps taken so far; all of them when the test's command has returned.
  size_t taken() const { return next_; }
  size_t count() const { return steps_.size(); }

 private:
  struct Step {
    std::function<bool(QWidget*)> is;
    std::function<void(QWidget*)> act;
  };
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A window no step answers is closed after a while, so that the test ends and says so.
    if (modal && !busy_ && clock_.elapsed() > kPatienceMs) {
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        ADD_FAILURE() << "a modal window no step answers: " << modal->metaObject()->className() << " \""
                      << modal->windowTitle().toStdString() << "\"";
        dialog->reject();
        return;
      }
    }
    if (!modal || busy_ || next_ >= steps_.size() || !steps_[next_].is(modal)) return;
    busy_ = true;
    clock_.restart();
    QTimer::singleShot(0, [this, modal, i = next_++] {
      busy_ = false;
      steps_[i].act(modal);
    });
  }
  static constexpr qint64 kPatienceMs = 10000;
  QTimer poll_;
  QElapsedTimer clock_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  bool busy_ = false;
};

// The action of a window's menu bar under these captions (menu, submenu ..., item).
inline QAction* MenuAction(const QMenuBar* bar, std::initializer_list<QString> path) {
  QList<QAction*> actions = bar->actions();
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* a : actions)
      if (WithoutMenuKey(a->text()) == caption) found = a;
    if (!found) return nullptr;
    if (found->menu()) actions = found->menu()->actions();
  }
  return found;
}
inline QAction* MenuAction(const QMainWindow& window, std::initializer_list<QString> path) {
  return MenuAction(window.menuBar(), path);
}

}  // namespace vm::testsupport
