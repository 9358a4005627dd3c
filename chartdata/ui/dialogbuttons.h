#pragma once
// The button row "Применить", "Справка", "Закрыть" of the place windows.
#include <QHBoxLayout>
#include <QPushButton>

namespace vm {

struct DialogButtons {
  QPushButton* apply;
  QPushButton* help;
  QPushButton* close;
  QHBoxLayout* row;
};

inline DialogButtons makeDialogButtons(QWidget* parent) {
  DialogButtons b{new QPushButton(QStringLiteral("Применить"), parent),
                  new QPushButton(QStringLiteral("Справка"), parent),
                  new QPushButton(QStringLiteral("Закрыть"), parent), new QHBoxLayout};
  b.apply->setObjectName(QStringLiteral("apply"));
  b.row->addStretch(1);
  for (QPushButton* button : {b.apply, b.help, b.close}) {
    button->setAutoDefault(false);
    b.row->addWidget(button);
  }
  return b;
}

}  // namespace vm
