#pragma once
// What the four horary and search settings windows share: their row of buttons and the
// message when a settings file cannot be written.
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace vm::horary {

struct SettingsButtons {
  QPushButton* save = nullptr;   // "Сохранить"
  QPushButton* apply = nullptr;  // "Применить"
  QPushButton* close = nullptr;  // "Закрыть"
  QPushButton* help = nullptr;   // "Справка"
};
// The four buttons in a row added to the layout.
SettingsButtons AddSettingsButtons(QWidget* owner, QBoxLayout* layout);
// Says in Russian that the file could not be written.
void ReportNotSaved(QWidget* owner, const QString& fileName);

}  // namespace vm::horary
