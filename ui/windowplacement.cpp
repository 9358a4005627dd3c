#include "ui/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vm {

void PlaceBeside(QWidget* window, const QWidget* other) {
  const QScreen* screen = other->screen() ? other->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect room = screen->availableGeometry();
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
  const int step = std::max(32, frame.height());
  const int x = std::clamp(by.left() + step, room.left(), std::max(room.left(), room.right() + 1 - size.width()));
  const int y = std::clamp(by.top() + step, room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
  window->move(x, y);
}

}  // namespace vm
