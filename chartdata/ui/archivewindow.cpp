/*
 * Shows the archive, a selection from it or an external file as a sortable list, and passes the
 * chosen chart to the rest of the program. fillList() reads the file into fileLines_, and
 * showEntries() derives the sorted entries_ and the visible rows from it; row i of the list shows
 * entries_[i], which the selection, search and opening code rely on. Opening runs from activate()
 * through a short timer to pick(), where the caller mode decides who receives the chart. An
 * external file can only be viewed: external_ turns off sorting, deletion and the buttons that act
 * on the archive.
 */
#include "chartdata/ui/archivewindow.h"

#include "chartdata/archive.h"
#include "chartdata/archiveread.h"
#include "chartdata/chartfiles.h"
#include "chartdata/currentchart.h"
#include "chartdata/datastores.h"
#include "chartdata/recompute.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/buttonrow.h"
#include "ui/failureguard.h"
#include "ui/fixedfont.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <set>

namespace vm {
namespace {

struct Header {
  const char* caption;
  const char* hint;
  // Width in characters of the fixed-pitch font; the constructor multiplies it by the width of the
  // digit 0.
  int chars;
};
// The order matters: entry i belongs to sort column i + 1, the number clickHeader() and
// paintHeaders() work with.
constexpr Header kHeaders[5] = {
    {"  Имя", " Сортировать по имени ", 28},
    {"Дата и время (GMT)", " Сортировать по дате и времени ", 22},
    {"Широта", " Сортировать по широте ", 10},
    {"Долгота", " Сортировать по долготе ", 11},
    {" Населённый пункт", " Сортировать по названию населённого пункта ", 28},
};
constexpr const char* kChooseLine = "Выделите в списке нужную строку.";
constexpr const char* kChooseChart =
    "Выберите гороскоп в списке: щёлкните по его строке или перейдите к ней стрелками, "
    "затем нажмите Enter.";
constexpr const char* kListEmpty = "В списке нет ни одного гороскопа.";

}  // namespace

ArchiveWindow::ArchiveWindow(ChartDataLinks& links, ChartData& chart, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), links_(links), chart_(chart) {
  setObjectName(QStringLiteral("ArchiveWindow"));
  setWindowTitle(QStringLiteral("Архив"));
  const QFont mono = FixedPitchFont(10);
  const QFontMetrics fm(mono);
  // In a fixed-pitch font one digit stands for the width of any column, so header and list widths
  // are given in characters.
  const int charWidth = fm.horizontalAdvance(QLatin1Char('0'));

  auto* headerRow = new QHBoxLayout;
  headerRow->setSpacing(0);
  headerRow->setContentsMargins(2, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(kHeaders[i].caption), this);
    b->setToolTip(QString::fromUtf8(kHeaders[i].hint));
    b->setCheckable(true);
    // A click on a header leaves the keyboard focus where it was, so arrows and typed letters
    // still reach the list.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(charWidth * kHeaders[i].chars);
    b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 2px;"));
    connect(b, &QPushButton::clicked, this, GuardedCommand(this, [this, i] { clickHeader(i + 1); }));
    headers_[i] = b;
    headerRow->addWidget(b);
  }
  headerRow->addStretch(1);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("archiveList"));
  list_->setFont(mono);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setUniformItemSizes(true);
  list_->setMinimumWidth(charWidth * 120 + 30);
  // The list receives the keys, not this window, so Enter, Delete and the name search are caught
  // in eventFilter().
  list_->installEventFilter(this);
  connect(list_, &QListWidget::itemSelectionChanged, this, &ArchiveWindow::refreshButtons);
  connect(list_, &QListWidget::itemDoubleClicked, this, &ArchiveWindow::activate);

  hint_ = new QLabel(QStringLiteral("Кликните по нужному заголовку таблицы для сортировки списка"), this);

  const auto buttons = MakeButtonRow(
      this, {"Открыть", "В новом окне", "Удалить", "Наверх", "Селекция", "Заметки", "Справка", "Закрыть"},
      kNoStretch, kNoMainButton);
  const auto& b = buttons.buttons;
  open_ = b[0], newWindow_ = b[1], delete_ = b[2], top_ = b[3];
  selection_ = b[4], notes_ = b[5], help_ = b[6], close_ = b[7];
  // Escape therefore works as the close button does, including the closing of the selection
  // window.
  close_->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(open_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&ArchiveWindow::openChosen, this)));
  connect(newWindow_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&ArchiveWindow::openInNewWindow, this)));
  connect(delete_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&ArchiveWindow::deleteChosen, this)));
  connect(top_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&ArchiveWindow::moveChosenToTop, this)));
  connect(selection_, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.showSelectionWindow(); }));
  connect(notes_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&ArchiveWindow::openNotes, this)));
  connect(help_, &QPushButton::clicked, this, GuardedCommand(this, [this] { links_.openHelpTopic("Архив"); }));
  // The window is only hidden, so its list and sort column are still there when it is shown again.
  connect(close_, &QPushButton::clicked, this, GuardedCommand(this, [this] {
            links_.closeSelectionWindow();
            hide();
          }));

  purposeLabel_ = new QLabel(this);
  purposeLabel_->setObjectName(QStringLiteral("pickPurpose"));
  purposeLabel_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
  purposeLabel_->setVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(purposeLabel_);
  layout->addLayout(headerRow);
  layout->addWidget(list_, 1);
  layout->addWidget(hint_);
  layout->addLayout(buttons.layout);
  resize(charWidth * 120 + 60, 560);
  // Brings the header marks and the buttons in line with the empty list before anything is loaded.
  paintHeaders();
  refreshButtons();

  // The recomputation an update of the time regions asked for. No chart is shown yet when
  // the window is made: the first chart the main window computes reads the new archive.
  if (RunRequestedArchiveRecomputation() == RequestedRecomputation::Failed)
    Messages().inform(nullptr, QStringLiteral(
                                   "Архив не пересчитан по новым таблицам часовых зон: не "
                                   "удаётся прочитать или записать архив (DataBase.dat) или "
                                   "атлас (cities.dat). Пересчёт будет выполнен при "
                                   "следующем запуске."));
}

// Changes only the wording of the first column, a name for ChartKind::None and a title for the
// other kinds; the entries are not touched.
void ArchiveWindow::setFamily(ChartKind family) {
  const bool persons = family == ChartKind::None;
  headers_[0]->setText(persons ? QStringLiteral("  Имя") : QStringLiteral("  Название"));
  headers_[0]->setToolTip(persons ? QStringLiteral(" Сортировать по имени ")
                                  : QStringLiteral(" Сортировать по названию "));
}

// The label changes at once, but the window title takes up the purpose only at the next
// fillList().
void ArchiveWindow::setPickPurpose(const QString& purpose) {
  purpose_ = purpose;
  purposeLabel_->setText(purpose);
  purposeLabel_->setVisible(!purpose.isEmpty());
}

void ArchiveWindow::fillList(char listKind) {
  listKind_ = listKind;
  // Must be reset before refreshButtons(), which would otherwise leave the buttons disabled after
  // an external file was shown.
  external_ = false;
  listFile_ = ArchiveListPath(listKind);
  // A list that cannot be read is told below, in the window's own words.
  const std::optional<Lines> read = ReadLines(listFile_);
  // A failed read goes on with no lines, so the old rows disappear; read itself is kept to tell
  // this case from an empty archive further down.
  fileLines_ = read ? *read : Lines{};
  const bool selection = listKind == kListSelection;
  list_->setStyleSheet(selection ? QStringLiteral("QListWidget { background: rgb(204,255,238); }")
                                 : QStringLiteral("QListWidget { background: rgb(208,245,255); }"));
  // Has to come before the search for the current chart, which walks the new rows and entries_
  // side by side.
  showEntries();
  // The current chart chosen, so that the line that looks chosen is the one Enter opens;
  // no caret at all when the list does not hold it, not even when the list takes the focus
  // (a caret set by the view itself keeps the toolkit from framing the first line).
  const std::string& id = chart_.archiveId;
  list_->setCurrentIndex(QModelIndex());
  // The loop does not stop at a match, so if an id stood in the list twice, the last such row
  // would end up chosen.
  for (int i = 0; i < list_->count(); ++i)
    if (EntryArchiveId(entries_[static_cast<size_t>(i)]) == id) {
      list_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
      list_->scrollToItem(list_->item(i));
    }
  const size_t count = entries_.size();
  const QString caption =
      count == 0 ? QStringLiteral("Архив пуст") : ArchiveCaption(selection, count).toQString();
  // With a purpose set, the title is the purpose, a dash and the caption.
  setWindowTitle(purpose_.isEmpty() ? caption : purpose_ + QStringLiteral(" — ") + caption);
  for (QPushButton* b : {open_, newWindow_, delete_, top_, selection_, notes_, help_})
    b->setVisible(true);
  // Called directly because a list with nothing chosen may send no selection signal, while the
  // buttons also depend on the number of rows.
  refreshButtons();
  if (read && !selection) {
    // A damaged archive is not shown as a shorter one: say what is wrong with it.
    if (const Utf8Text damage = ArchiveDamageMessage(fileLines_); !damage.empty())
      Messages().inform(this, damage.toQString());
  }
  if (!read) {
    // A list that cannot be read is not an empty archive: say so.
    setWindowTitle(QStringLiteral("Архив недоступен"));
    // A selection has its own fixed text. For the archive the text depends on the state of the
    // store, and an empty one is replaced by the general message below.
    Utf8Text text = selection ? Utf8Text("Не удаётся прочитать файл выборки P1.")
                              : DataStoreMessage(DataStore::Archive, DataStoreState(DataStore::Archive));
    if (text.empty()) text = "Не удаётся прочитать архив гороскопов (файл DataBase.dat).";
    Messages().inform(this, text.toQString());
  }
}

void ArchiveWindow::showExternalFile(const std::filesystem::path& file, const QString& caption) {
  external_ = true;
  listFile_ = file;
  fileLines_ = ReadLinesOrDefaults(file);
  // The file's own order is the only one used for an external file, so the sort column is reset
  // and the header marks are cleared with it.
  sortColumn_ = ArchiveSortColumn::File;
  paintHeaders();
  // No list kind is given here, unlike in showEntries(), and the result is not sorted.
  entries_ = ArchiveEntries(fileLines_, std::nullopt);
  list_->clear();
  for (const auto& e : entries_) list_->addItem(ToQString(ArchiveShownEntry(e)));
  setWindowTitle(caption);
  refreshButtons();
}

void ArchiveWindow::showEntries() {
  Lines entries = ArchiveEntries(fileLines_, listKind_);
  // Sorting works on a fresh extract of fileLines_, so the file's order is never lost and can be
  // restored without reading again.
  entries_ = SortedArchiveEntries(std::move(entries), sortColumn_);
  // This also drops the selection. fillList() chooses the current chart again afterwards; a click
  // on a header leaves nothing chosen.
  list_->clear();
  QStringList items;
  for (const auto& e : entries_) items << ToQString(ArchiveShownEntry(e));
  list_->addItems(items);
}

// Only stores the column and marks its header; the rows keep their order until showEntries() runs
// again.
void ArchiveWindow::setSortColumn(ArchiveSortColumn column) {
  sortColumn_ = column;
  paintHeaders();
}

void ArchiveWindow::clickHeader(int column) {
  const auto c = static_cast<ArchiveSortColumn>(column);
  // A second click on the same header returns to the file's order: the first click on column 3
  // sorts by it, the next one sets File.
  sortColumn_ = sortColumn_ == c ? ArchiveSortColumn::File : c;
  // A checkable button toggles itself when clicked, so the marks are set again from sortColumn_,
  // which also clears the previous header.
  paintHeaders();
  if (external_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  showEntries();
  QApplication::restoreOverrideCursor();
  refreshButtons();
}

void ArchiveWindow::paintHeaders() {
  for (int i = 0; i < 5; ++i) headers_[i]->setChecked(static_cast<int>(sortColumn_) == i + 1);
}

// The charts come in the order of the rows, not in the order they were clicked, so front() is the
// topmost chosen one. Notes, opening and picking use only that one. The line in each item is the
// one read into fileLines_, not a new read of the file.
std::vector<ChosenChart> ArchiveWindow::chosenCharts() const {
  std::vector<ChosenChart> out;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) {
      const std::string& e = entries_[static_cast<size_t>(i)];
      const std::string id = EntryArchiveId(e);
      out.push_back({id, EntryName(e), lineOfId(id)});
    }
  return out;
}

void ArchiveWindow::refreshButtons() {
  const bool chosen = !list_->selectedItems().isEmpty();
  if (external_) {
    for (QPushButton* b : {open_, newWindow_, delete_, top_, selection_, notes_, help_})
      b->setEnabled(false);
    return;
  }
  help_->setEnabled(true);
  for (QPushButton* b : {open_, newWindow_, delete_, notes_}) b->setEnabled(chosen);
  // Moving up makes sense from two rows on. In the file's order the row 0 is already at the top,
  // so the button is off there; under another sorting row 0 says nothing about the place in the
  // file, so it stays on.
  top_->setEnabled(chosen && list_->count() >= 2 &&
                   (sortColumn_ != ArchiveSortColumn::File || list_->currentRow() != 0));
  selection_->setEnabled(list_->count() > 0);
}

void ArchiveWindow::deleteChosen() {
  // Collected before the question and the rewrite, since refill() replaces the rows the selection
  // refers to.
  const auto charts = chosenCharts();
  if (charts.empty()) {
    Messages().inform(this, QString::fromUtf8(kChooseLine));
    return;
  }
  const QString question = charts.size() == 1 ? QStringLiteral("Удалить строку из архива?")
                                              : QStringLiteral("Удалить строки из архива?");
  if (!Messages().ask(this, QString(), question, true)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ArchiveDeletion done = DeleteArchiveCharts(charts, listFile_, lockWait_);
  QApplication::restoreOverrideCursor();
  QApplication::beep();
  QDir::setCurrent(QString::fromStdString(ProgramFolder::root().string()));
  // The list is refilled before the outcome is told, so the message appears over the current
  // state. At most one of the messages below is shown, the first that applies.
  refill();
  if (done.busy)
    Messages().inform(this, SharedFileBusyText(kArchiveFileName).toQString());
  else if (done.changed)
    Messages().inform(this, ArchiveChangedText(true).toQString());
  else if (!done.archiveWritten)
    Messages().inform(this, QStringLiteral("Не удалось записать архив: ничего не удалено."));
  else if (done.chartFilesNotRemoved > 0)
    Messages().inform(this, QStringLiteral("Не все файлы удалённых гороскопов удалось перенести в папку Reserve "
                                           "(файл открыт другой программой?)."));
}

void ArchiveWindow::moveChosenToTop() {
  const auto charts = chosenCharts();
  if (charts.empty()) {
    Messages().inform(this, QString::fromUtf8(kChooseLine));
    return;
  }
  // Refused only for a single chart that is first in the file's order. Several charts go ahead
  // even if the first row is among them, since the others still have to move.
  if (charts.size() == 1 && list_->item(0)->isSelected() &&
      sortColumn_ == ArchiveSortColumn::File) {
    Messages().inform(this, QStringLiteral("Эта строка уже находится наверху списка."));
    return;
  }
  const QString question = charts.size() == 1 ? QStringLiteral("Поднять эту строку наверх?")
                                              : QStringLiteral("Поднять эти строки наверх?");
  if (!Messages().ask(this, QString(), question, true)) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const SharedRewrite moved = MoveArchiveChartsToTop(charts, listFile_, lockWait_);
  QApplication::beep();
  QDir::setCurrent(QString::fromStdString(ProgramFolder::root().string()));
  // Under another sorting the move would not be visible, so the list goes back to the file's order
  // before it is refilled.
  sortColumn_ = ArchiveSortColumn::File;
  paintHeaders();
  refill();
  QApplication::restoreOverrideCursor();
  if (moved == SharedRewrite::Busy) Messages().inform(this, SharedFileBusyText(kArchiveFileName).toQString());
  else if (moved == SharedRewrite::Changed) Messages().inform(this, ArchiveChangedText(false).toQString());
  else if (moved == SharedRewrite::Failed) Messages().inform(this, QStringLiteral("Не удалось записать архив."));
}

// Looks in the lines last read, not in the file; an id that is not there gives an empty string,
// which openNotes() takes as a reason to do nothing.
std::string ArchiveWindow::lineOfId(const std::string& id) const {
  if (auto i = FindArchiveLine(fileLines_, id)) return fileLines_[*i];
  return {};
}

void ArchiveWindow::openNotes() {
  const auto charts = chosenCharts();
  if (charts.empty()) {
    Messages().inform(this, QString::fromUtf8(kChooseLine));
    return;
  }
  const std::string line = lineOfId(charts.front().id);
  if (line.empty()) return;
  links_.openChartNotes(ChartNotesPath(line));
  QDir::setCurrent(QString::fromStdString(ProgramFolder::root().string()));
}

void ArchiveWindow::openInNewWindow() {
  const auto charts = chosenCharts();
  if (charts.empty()) {
    Messages().inform(this, QString::fromUtf8(kChooseLine));
    return;
  }
  // The id is handed over through the file OPEN, so the new instance is started only once that
  // file has been written.
  if (WriteLines(ProgramFolder::path("OPEN"), {charts.front().id})) links_.startNewInstance();
}

void ArchiveWindow::openChosen() {
  // Tells the mode before the selection is checked, so it happens even when nothing is chosen and
  // only the hint appears.
  if (links_.mode().callerMode() == CallerMode::OpenChart) links_.mode().natalChartChosen();
  if (list_->selectedItems().isEmpty()) {
    Messages().inform(this, QString::fromUtf8(kChooseLine));
    return;
  }
  activate();
}

void ArchiveWindow::activate() {
  const auto charts = chosenCharts();
  if (charts.empty()) return;
  // An external entry is described in a box and never reaches pick().
  if (external_) {
    const std::string& e = entries_[static_cast<size_t>(list_->row(list_->selectedItems().front()))];
    Messages().inform(this, BoxText(ExternalEntryDescription(e)));
    return;
  }
  const bool opens = links_.mode().callerMode() == CallerMode::OpenChart;
  if (opens) links_.setBusyCursor(true);
  // The window stays only when a chart is opened while the selection window is visible; pick()
  // then minimizes it instead.
  if (!(opens && links_.selectionWindowVisible())) hide();
  // Makes pick() read the selection and not an id left by pickPreset().
  pickPreset_ = false;
  // The delay returns control to the event loop, so hiding the window and changing the cursor can
  // take effect before the work starts.
  GuardedSingleShot(60, this, [this] { pick(); });
}

// Takes the id from the caller, so a chart can be picked without being chosen in the list. It
// follows the same timer path as activate().
void ArchiveWindow::pickPreset(const std::string& archiveId) {
  pickedId_ = archiveId;
  pickPreset_ = true;
  GuardedSingleShot(60, this, [this] { pick(); });
}

void ArchiveWindow::pick() {
  links_.closing().closeHelpViewer();
  links_.closing().closeTimeDynamics();
  links_.mode().archivePickStarted();
  // The selection is read when the timer fires, not when activate() ran, so it may have become
  // empty; the busy cursor is then taken back.
  if (!pickPreset_) {
    const auto charts = chosenCharts();
    if (charts.empty()) {
      links_.setBusyCursor(false);
      return;
    }
    pickedId_ = charts.front().id;
  }
  // A preset id serves one pick only.
  pickPreset_ = false;
  ArchivePick p;
  p.callerMode = links_.mode().callerMode();
  p.archiveId = pickedId_;
  // The archive is read again here, so a hand-off does not depend on the possibly older
  // fileLines_.
  if (p.callerMode != CallerMode::OpenChart) {
    // A hand-off takes the line of the picked id only: never another chart's line.
    const PickLine found = ArchiveLineForPick(ReadArchiveTellingWhy(), pickedId_);
    if (found.status != PickLineStatus::Found) {
      links_.setBusyCursor(false);
      Messages().inform(this, PickLineMessage(found.status, pickedId_).toQString());
      return;
    }
    p.line = found.line;
  }
  // For OpenChart the line is still empty at this point, and that branch works with the id alone.
  const ChartData chart = ParseArchiveLine(p.line);
  p.name = chart.name;

  switch (p.callerMode) {
    case CallerMode::OpenChart:
      // Also decides which row fillList() chooses the next time the list is filled.
      chart_.archiveId = pickedId_;
      links_.chart().openArchiveChart(pickedId_);
      break;
    case CallerMode::SolarReturn: {
      const QDate today = QDate::currentDate();
      // The year depends on the day and month of the chart compared with today's date.
      p.solarReturnYear =
          SolarReturnYear(chart.moment.day, chart.moment.month, today.day(), today.month(), today.year());
      links_.handOverArchivePick(p);
      break;
    }
    case CallerMode::DailyForecast:
      (void)WriteLines(ProgramFolder::path("DNF"), {});  // a marker only; its loss is harmless
      links_.handOverArchivePick(p);
      break;
    case CallerMode::LongTermForecast:
    case CallerMode::MonthForecast:
    case CallerMode::ConceptionOrRectification: {
      std::error_code ec;
      // The folder is made before the hand-off. Only the long-term forecast has its own folder
      // here; the other two modes of this branch share the month forecast folder.
      std::filesystem::create_directories(p.callerMode == CallerMode::LongTermForecast
                                              ? LongTermForecastFolder(p.name, pickedId_)
                                              : MonthForecastFolder(p.name, pickedId_),
                                          ec);
      links_.handOverArchivePick(p);
      break;
    }
    case CallerMode::SecondSynastryPartner:
      // A chart cannot be its own partner: the window hidden by activate() comes back for another
      // choice, and nothing is handed over.
      if (pickedId_ == links_.firstSynastryPartnerId()) {
        QApplication::beep();
        show();
        break;
      }
      links_.handOverArchivePick(p);
      break;
    case CallerMode::FirstSynastryPartner:
    case CallerMode::LunarReturn: links_.handOverArchivePick(p); break;
    default: break;
  }
  // Only an opened chart with the selection window visible keeps both windows available; in the
  // other cases the selection window is closed.
  if (p.callerMode == CallerMode::OpenChart && links_.selectionWindowVisible()) showMinimized();
  else links_.closeSelectionWindow();
  links_.setBusyCursor(false);
}

bool ArchiveWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    const bool chosen = !list_->selectedItems().isEmpty();
    // Returning true keeps the key from the list, so the view does not handle Enter a second time.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      // Enter with nothing chosen says what to do.
      if (chosen) activate();
      else Messages().inform(this, QString::fromUtf8(list_->count() == 0 ? kListEmpty : kChooseChart));
      return true;
    }
    // The first arrow into a list with nothing chosen chooses the line under the caret (the
    // current chart's), also where the caret cannot move on (the only line, the last one).
    const bool arrow = k->key() == Qt::Key_Down || k->key() == Qt::Key_Up ||
                       k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
                       k->key() == Qt::Key_PageDown || k->key() == Qt::Key_PageUp;
    if (arrow && !chosen && list_->count() > 0 && k->modifiers() == Qt::NoModifier) {
      // currentRow() is -1 without a caret, which becomes row 0.
      const int row = std::max(0, list_->currentRow());
      // In a list of five rows with the caret on row 4, Down cannot move on, so row 4 is chosen
      // here. With the caret on row 2 the key goes on to the view, which moves and chooses by
      // itself. Without a caret each of these keys chooses row 0.
      const bool stays = (k->key() == Qt::Key_Down && row == list_->count() - 1) ||
                         (k->key() == Qt::Key_Up && row == 0) || list_->currentRow() < 0;
      if (stays) {
        list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        return true;
      }
    }
    // Letters find a name; the letter Л is a name's first letter here, not a deletion.
    if (chosen && !external_ && (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace)) {
      deleteChosen();
      return true;
    }
    // Tried last, so the keys handled above never become part of a typed name.
    if (findTypedName(*k)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool ArchiveWindow::findTypedName(const QKeyEvent& key) {
  const QString text = key.text();
  // Control keys such as Tab have no text or a character outside this set, so they go on to the
  // list.
  if (text.size() != 1 || !(text[0].isLetterOrNumber() || text[0] == QLatin1Char(' ') ||
                            text[0] == QLatin1Char('-') || text[0] == QLatin1Char('.')))
    return false;
  // Shift and the keypad are allowed because they take part in normal typing; a combination with
  // Ctrl or Alt is left to others.
  if ((key.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  // Letters typed in quick succession form one beginning of a name: the second letter narrows the
  // search made for the first. A pause longer than the keyboard input interval starts a new name,
  // as does the very first key, when the timer is not yet running.
  if (!typedAt_.isValid() || typedAt_.elapsed() > QApplication::keyboardInputInterval())
    typedName_.clear();
  typedAt_.start();
  // Converted because the entries are compared in Windows-1251.
  typedName_ += Utf8ToCp1251(text.toStdString());
  // After a miss the typed text is kept, so further letters add to it until the pause clears it.
  if (const auto row = FirstEntryNamedLike(entries_, typedName_)) {
    list_->setCurrentRow(static_cast<int>(*row), QItemSelectionModel::ClearAndSelect);
    list_->scrollToItem(list_->currentItem());
  } else {
    QApplication::beep();  // no name begins so: the chosen line stays
  }
  // The key counts as used even after a miss, so the list's own keyboard search does not move the
  // row.
  return true;
}

}  // namespace vm
