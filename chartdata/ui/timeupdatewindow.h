#pragma once
// The window "Обновление параметров времени": asks the update job for the list of new
// time-region files and atlas on the web resource, shows it, has them downloaded and
// installs them (regions replaced, the atlas merged with the user's own places, the
// archive's offsets recomputed). It lives for the whole program run: its answer timer
// also checks for updates once a day, at the time of day the program started, while
// automatic updating is ticked.
#include <QDialog>
#include <QTime>
#include <functional>
#include <optional>
#include <string>

#include "chartdata/timeupdate.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace vm {

class ChartDataLinks;
class TimeUpdateJob;

class TimeUpdateWindow : public QDialog {
  Q_OBJECT
 public:
  explicit TimeUpdateWindow(ChartDataLinks& links, QWidget* parent = nullptr);
  ~TimeUpdateWindow() override;

  // What is awaited from the job.
  enum class Awaited {
    None,         // nothing
    NewListing,   // a listing of the files newer than the last installation
    FullListing,  // a listing of every offered file
  };

  // The reset: update.pro read into the field and the check box, nothing awaited, the list
  // empty, the buttons of the idle state.
  void reset();
  // update.pro written as idle (the field, then 1 or 0 by the check box).
  void writeIdle();
  // The main window's shut-down: the running job abandoned, update.pro written as idle.
  void shutDown();

  void showNew();      // "Показать новые"
  void showAll();      // "Показать все"
  void apply();        // "Применить"
  void cancel();       // "Отмена"
  void closeWindow();  // "Закрыть"
  void sortByName();   // the file header
  void sortByDate();   // the date header
  // The quiet check of the start-up and of every day: with automatic updating ticked and a
  // resource set, the new files are listed and the window is shown only when there are any.
  void checkForUpdates();
  // One tick of the answer timer at the given clock time.
  void answerTick(const QTime& now);
  // One tick of the install timer.
  void installTick();
  // One tick of the state timer.
  void stateTick();

  Awaited awaited() const { return awaited_; }
  bool filesListed() const { return listed_; }
  bool installing() const { return installing_; }
  UpdateListOrder order() const { return order_; }

  // Widgets the tests reach.
  QLineEdit* resourceField() const { return resource_; }
  QListWidget* fileList() const { return files_; }
  QCheckBox* automaticBox() const { return automatic_; }
  QProgressBar* progressBar() const { return progress_; }
  QPushButton* fileHeader() const { return fileHeader_; }
  QPushButton* dateHeader() const { return dateHeader_; }
  QPushButton* showNewButton() const { return showNew_; }
  QPushButton* showAllButton() const { return showAll_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* cancelButton() const { return cancel_; }
  TimeUpdateJob& job() const { return *job_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;

 private:
  void requestListing(Awaited what, bool quiet);
  void onListed(int offered);
  void onDownloaded();
  void onFailed(const QString& reason);
  // The list from web\update.web; why it could not be read, or None.
  ReadFailure fillList();
  // A failed read of web\update.web told.
  void informOfListRead(ReadFailure failure);
  void showArrows();
  void putBackInstallLine();
  void finishInstall(const UpdateInstallResult& result);
  void stopInstalling();
  std::string field() const;

  ChartDataLinks& links_;
  TimeUpdateJob* job_ = nullptr;
  Awaited awaited_ = Awaited::None;
  bool quiet_ = false;  // the daily check: only an offer of files is shown
  std::optional<std::string> keptInstallLine_;
  UpdateListOrder order_ = UpdateListOrder::DateDescending;
  bool listed_ = false;
  bool downloaded_ = false;
  int expected_ = 0;
  bool atlasExpected_ = false;
  bool busyCursor_ = false;
  bool installing_ = false;
  QString fileArrow_, dateArrow_;
  QTime lastTick_;  // the clock time of the answer timer's last tick  // the sort arrows of the two headers ("" none)

  QLineEdit* resource_ = nullptr;
  QListWidget* files_ = nullptr;
  QCheckBox* automatic_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton *fileHeader_ = nullptr, *dateHeader_ = nullptr;
  QPushButton *showNew_ = nullptr, *showAll_ = nullptr, *apply_ = nullptr, *cancel_ = nullptr,
              *help_ = nullptr, *close_ = nullptr;
  QTimer *answerTimer_ = nullptr, *stateTimer_ = nullptr, *installTimer_ = nullptr;
};

}  // namespace vm
