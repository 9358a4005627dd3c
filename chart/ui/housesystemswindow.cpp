/*
 * Lets the user pick a house system for each comparison technique in an editable list and stores
 * the choice in HOUSES-S through the shared option files. loadFile fills the lists from the lines
 * held there, while "Рекомендуемые" changes only their text. apply and cosmogram both end in
 * writeAndClose, which reads the lists back, writes them and, only on success, closes the dialog
 * and has the shell recompute. The list texts are thus the sole working copy, with list i standing
 * for technique i throughout.
 */
#include "chart/ui/housesystemswindow.h"
#include "ui/messages.h"
#include "ui/mainbutton.h"

#include "ui/failureguard.h"
#include "core/cp1251.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace vm {

namespace {
// The order is that of the technique index: label i heads lists_[i], and loadFile and
// writeAndClose use text i for the same technique.
const char* const kTechniqueLabels[kHouseTechniques] = {
    "Планеты как элементы домов", "Куспиды в синастрии", "Натальные дуги", "Солярные дуги"};
}  // namespace

HouseSystemsWindow::HouseSystemsWindow(HouseSystemsShell& shell, OptionFiles& options, QWidget* parent)
    : QDialog(parent), shell_(shell), options_(options) {
  setWindowTitle(QString::fromUtf8("Системы домов"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* grid = new QGridLayout(this);
  // Technique i takes grid rows 2 * i and 2 * i + 1, so the last of the four ends on row 7 and the
  // buttons can use rows 8 and 9. A further technique would need the buttons moved down.
  for (int i = 0; i < kHouseTechniques; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(kTechniqueLabels[i]), this), 2 * i, 0, 1, 2);
    lists_[i] = new QComboBox(this);
    lists_[i]->setEditable(true);
    lists_[i]->setInsertPolicy(QComboBox::NoInsert);
    lists_[i]->setMaxVisibleItems(10);
    for (const std::string& item : TechniqueHouseSystemItems()) lists_[i]->addItem(ToQString(item));
    grid->addWidget(lists_[i], 2 * i + 1, 0, 1, 2);
  }
  auto* recommendedButton = new QPushButton(QString::fromUtf8("Рекомендуемые"), this);
  auto* cosmogramButton = new QPushButton(QString::fromUtf8("Космограмма"), this);
  auto* applyButton = new QPushButton(QString::fromUtf8("Применить"), this);
  auto* closeButton = new QPushButton(QString::fromUtf8("Закрыть"), this);
  grid->addWidget(recommendedButton, 8, 0);
  grid->addWidget(cosmogramButton, 8, 1);
  grid->addWidget(applyButton, 9, 0);
  grid->addWidget(closeButton, 9, 1);
  SetMainButton(this, applyButton);
  connect(recommendedButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { recommended(); }));
  connect(cosmogramButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { cosmogram(); }));
  connect(applyButton, &QPushButton::clicked, this, GuardedCommand(this, [this] { apply(); }));
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

// The lists are touched only after a good read, so on failure they keep the text they had.
bool HouseSystemsWindow::loadFile() {
  const LinesRead& read = options_.optionLines("HOUSES-S");
  if (!read) {
    ShowMessageBox(this, QMessageBox::Warning, windowTitle().trimmed(),
                   QString::fromUtf8("Файл систем домов HOUSES-S ") +
                       ReadFailureWords(read.failure).toQString() + ".");
    return false;
  }
  const auto texts = TechniqueHouseSystemTexts(read.lines);
  for (int i = 0; i < kHouseTechniques; ++i) lists_[i]->setCurrentText(ToQString(texts[i]));
  return true;
}

void HouseSystemsWindow::recommended() {
  for (QComboBox* list : lists_) list->setCurrentText(ToQString(TechniqueHouseSystemItems()[0]));
}

bool HouseSystemsWindow::cosmogram() {
  for (QComboBox* list : lists_) list->setCurrentText(ToQString(TechniqueHouseSystemItems().back()));
  return writeAndClose();
}

// Puts the checked item back into each list before writing, so the user sees what was handed over
// even when the write fails and the dialog stays open.
bool HouseSystemsWindow::apply() {
  for (QComboBox* list : lists_)
    list->setCurrentText(ToQString(CheckedHouseSystemItem(FromQString(list->currentText()))));
  return writeAndClose();
}

bool HouseSystemsWindow::writeAndClose() {
  std::array<std::string, kHouseTechniques> texts;
  for (int i = 0; i < kHouseTechniques; ++i) texts[i] = FromQString(lists_[i]->currentText());
  if (!options_.changeOptionLines("HOUSES-S", TechniqueHouseSystemLines(texts))) {
    ShowMessageBox(this, QMessageBox::Warning, windowTitle().trimmed(),
                   QString::fromUtf8("Не удалось записать файл систем домов HOUSES-S.\n"
                                     "Системы домов не изменены."));
    return false;
  }
  // Reached only after a successful write, since the recomputation is meant to use the new
  // HOUSES-S.
  accept();
  shell_.recomputeSynastry();
  return true;
}

}  // namespace vm
