/*
 * Builds the button row shared by settings windows and shows their warning when a file could not
 * be written.
 */
#include "horary/settingswindowparts.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>

namespace vm::horary {

// The caller gets the buttons back unconnected and must wire them; the owner widget owns them.
SettingsButtons AddSettingsButtons(QWidget* owner, QBoxLayout* layout) {
  SettingsButtons b;
  auto* row = new QHBoxLayout;
  b.save = new QPushButton(QStringLiteral("Сохранить"), owner);
  b.apply = new QPushButton(QStringLiteral("Применить"), owner);
  b.close = new QPushButton(QStringLiteral("Закрыть"), owner);
  b.help = new QPushButton(QStringLiteral("Справка"), owner);
  for (QPushButton* p : {b.save, b.apply, b.close, b.help}) {
    // In a dialog, Enter in a field would otherwise press one of these buttons.
    p->setAutoDefault(false);
    row->addWidget(p);
  }
  layout->addLayout(row);
  return b;
}

void ReportNotSaved(QWidget* owner, const QString& fileName) {
  QMessageBox::warning(owner, QStringLiteral("Velmora 8.3"),
                       QStringLiteral("Не удалось записать файл настроек \"%1\". Настройки не сохранены.")
                           .arg(fileName));
}

}  // namespace vm::horary
