/*
 * Builds a dialog with one tick box per exchange item, where the box at index i stands for
 * ExchangeItem i, and copies the ticked items into a folder. The ticks are the window's state:
 * chosenItems turns them into the set that the menu state and apply work from. apply asks for the
 * folder, hands the set to ExportSettingsTo and reports the result. The window stays open
 * afterwards, so another folder can be tried.
 */
#include "chartdata/ui/exportwindow.h"
#include "ui/buttonrow.h"

#include "chartdata/ui/chartdatalinks.h"
#include "ui/failureguard.h"
#include "ui/filequestions.h"
#include "ui/messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

ExportWindow::ExportWindow(ChartDataLinks& links, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Экспорт"));
  auto* top = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QAction* all = menu->addAction(QStringLiteral("Выбрать всё"));
  QAction* none = menu->addAction(QStringLiteral("Отменить всё"));
  top->setMenuBar(menu);
  for (int i = 0; i < kExchangeItemCount; ++i) {
    items_[i] = new QCheckBox(ExchangeItemCaption(static_cast<ExchangeItem>(i)).toQString());
    top->addWidget(items_[i]);
  }
  // The menu offers what can still change something: unticking while the set is not empty, ticking
  // while it is smaller than kExchangeItemCount. The actions are captured by value because the
  // lambda outlives the constructor.
  auto refreshMenu = [this, all, none] {
    const ExchangeItems chosen = chosenItems();
    none->setEnabled(!chosen.empty());
    all->setEnabled(static_cast<int>(chosen.size()) < kExchangeItemCount);
  };
  for (QCheckBox* b : items_) connect(b, &QCheckBox::toggled, this, refreshMenu);
  connect(all, &QAction::triggered, this, GuardedCommand(this, [this] { setAll(true); }));
  connect(none, &QAction::triggered, this, GuardedCommand(this, [this] { setAll(false); }));

  const auto row = MakeButtonRow(this, {"Применить", "Справка", "Закрыть"}, kNoStretch, 0);
  auto [apply, help, close] = row.buttons;
  top->addLayout(row.layout);
  connect(apply, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&ExportWindow::apply, this)));
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [&links] { links.openHelpTopic("Обмен параметрами"); }));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  chooseFolder = [this] {
    return AskFolder(this, QStringLiteral("Выберите директорию для сохранения файлов"));
  };
  setAll(true);
  // Sets the menu state directly, so it does not depend on setAll having changed a box and raised
  // toggled.
  refreshMenu();
}

ExchangeItems ExportWindow::chosenItems() const {
  ExchangeItems chosen;
  for (int i = 0; i < kExchangeItemCount; ++i)
    if (items_[i]->isChecked()) chosen.insert(static_cast<ExchangeItem>(i));
  return chosen;
}

void ExportWindow::setAll(bool ticked) {
  for (QCheckBox* b : items_) b->setChecked(ticked);
}

void ExportWindow::apply() {
  const ExchangeItems chosen = chosenItems();
  if (chosen.empty()) {
    Messages().inform(this, QStringLiteral("Выберите нужные пункты."));
    return;
  }
  // An empty path means that no folder was chosen, so the command ends without a message.
  const QString folder = chooseFolder();
  if (folder.isEmpty()) return;
  // Override cursors form a stack: each set needs its restore, done here before the message boxes
  // so that they show the normal pointer.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ExportResult result = ExportSettingsTo(folder.toStdString(), chosen);
  QApplication::restoreOverrideCursor();
  switch (result) {
    case ExportResult::FolderExists:
      Messages().inform(this, BoxText("В указанной директории уже существует папка для экспорта.\r\n"
                                      "Её необходимо удалить или переименовать."));
      break;
    case ExportResult::Failed:
      Messages().inform(this, QStringLiteral("Не удалось записать файлы в указанную директорию."));
      break;
    case ExportResult::Done:
      Messages().inform(this, QStringLiteral("Архивы и настройки сохранены в указанной директории."));
      break;
    case ExportResult::NothingChosen: break;
  }
}

}  // namespace vm
