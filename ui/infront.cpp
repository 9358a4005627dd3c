#include "ui/infront.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace vm {

QWidget* CausingWindow(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* active = QApplication::activeWindow();
  if (active && !qobject_cast<QMenu*>(active)) return active;
  return fallback ? fallback->window() : nullptr;
}

void KeepInFrontOf(QWidget& shown, const QWidget* opener) {
  // A window of its own stays on top by its own flags; one of the windows it belongs to may
  // hold the flag for it.
  bool onTop = false;
  for (const QWidget* w = opener ? opener->window() : nullptr; w && !onTop; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    onTop = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  const bool own = shown.property("vmOwnStaysOnTop").isValid() ? shown.property("vmOwnStaysOnTop").toBool()
                                                               : shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  shown.setProperty("vmOwnStaysOnTop", own);
  const bool wanted = own || onTop;
  if (shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == wanted) return;
  const bool visible = shown.isVisible();
  shown.setWindowFlag(Qt::WindowStaysOnTopHint, wanted);
  if (visible) shown.show();
}

}  // namespace vm
