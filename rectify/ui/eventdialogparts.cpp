/*
 * Builds the top and bottom parts of an event entry window inside a layout the caller supplies,
 * leaving the controls between them and the handling of two of the three buttons to the caller.
 */
#include "rectify/ui/eventdialogparts.h"
#include "ui/buttonrow.h"

#include "core/cp1251.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vm {

QListWidget* AddEventKindList(QVBoxLayout* layout, const QString& heading, const std::vector<std::string>& kinds) {
  layout->addWidget(new QLabel(heading));
  auto* list = new QListWidget;
  for (const std::string& k : kinds) list->addItem(ToQString(k));
  list->setCurrentRow(0);
  layout->addWidget(list);
  // Comes after the items are in, since the width is measured from them.
  FitEventKindList(list);
  return list;
}

void FitEventKindList(QListWidget* list) {
  const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  // Only a lower bound, so the layout may still widen the list. With a widest text of 300, a frame
  // of 1 and a scroll bar of 17 it is 300 + 2 + 17 + 8 = 327.
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() + scrollBar + 8);
}

WizardButtons AddWizardButtons(QVBoxLayout* layout, QDialog* dialog) {
  const auto row = MakeButtonRow(dialog, {"Применить", "Далее", "Закрыть"}, kNoStretch, 0);
  layout->addLayout(row.layout);
  QObject::connect(row.buttons[2], &QPushButton::clicked, dialog, &QDialog::reject);
  // The indices follow the order of the captions above; reordering those would swap the buttons'
  // actions.
  return WizardButtons{row.buttons[0], row.buttons[1]};
}

}  // namespace vm
