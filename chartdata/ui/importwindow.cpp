/*
 * Imports the ticked items of a folder into the program's own files. prepare must run first,
 * because it stores the folder and enables the boxes that have something behind them.
 * showImportList then lends the shared archive window to this dialog; when that window hides, the
 * event filter stores the selected entries in choice_. apply turns the choice back into archive
 * lines and passes them to RunImport. The tick boxes, listShown_ and choice_ are the shared state,
 * and refreshState brings the menu and buttons in line with the ticks.
 */
#include "chartdata/ui/importwindow.h"
#include "ui/buttonrow.h"

#include "chartdata/archivelist.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

ImportWindow::ImportWindow(ArchiveWindow& archive, ChartDataLinks& links, QWidget* parent)
    : QDialog(parent), archive_(archive), links_(links) {
  setWindowTitle(QStringLiteral("Импорт"));
  auto* top = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  all_ = menu->addAction(QStringLiteral("Выбрать всё"));
  none_ = menu->addAction(QStringLiteral("Отменить всё"));
  top->setMenuBar(menu);
  for (int i = 0; i < kExchangeItemCount; ++i) {
    items_[i] = new QCheckBox(ExchangeItemCaption(static_cast<ExchangeItem>(i)).toQString());
    // Item 0 is the archive. It shares its row with the merge box and the list button, which have
    // a meaning only while it is ticked.
    if (i == 0) {
      auto* row = new QHBoxLayout;
      merge_ = new QCheckBox(QStringLiteral("дополнить"));
      show_ = new QPushButton(QStringLiteral("Выбрать"));
      row->addWidget(items_[0]);
      row->addWidget(merge_);
      row->addWidget(show_);
      top->addLayout(row);
    } else {
      top->addWidget(items_[i]);
    }
    connect(items_[i], &QCheckBox::toggled, this, &ImportWindow::refreshState);
  }
  // Ticking or unticking the archive or "дополнить" drops the list and its choice.
  for (QCheckBox* b : {items_[0], merge_})
    connect(b, &QCheckBox::clicked, this, [this] {
      // The order matters: hiding a list that is up runs takeListChoice at once, which fills
      // choice_, and the reset after it throws that away.
      archive_.hide();
      choice_.reset();
    });
  archive_.installEventFilter(this);
  connect(merge_, &QCheckBox::toggled, this, &ImportWindow::refreshState);
  // Disabled boxes stay unticked because the folder does not hold their items. The merge box
  // follows once the archive is ticked.
  connect(all_, &QAction::triggered, this, GuardedCommand(this, [this] {
            for (QCheckBox* b : items_)
              if (b->isEnabled()) b->setChecked(true);
            if (items_[0]->isChecked()) merge_->setChecked(true);
          }));
  connect(none_, &QAction::triggered, this, GuardedCommand(this, [this] {
            for (QCheckBox* b : items_) b->setChecked(false);
            merge_->setChecked(false);
          }));
  connect(show_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&ImportWindow::showImportList, this)));

  const auto row = MakeButtonRow(this, {"Применить", "Справка", "Закрыть"}, kNoStretch, 0);
  auto [apply, help, close] = row.buttons;
  top->addLayout(row.layout);
  connect(apply, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&ImportWindow::apply, this)));
  connect(help, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.openHelpTopic("Обмен параметрами"); }));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  refreshState();
}

ImportWindow::~ImportWindow() {
  // The archive window belongs to others and lives on. With the filter removed first, the hide
  // below does not reach takeListChoice, so the modality is put back here by hand.
  archive_.removeEventFilter(this);
  if (listShown_) {
    archive_.hide();
    archive_.setWindowModality(Qt::NonModal);
  }
}

// Hides of the archive window count only while listShown_ is set; at other times it is in ordinary
// use. The event is passed on in either case.
bool ImportWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &archive_ && event->type() == QEvent::Hide && listShown_) takeListChoice();
  return QDialog::eventFilter(watched, event);
}

// Keeps the selection as entry texts, with list row n standing for entries()[n]; the loop stops at
// the shorter of the two. An empty set is a real result, meaning the list was shown and nothing
// picked, and differs from an unset choice_.
void ImportWindow::takeListChoice() {
  listShown_ = false;
  std::set<std::string> chosen;
  const QListWidget* list = archive_.list();
  for (int row = 0; row < list->count() && row < static_cast<int>(archive_.entries().size()); ++row)
    if (list->item(row)->isSelected()) chosen.insert(archive_.entries()[static_cast<size_t>(row)]);
  choice_ = std::move(chosen);
  archive_.setWindowModality(Qt::NonModal);
}

bool ImportWindow::prepare(const std::filesystem::path& importFolder, bool atlasOnly) {
  folder_ = importFolder;
  choice_.reset();
  const ExchangeItems present = PresentImportItems(importFolder);
  for (int i = 0; i < kExchangeItemCount; ++i) {
    const bool here = present.count(static_cast<ExchangeItem>(i)) > 0;
    items_[i]->setEnabled(here);
    // With atlasOnly, a folder holding the archive and the atlas has both boxes enabled but just
    // the atlas ticked.
    items_[i]->setChecked(here && (!atlasOnly || i == static_cast<int>(ExchangeItem::Atlas)));
  }
  merge_->setChecked(items_[0]->isChecked());
  // Needed even though toggled is connected: setEnabled raises no toggled, nor does setChecked
  // when the tick stays as it was.
  refreshState();
  return !present.empty();
}

ExchangeItems ImportWindow::chosenItems() const {
  ExchangeItems chosen;
  for (int i = 0; i < kExchangeItemCount; ++i)
    if (items_[i]->isChecked()) chosen.insert(static_cast<ExchangeItem>(i));
  return chosen;
}

void ImportWindow::refreshState() {
  const ExchangeItems chosen = chosenItems();
  const bool archive = items_[0]->isChecked();
  none_->setEnabled(!chosen.empty() || merge_->isChecked());
  int enabled = 0;
  // Counts the boxes that could still be ticked: with three enabled and two of them ticked the sum
  // is 1, and "Выбрать всё" stays available.
  for (QCheckBox* b : items_) enabled += b->isEnabled() && !b->isChecked();
  all_->setEnabled(enabled > 0 || (archive && !merge_->isChecked()));
  merge_->setEnabled(archive);
  // Unticking raises toggled and runs this method again, which also corrects the menu state
  // computed above from the old tick. The second run finds nothing to untick, so it ends there.
  if (!archive) merge_->setChecked(false);
  show_->setEnabled(archive);
  show_->setText(merge_->isChecked() ? QStringLiteral("Выбрать") : QStringLiteral("Показать"));
}

void ImportWindow::showImportList() {
  const bool merge = merge_->isChecked();
  const ImportList list = WriteImportList(folder_, merge);
  // A list still up is closed first. Its Hide event stores a choice, so the reset has to follow.
  archive_.hide();
  choice_.reset();
  if (!list) {
    Messages().inform(this, ToQString(ExchangeFileFailureText(list.failure)));
    return;
  }
  // An empty list is a dead end just for a merge; without merging it is still shown.
  if (merge && list.lines.empty()) {
    Messages().inform(this, QStringLiteral("Новых записей в импортируемом списке нет."));
    return;
  }
  archive_.showExternalFile(ProgramFolder::path("DataBase.txt"),
                            merge ? QStringLiteral("Новые записи импортируемого архива")
                                  : QStringLiteral("Импортируемый архив гороскопов"));
  // This window is modal: the list is shown modal above it, or it would take no clicks.
  archive_.setWindowModality(Qt::ApplicationModal);
  // Set after the hide above and before the show, so that the next Hide is taken as the end of
  // this list.
  listShown_ = true;
  archive_.show();
  archive_.raise();
  archive_.activateWindow();
}

// No value together with ReadFailure::None means that no selection limits the import; with another
// failure it means that the selection could not be applied. Callers must look at unread first.
std::optional<Lines> ImportWindow::chosenArchiveLines(ReadFailure& unread) const {
  unread = ReadFailure::None;
  if (!choice_ || !merge_->isChecked()) return std::nullopt;
  const LinesRead shown = ReadLinesTellingWhy(ProgramFolder::path("DataBase.txt"));
  if (!shown) {
    unread = shown.failure;
    return std::nullopt;
  }
  Lines lines;
  // Lines are matched by their display entry, so two records with the same entry are both taken
  // when one of them was selected.
  for (const std::string& l : shown.lines)
    if (choice_->count(ArchiveDisplayEntry(l))) lines.push_back(l);
  return lines;
}

// Each question or check before RunImport can end the command with nothing imported and the window
// still open.
void ImportWindow::apply() {
  const ExchangeItems chosen = chosenItems();
  if (chosen.empty()) {
    Messages().inform(this, QStringLiteral("Выберите нужные пункты."));
    return;
  }
  const bool merge = merge_->isChecked();
  if (!Messages().ask(this, QStringLiteral("Импорт"),
                      BoxText(ImportConfirmation(chosen, merge)), true))
    return;
  // The records chosen over a list that can no longer be read are not replaced by all of them.
  ReadFailure listRead = ReadFailure::None;
  std::optional<Lines> chosenLines = chosenArchiveLines(listRead);
  if (listRead != ReadFailure::None) {
    Messages().inform(this, ToQString(ExchangeFileFailureText({"DataBase.txt", listRead})) +
                                QStringLiteral("\nИмпорт не выполнен: файлы программы не изменены."));
    return;
  }
  // An empty selection is not passed on silently. If the user agrees to take everything, the reset
  // turns it into the unset value, which stands for no limit.
  if (chosen.count(ExchangeItem::Archive) && chosenLines && chosenLines->empty()) {
    if (!Messages().ask(this, QStringLiteral("Импорт"),
                        QStringLiteral("В списке новых записей не выбрана ни одна.\n\n"
                                       "Добавить в архив все новые записи?"),
                        true))
      return;
    chosenLines.reset();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ImportResult r = RunImport(folder_, chosen, merge, links_.settingsFiles(), chosenLines);
  QApplication::restoreOverrideCursor();
  // The import is run again with the same arguments plus the consent. Declining ends the command
  // without a further message.
  if (r.idsRunOut) {
    if (!Messages().ask(this, QStringLiteral("Импорт"), ToQString(IdsRunOutQuestion(r)), true)) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    r = RunImport(folder_, chosen, merge, links_.settingsFiles(), chosenLines, /*acceptRecordsWithoutId=*/true);
    QApplication::restoreOverrideCursor();
  }
  if (!r.ok) {
    const QString why = r.failure ? ToQString(ExchangeFileFailureText(r.failure)) + QLatin1Char('\n') : QString();
    Messages().inform(this, why + (r.partlyWritten
                                       ? QStringLiteral("Импорт прерван. Заменённые файлы сохранены в папке Reserve.")
                                       : QStringLiteral("Импорт не выполнен: файлы программы не изменены.")));
    return;
  }
  // Reached after a successful import alone. The stored choice goes too, since it was made over a
  // list compared with the old archive.
  links_.dataImported();
  archive_.hide();
  choice_.reset();
  Messages().inform(this, ToQString(ImportSummaryText(r)));
}

}  // namespace vm
