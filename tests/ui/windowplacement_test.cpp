// A window opened from another one shows beside it, never over it: to its right where the
// screen has room, else on another side, and within the screen.
#include "ui/windowplacement.h"
#include "tests/support/widgettest.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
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

// On a small screen no side has room: the window stands where it covers none of the owner's
// buttons (the column headers along its top and the command row along its bottom, as the
// archive's), within the screen.
TEST(WindowPlacement, WithNoRoomBesideTheWindowLeavesTheOwnersButtonsFree) {
  testsupport::WidgetApplication();
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner, window;
  auto* layout = new QVBoxLayout(&owner);
  QList<QPushButton*> buttons;
  auto* headers = new QHBoxLayout;
  for (const char* caption : {"Имя", "Дата и время (GMT)", "Широта", "Долгота", "Населённый пункт"})
    headers->addWidget(buttons.emplace_back(new QPushButton(QString::fromUtf8(caption))));
  layout->addLayout(headers);
  layout->addStretch();
  auto* row = new QHBoxLayout;
  for (const char* caption : {"Открыть", "В новом окне", "Удалить", "Наверх"})
    row->addWidget(buttons.emplace_back(new QPushButton(QString::fromUtf8(caption))));
  layout->addLayout(row);
  owner.setGeometry(room.adjusted(room.width() / 20, room.height() / 10, -room.width() / 20, -room.height() / 10));
  owner.show();
  window.resize(room.width() * 2 / 5, room.height() / 2);
  PlaceBeside(&window, &owner);
  const QRect placed(window.pos(), window.size());
  EXPECT_TRUE(room.contains(placed));
  for (QPushButton* b : buttons) {
    const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
    EXPECT_FALSE(placed.intersects(onScreen)) << b->text().toStdString();
  }
}

}  // namespace
}  // namespace vm
