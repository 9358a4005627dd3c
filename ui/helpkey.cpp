/*
 * Turns an F1 press that reaches a window into a click on its help button; the event ends there
 * only if such a button was found.
 */
#include "ui/helpkey.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

namespace vm {

QAbstractButton* HelpButtonOf(QWidget* window) {
  if (!window) return nullptr;
  // The search also goes down into dialogs this window owns; comparing window() keeps their
  // buttons out.
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->text() == QStringLiteral("Справка") && b->isVisible() && b->isEnabled() && b->window() == window)
      return b;
  return nullptr;
}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  // A held key repeats its press; the repeats are passed over, so one hold clicks once.
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
      static_cast<QKeyEvent*>(event)->isAutoRepeat())
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || !widget->isWindow()) return false;  // one press, seen once: at its window
  if (QAbstractButton* help = HelpButtonOf(widget)) {
    help->click();
    return true;
  }
  return false;
}

}  // namespace vm
