#include "ui/windowplacement.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace vm {

void PlaceBeside(QWidget* window, const QWidget* other) {
  const QScreen* screen = other->screen() ? other->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
  // A window not sized yet is measured as showing it will size it.
  if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
  const QRect by = other->frameGeometry();
  // The frame around the window's own area (title bar, borders), as its owner has it.
  const QSize frame = by.size() - other->geometry().size();
  const QSize size = window->size() + frame;
  constexpr int kGap = 8;
  const QPoint choices[] = {
      {by.right() + 1 + kGap, by.top()},
      {by.left() - kGap - size.width(), by.top()},
      {by.left(), by.bottom() + 1 + kGap},
      {by.left(), by.top() - kGap - size.height()},
  };
  for (const QPoint& at : choices)
    if (room.contains(QRect(at, size))) {
      window->move(at);
      return;
    }
  const auto inRoom = [&](QPoint at) {
    return QPoint(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
                  std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
  };
  // The buttons of the other window, where they stand on the screen.
  std::vector<QRect> buttons;
  for (const QPushButton* b : other->findChildren<QPushButton*>())
    if (b->window() == other && b->isVisibleTo(other))
      buttons.emplace_back(b->mapTo(other, QPoint(0, 0)) + other->geometry().topLeft(), b->size());
  // Against the screen's sides, the owner's sides, and just above or below each button.
  const int step = std::max(32, frame.height());
  std::vector<QPoint> candidates{inRoom(by.topLeft() + QPoint(step, step))};
  std::vector<int> ys{room.top(), room.bottom() + 1 - size.height(), by.top()};
  for (const QRect& b : buttons) {
    ys.push_back(b.bottom() + 1 + kGap);
    ys.push_back(b.top() - kGap - size.height());
  }
  for (int x : {by.left(), room.left(), room.right() + 1 - size.width(), by.right() + 1 - size.width()})
    for (int y : ys) candidates.push_back(inRoom(QPoint(x, y)));
  // The fewest of the owner's buttons covered, then the least of the owner.
  const auto cost = [&](QPoint at) {
    const QRect placed(at, size);
    const QRect over = placed & by;
    const auto covered = std::count_if(buttons.begin(), buttons.end(), [&](const QRect& b) { return placed.intersects(b); });
    return std::pair{covered, static_cast<long long>(over.width()) * over.height()};
  };
  QPoint best = candidates.front();
  for (const QPoint& at : candidates)
    if (cost(at) < cost(best)) best = at;
  window->move(best);
}

}  // namespace vm
