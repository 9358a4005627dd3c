/*
 * Holds the pieces shared by settings dialogs: the button row, the message about a failed write,
 * and radio groups addressed by index.
 */
#include "horary/ui/settingswindowparts.h"
#include "ui/messages.h"
#include "ui/buttonrow.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vm::horary {

SettingsButtons AddSettingsButtons(QWidget* owner, QBoxLayout* layout) {
  const auto row = MakeButtonRow(owner, {"Сохранить", "Применить", "Закрыть", "Справка"}, kNoStretch, 1);
  layout->addLayout(row.layout);
  // The names unpack by position, so they must keep the order of the captions above.
  auto [save, apply, close, help] = row.buttons;
  return SettingsButtons{save, apply, close, help};
}

void ReportNotSaved(QWidget* owner, const QString& fileName) {
  ShowMessageBox(owner, QMessageBox::Warning, QStringLiteral("Velmora 8.3"),
                 QStringLiteral("Не удалось записать файл настроек \"%1\". Настройки не сохранены.")
                     .arg(fileName));
}

// Ids follow the order of the items from 0, so checkedId gives the item's index: for two items, 0
// or 1. The box owns the group and its buttons.
QButtonGroup* AddRadioGroup(const QString& title, std::initializer_list<const char*> items, QWidget* owner,
                            QBoxLayout* into) {
  auto* box = new QGroupBox(title, owner);
  auto* l = new QVBoxLayout(box);
  auto* group = new QButtonGroup(box);
  int id = 0;
  for (const char* item : items) {
    auto* r = new QRadioButton(QString::fromUtf8(item), box);
    group->addButton(r, id++);
    l->addWidget(r);
  }
  into->addWidget(box);
  return group;
}

// An exclusive group won't let its checked button be cleared, so exclusivity is lifted while all
// are unchecked. An index such as -1 finds no button and leaves none chosen.
void ChooseRadio(QButtonGroup* group, int index) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
  if (QAbstractButton* b = group->button(index)) b->setChecked(true);
}

}  // namespace vm::horary
