/*
 * Runs the update of the time-region files and the atlas in two rounds, a listing and then an
 * installation, with update.pro as the record of the state. A listing request writes its code
 * there and starts the job; the answer timer looks for the answer code and fills the list.
 * Applying writes the download code, and the install timer waits for downloaded_ before it reads,
 * asks about and installs the files. awaited_, listed_ and installing_ say which round is under
 * way, and stateTick derives the widgets from the last two. Ways out of a round put the idle code
 * back, and a listing also puts back the last-install line it borrowed.
 */
#include "chartdata/ui/timeupdatewindow.h"
#include "ui/buttonrow.h"

#include "chartdata/recompute.h"
#include "chartdata/timeupdatejob.h"
#include "chartdata/ui/archiverecompute.h"
#include "chartdata/ui/chartdatalinks.h"
#include "ui/cp1251field.h"
#include "ui/failureguard.h"
#include "ui/fixedfont.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {

namespace {

const QString kPrefix = QStringLiteral("http://");
const QString kSecurePrefix = QStringLiteral("https://");
const QString kArrowUp = QStringLiteral("  \u25B2");
const QString kArrowDown = QStringLiteral("  \u25BC");
const QColor kListedColour(208, 255, 245);

}  // namespace

// The answer timer runs from here on, with the window hidden too, since the daily check depends on
// it. The state timer runs from showEvent to hideEvent, the install timer from apply until the
// download is dealt with. reset() comes after all widgets and timers exist because it reaches them
// through stopInstalling and stateTick.
TimeUpdateWindow::TimeUpdateWindow(ChartDataLinks& links, QWidget* parent)
    : QDialog(parent), links_(links), job_(new TimeUpdateJob(this)) {
  setWindowTitle(QStringLiteral("Обновление параметров времени"));
  auto* top = new QVBoxLayout(this);

  auto* resourceRow = new QHBoxLayout;
  resourceRow->addWidget(new QLabel(QStringLiteral("Веб-ресурс")));
  resource_ = new QLineEdit;
  KeepFieldInCp1251(resource_);
  resource_->setObjectName(QStringLiteral("resource"));
  resourceRow->addWidget(resource_, 1);
  top->addLayout(resourceRow);

  auto* headers = new QHBoxLayout;
  headers->setSpacing(0);
  fileHeader_ = new QPushButton;
  dateHeader_ = new QPushButton;
  for (QPushButton* h : {fileHeader_, dateHeader_}) {
    h->setFlat(true);
    h->setFont(FixedPitchFont(10));
    h->setStyleSheet(QStringLiteral("text-align: left"));
  }
  headers->addWidget(fileHeader_, 3);
  headers->addWidget(dateHeader_, 2);
  top->addLayout(headers);

  files_ = new QListWidget;
  files_->setFont(FixedPitchFont(10));
  files_->setMinimumSize(560, 240);
  top->addWidget(files_, 1);

  automatic_ = new QCheckBox(QStringLiteral("автоматически обновлять параметры времени"));
  top->addWidget(automatic_);
  progress_ = new QProgressBar;
  progress_->setRange(0, 100);
  top->addWidget(progress_);

  const auto buttons = MakeButtonRow(
      this, {"Показать новые", "Показать все", "Применить", "Отмена", "Справка", "Закрыть"}, kNoStretch, 2);
  const auto& b = buttons.buttons;
  showNew_ = b[0], showAll_ = b[1], apply_ = b[2], cancel_ = b[3], help_ = b[4], close_ = b[5];
  top->addLayout(buttons.layout);

  connect(showNew_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeUpdateWindow::showNew, this)));
  connect(showAll_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeUpdateWindow::showAll, this)));
  connect(apply_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeUpdateWindow::apply, this)));
  connect(cancel_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeUpdateWindow::cancel, this)));
  connect(close_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeUpdateWindow::closeWindow, this)));
  connect(help_, &QPushButton::clicked, this,
          GuardedCommand(this, [this] { links_.openHelpTopic("Обновление параметров времени"); }));
  connect(fileHeader_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeUpdateWindow::sortByName, this)));
  connect(dateHeader_, &QPushButton::clicked, this, GuardedCommand(this, std::bind_front(&TimeUpdateWindow::sortByDate, this)));
  // Hiding the window can take the focus from the field and end the editing; a hidden window
  // writes nothing then, as the closing has already written the idle state.
  connect(resource_, &QLineEdit::editingFinished, this, [this] {
    if (isVisible()) writeIdle();
  });

  connect(job_, &TimeUpdateJob::listed, this, &TimeUpdateWindow::onListed);
  connect(job_, &TimeUpdateJob::downloaded, this, &TimeUpdateWindow::onDownloaded);
  connect(job_, &TimeUpdateJob::failed, this, &TimeUpdateWindow::onFailed);
  // The download fills the bar up to 94 and the rest is left to the installation: 50 of 200 gives
  // 50 * 94 / 200 = 23. installTick moves the same bar by counting files, so the larger value wins
  // and the bar does not run backwards. A total of 0 would divide by zero.
  connect(job_, &TimeUpdateJob::progress, this, [this](int done, int total) {
    if (installing_ && total > 0) progress_->setValue(std::max(progress_->value(), done * 94 / total));
  });

  answerTimer_ = new QTimer(this);
  answerTimer_->setInterval(1000);
  ConnectGuardedTimer(answerTimer_, this, [this] { answerTick(QTime::currentTime()); });
  stateTimer_ = new QTimer(this);
  stateTimer_->setInterval(50);
  ConnectGuardedTimer(stateTimer_, this, [this] { stateTick(); });
  installTimer_ = new QTimer(this);
  installTimer_->setInterval(1000);
  ConnectGuardedTimer(installTimer_, this, [this] { installTick(); });

  // A new program folder gets update.pro now, with automatic updating on: read before it
  // exists, the box would show unticked and its first use would turn updating off.
  EnsureUpdateExchangeFile();
  reset();
  answerTimer_->start();
}

// Override cursors form a stack for the whole application, so one still set here would outlive the
// window.
TimeUpdateWindow::~TimeUpdateWindow() {
  if (busyCursor_) QApplication::restoreOverrideCursor();
}

std::string TimeUpdateWindow::field() const { return FromQString(resource_->text()); }

// Does not stop the job: a caller with a listing under way aborts it first. The field and the box
// are taken from update.pro, so what they hold must be written before this call or it is lost.
void TimeUpdateWindow::reset() {
  const UpdateExchange exchange = ReadUpdateExchange();
  resource_->setText(ToQString(exchange.resource));
  // Any code but IdleAutomatic unticks the box, a request code left in the file among them.
  automatic_->setChecked(exchange.code == UpdateCode::IdleAutomatic);
  awaited_ = Awaited::None;
  quiet_ = false;
  resource_->setEnabled(true);
  files_->clear();
  listed_ = false;
  showNew_->setEnabled(true);
  apply_->setEnabled(false);
  cancel_->setEnabled(false);
  stopInstalling();
  order_ = UpdateListOrder::DateDescending;
  fileArrow_.clear();
  dateArrow_.clear();
  stateTick();
}

void TimeUpdateWindow::writeIdle() {
  if (!WriteUpdateExchange(field(), automatic_->isChecked() ? UpdateCode::IdleAutomatic : UpdateCode::IdleManual))
    Messages().inform(this, QStringLiteral("Не удалось записать файл update.pro."));
}

// Writes the same idle state as writeIdle but drops a failure without a message. The install line
// goes back first, so a full listing cut short does not leave the "never installed" line behind.
void TimeUpdateWindow::shutDown() {
  job_->abort();
  putBackInstallLine();
  awaited_ = Awaited::None;
  (void)WriteUpdateExchange(field(), automatic_->isChecked() ? UpdateCode::IdleAutomatic : UpdateCode::IdleManual);
}

// Harmless to call at any time: without a kept line it returns, and the reset below makes a second
// call do nothing. Callers therefore need not know which kind of listing was running.
void TimeUpdateWindow::putBackInstallLine() {
  if (!keptInstallLine_) return;
  (void)WriteLastInstallLine(*keptInstallLine_);
  keptInstallLine_.reset();
}

// A request during a running job or an installation is dropped without a word. The traces of the
// previous listing are emptied before the new one starts.
void TimeUpdateWindow::requestListing(Awaited what, bool quiet) {
  if (job_->running() || installing_) return;
  files_->clear();
  listed_ = false;
  fileArrow_.clear();
  dateArrow_.clear();
  (void)WriteLines(ProgramFolder::path("coninfo"), {});
  const bool automatic = automatic_->isChecked();
  if (!WriteUpdateExchange(field(), SignedUpdateCode(UpdateCode::List, automatic))) {
    if (!quiet) Messages().inform(this, QStringLiteral("Не удалось записать файл update.pro."));
    return;
  }
  // Both kinds of listing send the same List code. A full one differs by the last-install line,
  // which is replaced for its duration by one saying nothing was ever installed, so that every
  // offered file counts as new.
  if (what == Awaited::FullListing) {
    // A line still kept from an earlier request goes back before the current one is read;
    // otherwise the borrowed "never installed" line would be kept as if it were the real one.
    putBackInstallLine();
    keptInstallLine_ = ReadLastInstallLine();
    (void)WriteLastInstallLine(std::string(kNeverInstalled) + field());
  }
  // Set before the job starts, because onFailed ignores a failure when nothing is awaited.
  awaited_ = what;
  quiet_ = quiet;
  job_->startListing();
}

// A list already on show also holds the check back, so the user's list is not replaced under their
// hands.
void TimeUpdateWindow::checkForUpdates() {
  if (awaited_ == Awaited::None && !installing_ && !listed_ && automatic_->isChecked() &&
      UpdateResourceBase(field()))
    requestListing(Awaited::NewListing, true);
}

void TimeUpdateWindow::showNew() { requestListing(Awaited::NewListing, false); }
void TimeUpdateWindow::showAll() { requestListing(Awaited::FullListing, false); }

void TimeUpdateWindow::answerTick(const QTime& now) {
  // The start time counts when a tick reaches it, also when a late tick skipped its second.
  const QTime start = QTime::fromString(QString::fromStdString(links_.programStartTime()), QStringLiteral("hhmmss"));
  // With a start of 09:00:00, ticks at 08:59:59 and 09:00:01 count as reaching it, as it lies
  // after the last tick and not after this one. A tick earlier than the last means midnight has
  // passed: from 23:59:59 to 00:00:01 the start 00:00:00 is reached by the second test. The first
  // tick has nothing to compare with and needs an exact match.
  const bool reached = !lastTick_.isValid() ? now == start
                       : lastTick_ <= now   ? start > lastTick_ && start <= now
                                            : start > lastTick_ || start <= now;
  lastTick_ = now;
  if (start.isValid() && reached) checkForUpdates();
  if (awaited_ == Awaited::None) return;
  const UpdateExchange exchange = ReadUpdateExchange();
  if (!IsUpdateAnswer(exchange.code)) return;
  // The flags are taken and cleared before anything is shown, so a tick that comes while a message
  // is open finds nothing awaited and returns.
  const bool quiet = quiet_;
  awaited_ = Awaited::None;
  quiet_ = false;
  if (!WriteUpdateExchange(field(), IdleCodeAfterAnswer(exchange.code)) && !quiet)
    Messages().inform(this, QStringLiteral("Не удалось записать файл update.pro."));
  putBackInstallLine();
  const ReadFailure listRead = fillList();
  dateArrow_ = kArrowDown;
  fileArrow_.clear();
  // Must precede stateTick, which sets the buttons, colours and headers from it. An empty list
  // counts as not listed, and the user can ask again at once.
  listed_ = files_->count() > 0;
  stateTick();
  if (quiet) {
    // The daily check shows only an offer of new files.
    if (listed_ && !isVisible()) open();
    return;
  }
  QApplication::beep();
  // A list that could not be read is also empty, so the failure is tested first; otherwise it
  // would be told as "nothing new".
  if (listRead != ReadFailure::None)
    informOfListRead(listRead);
  else if (!listed_)
    Messages().inform(this, QStringLiteral("Новые параметры на веб-ресурсе не найдены."));
}

void TimeUpdateWindow::onListed(int) {
  // The answer stands in update.pro; the answer timer takes it at its next tick.
}

// Serves both rounds. A failed download keeps the list, so it can be applied again; a failed quiet
// check says nothing; a failure that comes when neither round is under way is ignored.
void TimeUpdateWindow::onFailed(const QString& reason) {
  if (installing_) {
    stopInstalling();
    writeIdle();
    Messages().inform(this, reason);
    return;
  }
  if (awaited_ == Awaited::None) return;
  const bool quiet = quiet_;
  awaited_ = Awaited::None;
  quiet_ = false;
  putBackInstallLine();
  (void)WriteUpdateExchange(field(), automatic_->isChecked() ? UpdateCode::IdleAutomatic : UpdateCode::IdleManual);
  if (!quiet) Messages().inform(this, reason);
}

// Reads the offered list anew at each call, for a sort too, and returns the failure instead of
// telling it, so that a quiet check can stay silent.
ReadFailure TimeUpdateWindow::fillList() {
  files_->clear();
  const LinesRead web = ReadOfferedListTellingWhy();
  for (const std::string& entry : UpdateListEntries(web.lines, order_)) files_->addItem(ToQString(entry));
  return web.failure;
}

void TimeUpdateWindow::informOfListRead(ReadFailure failure) {
  if (failure != ReadFailure::None) Messages().inform(this, ToQString(OfferedListReadFailureText(failure)));
}

// The first click coming from a date order gives ascending names, the next one descending. With
// nothing listed the choice of order is still kept.
void TimeUpdateWindow::sortByName() {
  order_ = order_ == UpdateListOrder::NameAscending ? UpdateListOrder::NameDescending : UpdateListOrder::NameAscending;
  fileArrow_ = order_ == UpdateListOrder::NameDescending ? kArrowDown : kArrowUp;
  dateArrow_.clear();
  if (listed_) informOfListRead(fillList());
  stateTick();
}

// Coming from a name order gives the newest first. After a reset that order already holds, so the
// first click then turns it to the oldest first.
void TimeUpdateWindow::sortByDate() {
  order_ = order_ == UpdateListOrder::DateDescending ? UpdateListOrder::DateAscending : UpdateListOrder::DateDescending;
  dateArrow_ = order_ == UpdateListOrder::DateDescending ? kArrowDown : kArrowUp;
  fileArrow_.clear();
  if (listed_) informOfListRead(fillList());
  stateTick();
}

void TimeUpdateWindow::apply() {
  if (!listed_ || installing_ || job_->running()) return;
  // What comes over plain http from another computer may have been changed on its way.
  if (const Utf8Text question = PlainHttpQuestion(field());
      !question.empty() && !Messages().ask(this, windowTitle(), question.toQString(), true))
    return;
  // Counts every row, the atlas among them; installTick adds one for a downloaded atlas to match.
  expected_ = files_->count();
  atlasExpected_ = false;
  for (int i = 0; i < files_->count(); ++i)
    if (EntryNamesAtlas(FromQString(files_->item(i)->text()))) atlasExpected_ = true;
  if (!busyCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
  busyCursor_ = true;
  progress_->setValue(0);
  progress_->show();
  // Set before the job starts, so that its signals are taken as those of a download: onDownloaded
  // and onFailed both look at it.
  installing_ = true;
  downloaded_ = false;
  if (!WriteUpdateExchange(field(), SignedUpdateCode(UpdateCode::Download, automatic_->isChecked()))) {
    stopInstalling();
    Messages().inform(this, QStringLiteral("Не удалось записать файл update.pro."));
    return;
  }
  installTimer_->start();
  job_->startDownload();
}

// Sets just a flag; the installation itself, with its questions, starts from the next install
// tick. A signal arriving after a cancel is dropped.
void TimeUpdateWindow::onDownloaded() {
  if (installing_) downloaded_ = true;
}

void TimeUpdateWindow::installTick() {
  if (!installing_) {
    installTimer_->stop();
    return;
  }
  const int count = DownloadedRegionCount() + (atlasExpected_ && DownloadedAtlasExists() ? 1 : 0);
  // With four files expected and two there, 2 * 94 / 4 = 47. The cap at expected_ keeps the bar at
  // 94 or below even if more files are found.
  if (expected_ > 0) progress_->setValue(std::max(progress_->value(), std::min(count, expected_) * 94 / expected_));
  if (!downloaded_) return;
  // Stopped before the questions below, so that no further tick starts a second installation while
  // one of them is open.
  installTimer_->stop();
  UpdateInstallResult result;
  // Without updates to install, whatever this call left in result goes straight to finishInstall,
  // which tells the user.
  const std::optional<DownloadedUpdates> updates = ReadDownloadedUpdates(result);
  if (updates && !updates->empty()) {
    // Charts of the archive that the update moves, and the periods it replaces (one the user
    // edited among them), are named first; the user may decline.
    auto declined = [this](const Utf8Text& question) {
      // The wait cursor goes before the question is put. Clearing the flag with it keeps
      // stopInstalling from restoring a second time.
      if (busyCursor_) QApplication::restoreOverrideCursor();
      busyCursor_ = false;
      if (Messages().ask(this, windowTitle(), question.toQString(), true)) return false;
      ClearDownloadedUpdates();
      stopInstalling();
      writeIdle();
      Messages().inform(this, QStringLiteral("Обновление не установлено. Ничего не изменено."));
      return true;
    };
    if (const std::vector<MovedChart> moved = ChartsMovedByUpdate(*updates); !moved.empty() && declined(MovedChartsQuestion(moved)))
      return;
    // Only the periods named here are agreed to: a region file changed since is refused.
    const std::vector<ChangedPeriods> changed = PeriodsChangedByUpdate(*updates);
    if (!changed.empty() && declined(ChangedPeriodsQuestion(changed))) return;
    result = InstallUpdates(*updates, changed);
  }
  finishInstall(result);
}

void TimeUpdateWindow::finishInstall(const UpdateInstallResult& result) {
  using Outcome = UpdateInstallResult::Outcome;
  // Judged by what was replaced and not by the outcome, so a result that names regions leads to
  // the recomputing even when it is not Installed. The archive is recomputed before
  // timeUpdateInstalled is announced.
  const bool changed = !result.regions.empty() || result.atlas;
  if (changed) RecomputeArchiveAfterChange(this, links_.mode(), PlaceMatching::CoordinatesOrNearbyName);
  progress_->setValue(100);
  if (changed) links_.timeUpdateInstalled();
  stopInstalling();
  fileArrow_.clear();
  dateArrow_.clear();
  QString text;
  switch (result.outcome) {
    case Outcome::Installed: {
      QApplication::beep();
      text = QStringLiteral("Обновление завершено");
      if (!result.regions.empty()) {
        QStringList names;
        for (const std::string& r : result.regions) names << ToQString(r);
        text += QStringLiteral("\nОбновлены часовые регионы: ") + names.join(QStringLiteral(", ")) + ".";
      }
      if (result.atlas)
        text += QStringLiteral("\nСписок населённых пунктов обновлён; добавленные вами пункты сохранены.");
      if (!result.keptFolder.empty())
        text += QStringLiteral("\nПрежние файлы регионов сохранены в папке ") + ToQString(result.keptFolder) + ".";
      Messages().inform(this, text);
      // Must come before reset, which reads the field and the box back from update.pro, where the
      // download code still stands.
      writeIdle();
      // Only a completed installation moves the stamp; after the other outcomes the same files
      // still count as new.
      if (!WriteLastInstallLine(UpdateStampNow() + field()))
        Messages().inform(this, QStringLiteral("Не удалось записать файл update.inf."));
      reset();
      return;
    }
    case Outcome::Refused:
      text = ToQString(UpdateRefusalText(result));
      break;
    case Outcome::Nothing:
      text = QStringLiteral("Файлы обновления не получены. Ничего не изменено.");
      break;
    case Outcome::Failed:
      text = ToQString(UpdateInstallFailureText(result));
      break;
  }
  // The list stays on show here, so the user can apply it again.
  writeIdle();
  Messages().inform(this, text);
}

// Ends the waiting state and can be called repeatedly. It neither aborts the job nor writes
// update.pro; callers do what they need of that themselves.
void TimeUpdateWindow::stopInstalling() {
  installing_ = false;
  downloaded_ = false;
  if (installTimer_) installTimer_->stop();
  progress_->hide();
  if (busyCursor_) QApplication::restoreOverrideCursor();
  busyCursor_ = false;
}

// Cancelling an installation returns to the list, which stays ready to apply. Otherwise everything
// is reset, and an awaited listing is first aborted and the idle code written, since reset reads
// the box from it.
void TimeUpdateWindow::cancel() {
  if (installing_) {
    job_->abort();
    ClearDownloadedUpdates();
    stopInstalling();
    writeIdle();
    return;
  }
  if (awaited_ != Awaited::None) {
    job_->abort();
    awaited_ = Awaited::None;
    putBackInstallLine();
    writeIdle();
  }
  reset();
}

// The list is kept, so a window opened again shows it as it was.
void TimeUpdateWindow::closeWindow() {
  if (awaited_ != Awaited::None) job_->abort();
  awaited_ = Awaited::None;
  quiet_ = false;
  putBackInstallLine();
  writeIdle();
  hide();
  links_.closing().closeHelpViewer();
}

// QDialog calls this for the Esc key; without the override the dialog would hide with no idle
// state written.
void TimeUpdateWindow::reject() { closeWindow(); }

// QDialog::closeEvent calls reject() on a visible dialog, so closeWindow follows these steps. Its
// second pass finds nothing awaited and no kept line, and writes the same idle state again.
void TimeUpdateWindow::closeEvent(QCloseEvent* event) {
  if (isVisible()) {
    if (awaited_ != Awaited::None) job_->abort();
    awaited_ = Awaited::None;
    putBackInstallLine();
    writeIdle();
    links_.closing().closeHelpViewer();
  }
  QDialog::closeEvent(event);
}

// The immediate tick spares the window its first 50 ms with outdated widgets.
void TimeUpdateWindow::showEvent(QShowEvent* event) {
  stateTimer_->start();
  stateTick();
  QDialog::showEvent(event);
}

void TimeUpdateWindow::hideEvent(QHideEvent* event) {
  stateTimer_->stop();
  QDialog::hideEvent(event);
}

void TimeUpdateWindow::stateTick() {
  const QString text = resource_->text();
  if (!text.startsWith(kPrefix) && !text.startsWith(kSecurePrefix)) {
    resource_->setText(kPrefix);
    resource_->setCursorPosition(kPrefix.size());
  }
  showNew_->setEnabled(!listed_);
  showAll_->setEnabled(!listed_);
  apply_->setEnabled(listed_ && !installing_);
  cancel_->setEnabled(listed_);
  // Locked while a list is on show, so that the download goes to the resource the list came from.
  resource_->setEnabled(!listed_);
  QPalette p = files_->palette();
  p.setColor(QPalette::Base, listed_ ? kListedColour : palette().color(QPalette::Light));
  files_->setPalette(p);
  if (listed_) {
    fileHeader_->setText(QStringLiteral(" Файлы для обновления:  ") + QString::number(files_->count()) + fileArrow_);
    dateHeader_->setText(QStringLiteral("Дата публикации  (GMT)       ") + dateArrow_);
  } else {
    fileHeader_->setText(QString());
    dateHeader_->setText(QString());
  }
}

}  // namespace vm
