#pragma once
// The parts the two event entry windows of a rectification share: the heading and the list
// of event kinds above, the row of "Применить", "Далее" and "Закрыть" below.
#include <QString>

#include <string>
#include <vector>

class QDialog;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace vm {

// The heading line and the list of event kinds (Windows-1251 texts), the first selected.
QListWidget* AddEventKindList(QVBoxLayout* layout, const QString& heading, const std::vector<std::string>& kinds);
// The list made wide enough for its longest item beside the scroll bar (after its texts
// change).
void FitEventKindList(QListWidget* list);

struct WizardButtons {
  QPushButton* apply = nullptr;  // "Применить"
  QPushButton* next = nullptr;   // "Далее"
};
// The button row; "Закрыть" rejects the dialog.
WizardButtons AddWizardButtons(QVBoxLayout* layout, QDialog* dialog);

}  // namespace vm
