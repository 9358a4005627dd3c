#include "horary/ui/settingswindowparts.h"
#include "ui/mainbutton.h"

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
  SettingsButtons b;
  auto* row = new QHBoxLayout;
  b.save = new QPushButton(QStringLiteral("Сохранить"), owner);
  b.apply = new QPushButton(QStringLiteral("Применить"), owner);
  b.close = new QPushButton(QStringLiteral("Закрыть"), owner);
  b.help = new QPushButton(QStringLiteral("Справка"), owner);
  for (QPushButton* p : {b.save, b.apply, b.close, b.help}) row->addWidget(p);
  layout->addLayout(row);
  SetMainButton(owner, b.apply);
  return b;
}

void ReportNotSaved(QWidget* owner, const QString& fileName) {
  QMessageBox::warning(owner, QStringLiteral("Velmora 8.3"),
                       QStringLiteral("Не удалось записать файл настроек \"%1\". Настройки не сохранены.")
                           .arg(fileName));
}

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

void ChooseRadio(QButtonGroup* group, int index) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
  if (QAbstractButton* b = group->button(index)) b->setChecked(true);
}

}  // namespace vm::horary
