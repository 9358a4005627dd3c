// Menu commands run guarded: a failure inside one shows the Russian failure box
// over its window and the program goes on; a checkable action still hands its
// state to the body.
#include "ui/failureguard.h"
#include "tests/support/widgettest.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace vm {
namespace {

// Closes the box a failed command shows as soon as it is up, remembering its
// text.
class FailureBoxCloser {
 public:
  explicit FailureBoxCloser(QObject* owner) {
    timer_.setParent(owner);
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* box =
              qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        box->accept();
      }
    });
    timer_.start();
  }
  QString text;

 private:
  QTimer timer_;
};

TEST(GuardedCommand, AFailingMenuCommandIsReportedInRussianAndTheNextOneRuns) {
  testsupport::WidgetApplication();
  QWidget window;
  QMenu menu(&window);
  int completed = 0;
  QAction* failing = menu.addAction(
      QStringLiteral("Сбой"), &window,
      GuardedCommand(&window, [] { throw std::runtime_error("disk full"); }));
  QAction* working =
      menu.addAction(QStringLiteral("Работает"), &window,
                     GuardedCommand(&window, [&] { ++completed; }));
  FailureBoxCloser closer(&window);

  failing->trigger();
  EXPECT_EQ(closer.text, CommandFailureText());
  EXPECT_FALSE(closer.text.contains(QStringLiteral("disk full")));
  working->trigger();
  EXPECT_EQ(completed, 1);
}

TEST(GuardedCommand, ACheckableActionPassesItsStateWhenTheBodyTakesIt) {
  testsupport::WidgetApplication();
  QWidget window;
  QMenu menu(&window);
  std::vector<bool> states;
  QAction* check = menu.addAction(
      QStringLiteral("Точные аспекты"), &window,
      GuardedCommand(&window, [&](bool on) { states.push_back(on); }));
  check->setCheckable(true);
  int plain = 0;
  QAction* again = menu.addAction(QStringLiteral("Обновить"), &window,
                                  GuardedCommand(&window, [&] { ++plain; }));
  again->setCheckable(true);

  check->trigger();
  check->trigger();
  again->trigger();
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
  EXPECT_EQ(plain, 1);
}

}  // namespace
}  // namespace vm
