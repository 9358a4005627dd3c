/*
 * Builds a modal window over the text files of time regions, reads the chosen file into a sorted
 * list and carries out edits on one file, on a country's files or on all of them. Data flows one
 * way: a command writes files first, then fill() reads them back into the list, so the widgets are
 * never the master copy. Two flags steer fill(): keepRegionChoice_ decides whether the region list
 * is rebuilt, backupView_ decides which folder is read. Deleting, restoring and signing go through
 * panels inside the window, whose radio button numbers the confirm methods turn into a scope.
 * open() must run before the window is shown, because it supplies the place line and resets both
 * flags.
 */
#include "chartdata/ui/timeregionwindow.h"

#include "ui/choicelist.h"
#include "chartdata/periodline.h"
#include "chartdata/periodtext.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/timeregionfolder.h"
#include "chartdata/timeupdate.h"
#include "chartdata/ui/archiverecompute.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/cp1251field.h"
#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "ui/fixedfont.h"
#include "ui/messages.h"
#include "chartdata/ui/periodeditorwindow.h"
#include "core/fileops.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/readordefaults.h"
#include "core/words.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace vm {
namespace {

constexpr const char* kListStyle = "QListWidget { background: #D7FFFF; }";        // 16775127
constexpr const char* kBackupListStyle = "QListWidget { background: #F7F8EE; }";  // 15661047
constexpr const char* kTitle = "Параметры времени";

// The column titles over the rows, at the columns of the row text.
QString columnTitles() {
  // A line of blanks receives each title at a fixed column. The replaced stretch is as long as the
  // title, so the line stays 130 characters long and later titles keep their places. The columns
  // must agree with the layout of the row text, and the label needs the same fixed-pitch font as
  // the list.
  std::string t(130, ' ');
  auto put = [&](size_t at, const char* utf8) {
    const std::string s = Ru(utf8);
    t.replace(at, s.size(), s);
  };
  put(9, "Начало периода");
  put(31, "Смещение");
  put(42, "Летнее время");
  put(56, "Начало летнего времени");
  put(89, "Окончание летнего времени");
  return ToQString(TrimRight(t));
}

// A panel is a child of the window but belongs to no layout. It starts hidden, and showPanel()
// places it by hand.
QGroupBox* panel(const QString& title, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  box->setStyleSheet(QStringLiteral(
      "QGroupBox { border: 2px solid navy; margin-top: 1.2em; background: #F0F0F0; }"
      "QGroupBox::title { color: white; background: navy; }"));
  box->setAutoFillBackground(true);
  box->hide();
  return box;
}

// Numbers the radio buttons from 1 in the order of the items, so the third item has id 3.
// checkedId() gives -1 when nothing is chosen, which is why the confirm methods treat anything
// below 1 as no choice. Reordering the items changes what those methods do.
QButtonGroup* choices(QGroupBox* box, QVBoxLayout* layout, const QStringList& items) {
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], box);
    group->addButton(b, i + 1);
    layout->addWidget(b);
  }
  return group;
}

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
// buttons are cleared and then put back.
void clearChoice(QButtonGroup* group) {
  group->setExclusive(false);
  for (auto* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

}  // namespace

TimeRegionWindow::TimeRegionWindow(ChartDataLinks& links, QWidget* parent) : QDialog(parent), links_(links) {
  setObjectName(QStringLiteral("TimeRegionWindow"));
  setWindowTitle(QString::fromUtf8(kTitle));
  const QFont mono = FixedPitchFont(9);

  // The layout step needs the widgets made by the steps before it, so it comes after them. The
  // panels are built earlier too, but the layout leaves them out.
  buildPeriodList(mono);
  buildRegionChoice();
  buildCommandButtons();
  buildDeletePanel();
  buildRestorePanel();
  buildSignaturePanel();
  layOutWindow();
  buildPeriodEditor();
}

// The column titles and the list of the region's periods.
void TimeRegionWindow::buildPeriodList(const QFont& mono) {
  titles_ = new QLabel(columnTitles(), this);
  titles_->setFont(mono);
  periods_ = new QListWidget(this);
  periods_->setObjectName(QStringLiteral("periods"));
  periods_->setFont(mono);
  periods_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  periods_->setStyleSheet(QString::fromLatin1(kListStyle));
  periods_->setUniformItemSizes(true);
  periods_->setMinimumSize(QFontMetrics(mono).horizontalAdvance(QString(124, QLatin1Char('0'))), 320);
  // Both signals are needed: the state of the change button depends on the selection and on the
  // current row, and either can move without the other.
  connect(periods_, &QListWidget::itemSelectionChanged, this, &TimeRegionWindow::updateChangeButton);
  connect(periods_, &QListWidget::currentRowChanged, this, &TimeRegionWindow::updateChangeButton);
  // A double click obeys the same condition as the button, so it cannot open the editor where the
  // button is disabled.
  connect(periods_, &QListWidget::itemDoubleClicked, this, [this] {
    if (change_->isEnabled()) changePeriod();
  });
}

// The list of the time regions and the field of the date.
void TimeRegionWindow::buildRegionChoice() {
  regions_ = new QComboBox(this);
  regions_->setObjectName(QStringLiteral("regions"));
  regions_->setMaxVisibleItems(16);
  regions_->setMinimumWidth(200);
  SetChoiceColours(*regions_);
  // activated fires when the user picks an item, not when code sets the index, so fill() can set
  // the choice without calling itself again. The flag is raised first; otherwise fill() would
  // rebuild the list and jump back to the region of the place line.
  connect(regions_, &QComboBox::activated, this, [this] {
    hidePanels();
    keepRegionChoice_ = true;
    fill();
  });
  date_ = new QLabel(this);
  date_->setStyleSheet(QStringLiteral("QLabel { color: white; background: #008080; padding: 2px; }"));
  date_->setMinimumWidth(260);
}

void TimeRegionWindow::buildCommandButtons() {
  add_ = button(QStringLiteral("Добавить"), "add");
  delete_ = button(QStringLiteral("Удалить"), "delete");
  change_ = button(QStringLiteral("Изменить"), "change");
  save_ = button(QStringLiteral("Сохранить"), "save");
  restore_ = button(QStringLiteral("Вернуть"), "restore");
  backup_ = button(QStringLiteral("Резерв"), "backup");
  // A click flips the checked state by itself. toggleBackupView() then sets it from backupView_,
  // so the button also follows when the view is switched by open() or by closing.
  backup_->setCheckable(true);
  sign_ = button(QStringLiteral("Подпись"), "sign");
  export_ = button(QStringLiteral("Экспорт"), "export");
  import_ = button(QStringLiteral("Импорт"), "import");
  refresh_ = button(QStringLiteral("Обновить"), "refresh");
  update_ = button(QStringLiteral("Обновление"), "update");
  help_ = button(QStringLiteral("Справка"), "help");
  close_ = button(QStringLiteral("Закрыть"), "close");
  connect(add_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::addPeriod, this)));
  connect(change_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::changePeriod, this)));
  connect(delete_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::deleteCommand, this)));
  connect(restore_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::showRestore, this)));
  connect(backup_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::toggleBackupView, this)));
  connect(sign_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::showSignature, this)));
  // The panels are hidden first so that no half-made choice stays open while another command runs.
  connect(export_, &QPushButton::clicked, this, GuardedCommand(this, [this] { hidePanels(); links_.exportAtlas(); }));
  connect(import_, &QPushButton::clicked, this, GuardedCommand(this, [this] { hidePanels(); links_.importAtlas(); }));
  connect(refresh_, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.showTimeUpdateWindow(); }));
  connect(save_, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.showTimeUpdateWindow(); }));
  connect(update_, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.runTimeUpdateCommand(); }));
  connect(help_, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.openHelpTopic("Параметры времени"); }));
  // Goes through the overridden reject(), so the backup view is left before the window closes.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// The panel that asks what to delete.
void TimeRegionWindow::buildDeletePanel() {
  deletePanel_ = panel(QStringLiteral("Удаление"), this);
  auto* dl = new QVBoxLayout(deletePanel_);
  // The order fixes the ids 1 to 5 that confirmDelete() tests. The empty texts, ids 1, 2 and 5,
  // depend on the selection and the region, so deleteCommand() fills them in before each showing.
  deleteChoice_ = choices(deletePanel_, dl,
                          {QString(), QString(), QStringLiteral("Очистить данный часовой регион"),
                           QStringLiteral("Очистить все регионы страны"), QString()});
  // The array counts from 0 and the ids from 1, so deleteButtons_[4] is the button with id 5. The
  // cast holds because choices() creates nothing but radio buttons.
  for (int i = 0; i < 5; ++i) deleteButtons_[i] = static_cast<QRadioButton*>(deleteChoice_->button(i + 1));
  const auto dRow = MakeButtonRow(deletePanel_, {"OK", "Отмена"}, kLeadingStretch, kNoMainButton);
  auto [dOk, dCancel] = dRow.buttons;
  dOk->setObjectName(QStringLiteral("deleteOk"));
  dl->addLayout(dRow.layout);
  connect(dOk, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::confirmDelete, this)));
  connect(dCancel, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::hidePanels, this)));
}

// The panel that asks which parameters to restore from the backup.
void TimeRegionWindow::buildRestorePanel() {
  restorePanel_ = panel(QStringLiteral(" Вернуть параметры времени "), this);
  auto* rl = new QVBoxLayout(restorePanel_);
  // Ids 1, 2 and 3 stand for the region, its country and all countries; confirmRestore() maps them
  // to a RegionScope in this order.
  restoreChoice_ = choices(restorePanel_, rl,
                           {QStringLiteral("для данного часового региона"), QStringLiteral("для всех регионов страны"),
                            QStringLiteral("для всех стран")});
  const auto rRow = MakeButtonRow(restorePanel_, {"OK", "Отмена"}, kLeadingStretch, kNoMainButton);
  auto [rOk, rCancel] = rRow.buttons;
  rOk->setObjectName(QStringLiteral("restoreOk"));
  rl->addLayout(rRow.layout);
  connect(rOk, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::confirmRestore, this)));
  connect(rCancel, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::hidePanels, this)));
}

// The panel of the signature and its date stamp.
void TimeRegionWindow::buildSignaturePanel() {
  signaturePanel_ = panel(QStringLiteral(" Поставить дату и подпись "), this);
  auto* sl = new QVBoxLayout(signaturePanel_);
  signature_ = new QLineEdit(signaturePanel_);
  KeepFieldInCp1251(signature_);
  signature_->setObjectName(QStringLiteral("signature"));
  signature_->setMaxLength(static_cast<int>(kMaxSignatureLength));
  // textEdited is sent for the user's typing and not for setText(), so onSignatureEdited() can
  // correct the field without being called again.
  connect(signature_, &QLineEdit::textEdited, this, &TimeRegionWindow::onSignatureEdited);
  stamp_ = new QLineEdit(signaturePanel_);
  // The field is read-only because confirmSignature() parses its text back into the time that goes
  // into the files.
  stamp_->setReadOnly(true);
  stamp_->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: #008080; }"));
  sl->addWidget(new QLabel(QStringLiteral("Подпись"), signaturePanel_));
  sl->addWidget(signature_);
  sl->addWidget(stamp_);
  stampChoice_ = choices(signaturePanel_, sl,
                         {QStringLiteral("для данного часового региона"), QStringLiteral("для всех регионов страны"),
                          QStringLiteral("для всех стран")});
  signEvery_ = new QCheckBox(QStringLiteral("ставить подпись при каждом изменении параметров"), signaturePanel_);
  sl->addWidget(signEvery_);
  const auto sRow = MakeButtonRow(signaturePanel_, {"OK", "Отмена"}, kLeadingStretch, kNoMainButton);
  auto [sOk, sCancel] = sRow.buttons;
  sOk->setObjectName(QStringLiteral("signatureOk"));
  sl->addLayout(sRow.layout);
  connect(sOk, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::confirmSignature, this)));
  connect(sCancel, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeRegionWindow::cancelSignature, this)));
}

// The list on top, the region and the date with the closing buttons under it, the
// editing buttons at the bottom.
void TimeRegionWindow::layOutWindow() {
  auto* editRow = new QHBoxLayout;
  editRow->addWidget(new QLabel(QStringLiteral("Часовой регион"), this));
  for (QPushButton* b : {add_, delete_, change_, save_, restore_, backup_, sign_, export_, import_, refresh_})
    editRow->addWidget(b);
  editRow->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(regions_);
  bottom->addWidget(date_);
  bottom->addStretch(1);
  for (QPushButton* b : {update_, help_, close_}) bottom->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titles_);
  // The stretch factor gives the list the extra height when the window grows; the rows below keep
  // theirs.
  layout->addWidget(periods_, 1);
  layout->addLayout(bottom);
  layout->addLayout(editRow);
}

// The editor of one period, which selects the line it wrote.
void TimeRegionWindow::buildPeriodEditor() {
  editor_ = new PeriodEditorWindow(links_, this);
  // Runs after the editor has written a period, with the first 14 characters of the written line
  // as key. The list is refilled before the search because the old items do not hold the new line.
  // Selecting with the Select flag adds to the selection, so if several lines share the key they
  // are all marked and the last becomes current.
  editor_->afterWrite = [this](const std::string& key) {
    keepRegionChoice_ = true;
    fill();
    for (int i = 0; i < periods_->count(); ++i) {
      const std::string line = FromQString(periods_->item(i)->data(Qt::UserRole).toString());
      if (line.substr(0, 14) == key) {
        periods_->item(i)->setSelected(true);
        periods_->setCurrentRow(i, QItemSelectionModel::Select);
      }
    }
    links_.refreshPlaceWindows();
  };
}

QPushButton* TimeRegionWindow::button(const QString& text, const char* name) {
  auto* b = new QPushButton(text, this);
  b->setObjectName(QString::fromLatin1(name));
  // Inside a dialog push buttons are auto-default, so Enter pressed in a field could trigger one
  // of them. Turning this off prevents a stray command.
  b->setAutoDefault(false);
  return b;
}

// The order matters. Leaving the backup view calls toggleBackupView(), which raises
// keepRegionChoice_, so the flag is lowered after it. Only then does the last fill() rebuild the
// region list and go to the region of the new place line.
void TimeRegionWindow::open(const std::string& currentPlaceLine) {
  placeLine_ = currentPlaceLine;
  EnsureUpdateExchangeFile();
  const Signature s = ReadSignature();
  signature_->setText(ToQString(s.text));
  signEvery_->setChecked(s.signEveryChange);
  if (backupView_) toggleBackupView();
  hidePanels();
  keepRegionChoice_ = false;
  fill();
}

// Empty when no region is chosen; the commands that need a region test for that and return.
std::string TimeRegionWindow::currentRegion() const { return FromQString(regions_->currentText()); }

// A name missing from the list leaves the choice as it was. The rows are not reloaded here, so a
// caller that wants them must call fill() afterwards with the choice kept.
void TimeRegionWindow::selectRegion(const std::string& region) {
  const int i = regions_->findText(ToQString(region));
  if (i >= 0) regions_->setCurrentIndex(i);
}

// Reloads the window from the files. With keepRegionChoice_ off it also rebuilds the region list:
// the first region is the fallback, and the region named in the place line replaces it if the list
// has it. With the flag on, the rows are read for whatever region the box shows. In the normal
// view a missing file may be created empty, so calling this is not purely a read.
void TimeRegionWindow::fill() {
  const std::string placeRegion = TrimmedField(placeLine_, 26, 14);
  if (!keepRegionChoice_) {
    regions_->clear();
    for (const auto& r : ListRegions()) regions_->addItem(ToQString(r));
    regions_->setCurrentIndex(regions_->count() > 0 ? 0 : -1);
    if (!placeRegion.empty()) selectRegion(placeRegion);
  }
  periods_->clear();
  const std::string region = currentRegion();
  if (!region.empty()) {
    const auto folder = backupView_ ? RegionFolder::Backup : RegionFolder::Working;
    const auto path = RegionFilePath(region, folder);
    std::error_code ec;
    // An empty file for the place's region; unwritten, the list below simply stays empty.
    if (!backupView_ && NothingAt(path) && !placeRegion.empty())
      (void)WriteTimeRegionFile(region, {});
    date_->setText(QStringLiteral(" Последние изменения:  ") + QString::fromStdString(RegionFileDate(region)));
    const Lines file = ReadLinesOrDefaults(path);
    std::vector<PeriodRow> rows;
    for (size_t i = 1; i < file.size(); ++i)
      if (auto row = ReadPeriodRow(file[i])) rows.push_back(*row);
    // Orders the rows by key followed by text; rows equal in both keep their order in the file.
    std::stable_sort(rows.begin(), rows.end(), [](const PeriodRow& a, const PeriodRow& b) {
      return a.key + a.text < b.key + b.text;
    });
    for (const auto& row : rows) {
      auto* item = new QListWidgetItem(ToQString(row.text), periods_);
      // The item carries the source line next to the shown text. The editor and the deletion work
      // from this line, taking its first 14 characters as the key of the period.
      item->setData(Qt::UserRole, ToQString(row.line));
    }
  } else {
    date_->clear();
  }
  enableCommands();
}

// In the backup view the editing commands, the list and the region box are disabled, so the backup
// can be looked at but not edited from here. The backup button stays enabled there, as it is the
// way back.
void TimeRegionWindow::enableCommands() {
  const bool region = regions_->currentIndex() >= 0 && !backupView_;
  for (QPushButton* b : {delete_, add_, change_, import_, export_, restore_, sign_}) b->setEnabled(region);
  backup_->setEnabled(regions_->currentIndex() >= 0 || backupView_);
  periods_->setEnabled(!backupView_);
  regions_->setEnabled(!backupView_);
  // Must come last: the loop above sets the change button from the region alone, and this narrows
  // it to the state of the rows.
  updateChangeButton();
}

// Row 0 counts only when it is selected, because it can be the current row without being marked; a
// later row counts as soon as it is current. The count is tested first because item(0) is null in
// an empty list.
void TimeRegionWindow::updateChangeButton() {
  const bool enable = !backupView_ && periods_->count() > 0 &&
                      ((periods_->item(0)->isSelected()) || periods_->currentRow() > 0);
  change_->setEnabled(enable);
}

void TimeRegionWindow::showPanel(QGroupBox* panel) {
  // Over the middle of the period list.
  panel->adjustSize();
  // The list and the panel have the same parent, so their coordinates can be mixed directly. With
  // the list centred at (500, 180) and a panel of 300 by 200, the panel goes to (350, 80). The
  // size has to be adjusted before this, or the offset would come from an old size.
  const QRect list = periods_->geometry();
  panel->move(list.center() - QPoint(panel->width() / 2, panel->height() / 2));
  panel->show();
  panel->raise();
}

void TimeRegionWindow::hidePanels() {
  for (QGroupBox* p : {deletePanel_, restorePanel_, signaturePanel_}) p->hide();
}

// For a change the current row is taken as it is. For an addition it is taken only if it passes
// the same test as in updateChangeButton(), otherwise the last row serves: with six rows and row 0
// current but unmarked, the line of row 5 is returned. An empty list gives an empty string.
std::string TimeRegionWindow::selectedLineOrLast(bool forChange) const {
  int row = periods_->currentRow();
  if (!forChange && !(periods_->count() > 0 && (periods_->item(0)->isSelected() || row > 0)))
    row = periods_->count() - 1;
  if (row < 0 || row >= periods_->count()) return {};
  return FromQString(periods_->item(row)->data(Qt::UserRole).toString());
}

void TimeRegionWindow::addPeriod() {
  hidePanels();
  const std::string region = currentRegion();
  if (region.empty()) return;
  // The editor needs a line to start from, so a region without periods gets a constant one instead
  // of an empty string.
  const std::string line = periods_->count() == 0 ? std::string(kUndeterminedFirstPeriod) : selectedLineOrLast(false);
  editor_->open(PeriodEditorWindow::Mode::Add, region, line);
  // Blocks until the editor closes. The result is not read here: a written period comes back
  // through afterWrite, which refills the list.
  editor_->exec();
}

void TimeRegionWindow::changePeriod() {
  hidePanels();
  const std::string region = currentRegion();
  const int row = periods_->currentRow();
  if (region.empty() || row < 0) return;
  // Only the focused row stays selected.
  periods_->clearSelection();
  periods_->item(row)->setSelected(true);
  // Clearing the selection leaves the current row alone, so the line handed over is that of the
  // row checked above.
  editor_->open(PeriodEditorWindow::Mode::Change, region, selectedLineOrLast(true));
  editor_->exec();
}

// With no line selected the only thing to delete is the region itself, so the question is asked at
// once. Otherwise the panel opens, with its texts in singular or plural and with the name of the
// region.
void TimeRegionWindow::deleteCommand() {
  hidePanels();
  const QString region = ToQString(currentRegion());
  if (region.isEmpty()) return;
  const int selected = static_cast<int>(periods_->selectedItems().size());
  if (selected == 0) {
    deleteRegion(true);
    return;
  }
  clearChoice(deleteChoice_);
  deleteButtons_[0]->setText(selected == 1 ? QStringLiteral("Удалить выделенную строку из списка")
                                           : QStringLiteral("Удалить выделенные строки из списка"));
  deleteButtons_[1]->setText(selected == 1 ? QStringLiteral("Удалить строку для всех регионов страны")
                                           : QStringLiteral("Удалить выделенные строки для всей страны"));
  deleteButtons_[4]->setText(QStringLiteral("Удалить часовой регион ") + region);
  showPanel(deletePanel_);
}

void TimeRegionWindow::deleteRegion(bool ask) {
  const std::string region = currentRegion();
  const QString name = ToQString(region);
  // The question is skipped when the call comes from the panel, where the user has already picked
  // this item and pressed OK.
  if (ask && !Messages().confirm(this, QStringLiteral("Удалить часовой регион ") + name + QStringLiteral(" ?")))
    return;
  const auto path = RegionFilePath(region);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (!DeleteRegionFile(path)) {
    Messages().inform(this, QStringLiteral("Не удалось удалить файл часового региона ") + name + QStringLiteral("."));
    return;
  }
  hidePanels();
  // The region leaves the box before fill() runs. If it were still chosen, fill() would find its
  // file missing and could write an empty one, bringing the region back.
  regions_->removeItem(regions_->currentIndex());
  date_->clear();
  periods_->clear();
  recomputeArchive();
  Messages().inform(this, QStringLiteral("Часовой регион ") + name + QStringLiteral(" удалён."));
  regions_->setCurrentIndex(regions_->count() > 0 ? 0 : -1);
  // Keeps fill() from rebuilding the list and moving to the region of the place line; the first
  // remaining region is shown instead.
  keepRegionChoice_ = true;
  fill();
}

// Choices 1 and 2 delete the selected lines, 3 and 4 empty whole files, 5 removes the region's
// file. The even ones cover the country and the odd ones this region, so choice 4 empties each
// region that CountryRegions() returns.
void TimeRegionWindow::confirmDelete() {
  const int choice = deleteChoice_->checkedId();
  if (choice < 1) {
    Messages().inform(this, QStringLiteral("Выберите нужный пункт."));
    return;
  }
  const std::string region = currentRegion();
  if (choice == 5) {
    deleteRegion(false);
    return;
  }
  // The keys are collected before any refill, which would drop the selection. Other regions of the
  // country are searched by these 14 characters alone, so a line there goes even if the rest of it
  // differs from the selected one.
  std::set<std::string> keys;
  for (const auto* item : periods_->selectedItems())
    keys.insert(FromQString(item->data(Qt::UserRole).toString()).substr(0, 14));
  const std::vector<std::string> scope =
      choice == 2 || choice == 4 ? CountryRegions(ListRegions(), region) : std::vector<std::string>{region};
  if (scope.size() > 1) QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList failed;
  // Made once before the loop, so the files changed by one command are given the same header.
  const std::string header = ChangeHeader();
  for (const auto& r : scope) {
    const bool ok = choice <= 2 ? DeletePeriodLines(RegionFilePath(r), keys, header) : EmptyRegionFile(RegionFilePath(r));
    if (!ok) failed << ToQString(r);
  }
  if (scope.size() > 1) QApplication::restoreOverrideCursor();
  // Runs even if some files failed, because the others may already have changed. The failures are
  // reported after it, with the list up to date.
  afterChange();
  if (!failed.isEmpty())
    Messages().inform(this, QStringLiteral("Не удалось записать файлы регионов: ") + failed.join(QStringLiteral(", ")) +
                                QStringLiteral(".\nЭти файлы остались прежними."));
}

// The list is refilled with the region kept, then the place windows are refreshed, and the archive
// is recomputed last, from files that are already written.
void TimeRegionWindow::afterChange() {
  keepRegionChoice_ = true;
  fill();
  links_.refreshPlaceWindows();
  hidePanels();
  recomputeArchive();
}

void TimeRegionWindow::recomputeArchive() {
  RecomputeArchiveAfterChange(this, links_.mode(), PlaceMatching::CoordinatesOrNearbyName);
}

void TimeRegionWindow::showRestore() {
  hidePanels();
  clearChoice(restoreChoice_);
  showPanel(restorePanel_);
}

void TimeRegionWindow::confirmRestore() {
  const int choice = restoreChoice_->checkedId();
  if (choice < 1) {
    Messages().inform(this, QStringLiteral("Выберите нужный пункт."));
    return;
  }
  // Remembered now, because the refill below rebuilds the box and may choose another region.
  const std::string region = currentRegion();
  const auto scope = choice == 1 ? RegionScope::Region : choice == 2 ? RegionScope::Country
                                                                     : RegionScope::AllCountries;
  // Only a single region is checked for a copy beforehand; for the wider scopes the result of the
  // restore tells how it went.
  if (scope == RegionScope::Region && !BackupExists(region)) {
    Messages().inform(this, QStringLiteral("Для этого региона резервной копии не существует."));
    return;
  }
  if (!Messages().confirm(this, QStringLiteral("Будет использована резервная копия от ") + ToQString(BackupDate())))
    return;
  if (scope != RegionScope::Region) QApplication::setOverrideCursor(Qt::WaitCursor);
  const RestoreResult r = RestoreRegions(scope, region);
  if (scope != RegionScope::Region) QApplication::restoreOverrideCursor();
  // The region list is rebuilt (restored regions come back) and the region stays chosen.
  keepRegionChoice_ = false;
  // This first refill rebuilds the list and lands on the region of the place line. selectRegion()
  // then moves the box back without loading rows, so a second refill with the choice kept is
  // needed to show the right periods.
  fill();
  selectRegion(region);
  keepRegionChoice_ = true;
  fill();
  links_.refreshPlaceWindows();
  hidePanels();
  recomputeArchive();
  // A write failure takes precedence: damaged copies are named only when there was none. Both
  // messages give the number of files restored.
  if (r.failed)
    Messages().inform(this, QStringLiteral("Не удалось записать все файлы регионов; возвращено: %1.")
                                .arg(QString::fromStdString(CountedNoun(r.copied, "файл", "файла", "файлов"))));
  else if (!r.damaged.empty()) {
    QStringList names;
    for (const std::string& name : r.damaged) names << ToQString(name);
    Messages().inform(this, QStringLiteral("Резервные копии регионов %1 повреждены (обрезаны или содержат "
                                           "нечитаемые строки): эти регионы оставлены как были. Возвращено: %2.")
                                .arg(names.join(QStringLiteral(", ")),
                                     QString::fromStdString(CountedNoun(r.copied, "файл", "файла", "файлов"))));
  } else
    Messages().inform(this, QStringLiteral("Параметры времени возвращены."));
}

void TimeRegionWindow::toggleBackupView() {
  hidePanels();
  // The flag is flipped before the rest, because the colours, the title and the folder that fill()
  // reads all follow from it. The region stays the same, so the two versions of one region can be
  // compared.
  backupView_ = !backupView_;
  periods_->setStyleSheet(QString::fromLatin1(backupView_ ? kBackupListStyle : kListStyle));
  backup_->setChecked(backupView_);
  setWindowTitle(backupView_ ? QStringLiteral("Параметры времени - резервная копия от ") + ToQString(BackupDate())
                             : QString::fromUtf8(kTitle));
  keepRegionChoice_ = true;
  fill();
}

void TimeRegionWindow::showSignature() {
  hidePanels();
  clearChoice(stampChoice_);
  // The time is taken when the panel opens and not when OK is pressed, so the files receive the
  // stamp the user saw.
  stamp_->setText(ToQString(CurrentStampText()));
  showPanel(signaturePanel_);
}

void TimeRegionWindow::onSignatureEdited() {
  const SignatureCheck c = CheckSignatureText(FromQString(signature_->text()));
  // Accepted text is left untouched. Refused text is replaced by the version the check returned,
  // and the caret is set after that because setText() moves it to the end.
  if (!c.refused) return;
  signature_->setText(ToQString(c.text));
  signature_->setCursorPosition(static_cast<int>(c.caret));
  Messages().inform(this, QStringLiteral("Допускаются только латинские буквы, цифры, пробел, а также\n"
                                         "некоторые компьютерные символы и знаки пунктуации."));
}

// Cancelling stamps no file, but the signature and the check box are still saved for the next
// opening.
void TimeRegionWindow::cancelSignature() {
  hidePanels();
  if (!WriteSignature({FromQString(signature_->text()), signEvery_->isChecked()}))
    Messages().inform(this, QStringLiteral("Не удалось записать файл Signature."));
}

void TimeRegionWindow::confirmSignature() {
  // The text is checked once more, so what is saved and stamped has passed the check whatever way
  // it got into the field.
  const std::string text = CheckSignatureText(FromQString(signature_->text())).text;
  if (!WriteSignature({text, signEvery_->isChecked()})) {
    Messages().inform(this, QStringLiteral("Не удалось записать файл Signature."));
    return;
  }
  // The header is built from the shown stamp, parsed back into a time key, and from the checked
  // signature. The signature file is already written here, so it stays saved even if no item is
  // chosen or the question below is declined.
  const std::string header = TimeRegionHeader(StampTimeKey(FromQString(stamp_->text())), text);
  const int choice = stampChoice_->checkedId();
  if (choice < 1) {
    Messages().inform(this, QStringLiteral("Выберите нужный пункт."));
    return;
  }
  static const char* const kQuestions[3] = {"Поставить дату и подпись для данного региона?",
                                            "Поставить дату и подпись для всех регионов страны?",
                                            "Поставить дату и подпись для всех часовых регионов?"};
  // The questions stand in the order of the radio buttons, and ids start at 1, so choice 2 asks
  // kQuestions[1].
  if (!Messages().ask(this, QString(), QString::fromUtf8(kQuestions[choice - 1]), true)) return;
  const std::string region = currentRegion();
  const std::vector<std::string> scope = choice == 1   ? std::vector<std::string>{region}
                                         : choice == 2 ? CountryRegions(ListRegions(), region)
                                                       : ListRegions();
  if (choice > 1) QApplication::setOverrideCursor(Qt::WaitCursor);
  QStringList failed;
  for (const auto& r : scope)
    if (!StampRegionFile(RegionFilePath(r), header)) failed << ToQString(r);
  if (choice > 1) QApplication::restoreOverrideCursor();
  // Refills the list without going through afterChange(), so stamping neither refreshes the place
  // windows nor recomputes the archive.
  keepRegionChoice_ = true;
  fill();
  hidePanels();
  if (!failed.isEmpty())
    Messages().inform(this, QStringLiteral("Не удалось записать файлы регионов: ") + failed.join(QStringLiteral(", ")) +
                                QStringLiteral(".\nЭти файлы остались прежними."));
  else
    QApplication::beep();
}

// Leaves the backup view first, so the next showing starts from the normal one. If the base class
// goes on to reject(), the flag is already down there and the view is not switched twice.
void TimeRegionWindow::closeEvent(QCloseEvent* event) {
  if (backupView_) toggleBackupView();
  QDialog::closeEvent(event);
}

// Reached by Esc and by the close button. The panels and the backup view are put away before the
// base class ends the dialog.
void TimeRegionWindow::reject() {
  hidePanels();
  if (backupView_) toggleBackupView();
  QDialog::reject();
}

}  // namespace vm
