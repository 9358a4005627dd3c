#pragma once
// The windows the shell makes, reached as a user reaches them: every command of the main
// window's menus once, each modal window that comes up closed again (and looked at first,
// when the test asks), the other windows hidden again after being looked at.
#include "app/mainwindow.h"
#include "app/menuitems.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

namespace vm::testsupport {

inline QString DescribeWindow(const QWidget* w) {
  return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" «") + w->windowTitle().trimmed() +
         QStringLiteral("»");
}

// A message box answers; it is no other window of the program.
inline bool IsAnswerBox(const QWidget* w) { return qobject_cast<const QMessageBox*>(w) != nullptr; }

// The program's windows: dialogs, tool windows and main windows, not menus or tips.
inline bool IsProgramWindow(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// Closes every modal window that comes up while it lives, after handing it to `look`, and
// writes down which (message boxes left out).
class ModalCloser {
 public:
  explicit ModalCloser(std::function<void(QWidget&)> look = {}) : look_(std::move(look)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (look_) look_(*modal);
      if (!IsAnswerBox(modal)) shown << DescribeWindow(modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
    });
    timer_.start();
  }
  QStringList shown;

 private:
  std::function<void(QWidget&)> look_;
  QTimer timer_;
};

inline std::set<QWidget*> VisibleProgramWindows() {
  std::set<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && IsProgramWindow(w)) out.insert(w);
  return out;
}

inline void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(5);
  }
}

// Every command of the menus once (modal windows closed, the others hidden again), so that
// the windows the shell makes on first use are there too. Each window that shows, modal or
// not, is handed to `look` first.
inline void MakeEveryWindow(MainWindow& window, const std::function<void(QWidget&)>& look = {}) {
  ModalCloser closer(look);
  for (const MenuEntry& e : MenuLayout()) {
    if (e.kind != MenuEntryKind::Command || e.id == MenuItemId::Exit || e.id == MenuItemId::NewWindow) continue;
    QAction* a = window.action(e.id);
    a->setEnabled(true);
    a->trigger();
    Settle();
    for (QWidget* w : VisibleProgramWindows())
      if (w != &window) {
        if (look) look(*w);
        w->hide();
      }
  }
}

}  // namespace vm::testsupport
