#include "ui/mainbutton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace vm {
namespace {

constexpr const char* kWatched = "vmEnterInEditableList";

// The window's main button: the default one of its own buttons.
QPushButton* mainButtonOf(QWidget* window) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->isDefault() && b->window() == window) return b;
  return nullptr;
}

// Enter in an editable list: the list's field takes the typed text and says it is finished,
// then the window's main button is pressed. Without this the list keeps the key to itself and
// Enter does nothing in a window that opens with the focus there. A window that gives Enter
// in the list a meaning of its own (moving to the next field) takes the key before the field
// sees it, and the button is not pressed.
void passEnterOn(QWidget* window, QComboBox* list) {
  if (!list->lineEdit() || list->property(kWatched).toBool()) return;
  list->setProperty(kWatched, true);
  QPointer<QWidget> owner(window);
  QObject::connect(list->lineEdit(), &QLineEdit::returnPressed, list, [owner, list] {
    QPushButton* main = owner ? mainButtonOf(owner) : nullptr;
    if (!main || list->view()->isVisible()) return;
    // After the key's own handling (the field's end of editing) is done, unless the window
    // pressed the button itself on the way (a dialog does, when the list lets the key pass).
    auto pressed = std::make_shared<bool>(false);
    auto watch = std::make_shared<QMetaObject::Connection>(
        QObject::connect(main, &QPushButton::pressed, list, [pressed] { *pressed = true; }));
    QTimer::singleShot(0, list, [owner, pressed, watch] {
      QObject::disconnect(*watch);
      if (!owner || *pressed) return;
      QPushButton* main = mainButtonOf(owner);
      if (main && main->isVisible() && main->isEnabled()) main->click();
    });
  });
}

}  // namespace

void SetMainButton(QWidget* window, QPushButton* main) {
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b == main || b->window() != window) continue;
    b->setDefault(false);
    b->setAutoDefault(false);
  }
  if (!main) return;
  main->setAutoDefault(true);
  main->setDefault(true);
  for (QComboBox* list : window->findChildren<QComboBox*>())
    // The number lists of the editors move on to the next field with Enter, as their own rule.
    if (list->isEditable() && list->window() == window && !list->inherits("vm::NumberBox")) passEnterOn(window, list);
}

}  // namespace vm
