// Enter in the program's windows, as a keyboard user meets them: in every window the shell
// makes, a button that Enter can press (the default button, and one that takes the default
// while it has the focus) does what the window is for; none opens another window over it.
#include "app/chartdatawindowset.h"
#include "app/documentwindowset.h"
#include "app/mainwindow.h"
#include "app/menuitems.h"
#include "chartdata/ui/birthdatawindow.h"
#include "interp/ui/interpretationoptionwindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <set>

#include "tests/app/desktopopenerfake.h"
#include "tests/app/novosibirskchart.h"
#include "tests/support/wait.h"
#include "tests/support/widgettest.h"

namespace vm {
namespace {

QString describe(const QWidget* w) {
  return QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" «") + w->windowTitle().trimmed() +
         QStringLiteral("»");
}

// A message box answers; it is no other window of the program.
bool isAnswer(const QWidget* w) { return qobject_cast<const QMessageBox*>(w) != nullptr; }

// The program's windows: dialogs, tool windows and main windows, not menus or tips.
bool isProgramWindow(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// Closes every modal window that comes up while it lives, and writes down which.
class ModalCloser {
 public:
  ModalCloser() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (!isAnswer(modal)) shown << describe(modal);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
    });
    timer_.start();
  }
  QStringList shown;

 private:
  QTimer timer_;
};

std::set<QWidget*> visibleWindows() {
  std::set<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && isProgramWindow(w)) out.insert(w);
  return out;
}

void settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(5);
  }
}

class EnterKeyTest : public testsupport::NovosibirskChartTest {
 protected:
  // Every command of the menus once (modal windows closed, the others hidden again), so that
  // the windows the shell makes on first use are there too.
  static void makeEveryWindow(MainWindow& window) {
    ModalCloser closer;
    for (const MenuEntry& e : MenuLayout()) {
      if (e.kind != MenuEntryKind::Command || e.id == MenuItemId::Exit || e.id == MenuItemId::NewWindow) continue;
      QAction* a = window.action(e.id);
      a->setEnabled(true);
      a->trigger();
      settle();
      for (QWidget* w : visibleWindows())
        if (w != &window) w->hide();
    }
  }
};

TEST_F(EnterKeyTest, EnterNeverOpensAnotherWindowOverItsOwn) {
  testsupport::FakeDesktopOpener opener;
  testsupport::RecordingMessages messages;
  messages.answer = false;
  MainWindow window;
  window.show();
  makeEveryWindow(window);

  QList<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &window && isProgramWindow(w) && !isAnswer(w) && !qobject_cast<QFileDialog*>(w)) windows << w;
  ASSERT_GT(windows.size(), 30);  // the shell's windows are there to be walked

  int pressed = 0;
  for (const QPointer<QWidget>& w : windows) {
    if (!w) continue;
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->window() == w && (b->isDefault() || b->autoDefault())) buttons << b;
    for (const QPointer<QPushButton>& b : buttons) {
      if (!w || !b) break;
      w->show();
      settle();
      const std::set<QWidget*> before = visibleWindows();
      QStringList opened;
      {
        ModalCloser closer;
        b->setEnabled(true);
        b->click();
        settle();
        opened = closer.shown;
      }
      ++pressed;
      for (QWidget* now : visibleWindows())
        if (!before.count(now) && now != w) {
          if (!isAnswer(now)) opened << describe(now);
          now->hide();
        }
      // The window's own work may close it and show its result; a window opened over it
      // while it stays is what Enter must never do.
      if (w && w->isVisible() && !opened.isEmpty())
        ADD_FAILURE() << describe(w).toStdString() << ": Enter presses «" << (b ? b->text().toStdString() : "?")
                      << "», which opens " << opened.join(QStringLiteral(", ")).toStdString();
      if (w) w->hide();
    }
  }
  EXPECT_GT(pressed, 10);
}

}  // namespace
}  // namespace vm
