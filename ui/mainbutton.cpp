#include "ui/mainbutton.h"

#include <QPushButton>
#include <QWidget>

namespace vm {

void SetMainButton(QWidget* window, QPushButton* main) {
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b == main || b->window() != window) continue;
    b->setDefault(false);
    b->setAutoDefault(false);
  }
  if (!main) return;
  main->setAutoDefault(true);
  main->setDefault(true);
}

}  // namespace vm
