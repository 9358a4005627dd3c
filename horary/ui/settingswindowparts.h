#pragma once
// What the four horary and search settings windows share: their row of buttons, the framed
// groups of radio buttons and the message when a settings file cannot be written.
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QButtonGroup;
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
// A framed group titled `title` with one radio button per item (ids 0, 1, …), added to `into`.
QButtonGroup* AddRadioGroup(const QString& title, std::initializer_list<const char*> items, QWidget* owner,
                            QBoxLayout* into);
// Checks the button with id `index`; an index outside the group leaves every button clear.
void ChooseRadio(QButtonGroup* group, int index);
// Says in Russian that the file could not be written.
void ReportNotSaved(QWidget* owner, const QString& fileName);

}  // namespace vm::horary
