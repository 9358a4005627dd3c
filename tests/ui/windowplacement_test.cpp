// A window opened from another one shows beside it, never over it: to its right where the
// screen has room, else on another side, and within the screen.
#include "ui/windowplacement.h"
#include "tests/support/widgettest.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(WindowPlacement, ANewWindowOpensBesideItsOwnerNotOverIt) {
  testsupport::WidgetApplication();
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* what;
    QPoint ownerAt;
  };
  const QSize ownerSize(room.width() / 3, room.height() / 3), windowSize(room.width() / 4, room.height() / 4);
  const Case cases[] = {
      {"room on the right", room.topLeft() + QPoint(10, 10)},
      {"owner at the right edge", QPoint(room.right() - ownerSize.width() - 5, room.top() + 10)},
      {"owner in the lower right corner",
       QPoint(room.right() - ownerSize.width() - 5, room.bottom() - ownerSize.height() - 5)},
  };
  for (const Case& c : cases) {
    QWidget owner, window;
    owner.setGeometry(QRect(c.ownerAt, ownerSize));
    window.resize(windowSize);
    PlaceBeside(&window, &owner);
    const QRect placed(window.pos(), windowSize);
    EXPECT_FALSE(placed.intersects(owner.frameGeometry())) << c.what;
    EXPECT_TRUE(room.contains(placed)) << c.what;
  }
  // Where no side has room, the window moves down and right of the owner's corner.
  QWidget owner, window;
  owner.setGeometry(room);
  window.resize(windowSize);
  PlaceBeside(&window, &owner);
  EXPECT_NE(window.pos(), owner.frameGeometry().topLeft());
  EXPECT_GT(window.pos().x(), owner.frameGeometry().left());
  EXPECT_GT(window.pos().y(), owner.frameGeometry().top());
}

}  // namespace
}  // namespace vm
