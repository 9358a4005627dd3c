#pragma once
// The long-term forecast as the shell opens it: the dialog of one archive chart, the run
// stepped month by month at the pace of the shared long-run helper with its progress
// window, and the list of saved forecasts. The shell fills the links; each one it leaves empty does nothing.
#include "ui/pacedsteps.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/workfolderlease.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace vm {

class LongTermForecastDialog;
class RunProgressWindow;
class SavedLongTermForecastsWindow;

struct LongTermForecastLinks {
  // Enables or disables the commands that start a run ("Долгосрочный..." of the main menu).
  std::function<void(bool enabled)> setRunCommandsEnabled;
  std::function<void()> openTransitOrbs;      // the transit orb editor on XZ
  std::function<void()> openProgressionOrbs;  // the orb window on XG
  // Shows the long-term table of the work files with this caption (UTF-8). Empty: the
  // user is told in a message that the forecast is ready.
  std::function<void(const QString& caption)> showTable;
  // The polar house system of the main settings (0 when none).
  std::function<int()> polarHouseSystem;
  // A run starts: the table of an earlier forecast is taken down, so that the run's own
  // unfinished work files are never drawn, printed or saved from it.
  std::function<void()> forecastStarting;
};

class LongTermForecastController : public QObject {
  Q_OBJECT

 public:
  explicit LongTermForecastController(QWidget* parentWindow, LongTermForecastLinks links = {});
  ~LongTermForecastController() override;

  // The archive window's pick: prepares the dialog for the chart and shows it modally.
  void openForChart(const std::string& archiveId, const std::string& archiveLine);
  // Prepares the dialog without showing it (tests and the saved list's "Создать").
  void prepareDialog(const std::string& archiveId, const std::string& archiveLine);

  // "Применить": checks, loads the chart and starts the chain. False when it stopped
  // with a message.
  bool apply();
  bool running() const { return engine_ != nullptr; }
  // The dialog again for the chart of the last run ("Период..." of the table).
  void showDialogAgain();
  // The saved forecasts of the chart of the last run ("Из архива..." of the table).
  void showSavedForecasts();
  void cancelRun();
  // Runs the remaining steps at once (tests and the benchmark).
  void finishRunNow();
  // Runs at most `count` steps at once (tests): the chain stands where a slice may leave it.
  void runSteps(int count);

  LongTermForecastDialog& dialog() { return *dialog_; }
  RunProgressWindow& progressWindow() { return *progress_; }
  SavedLongTermForecastsWindow& savedList() { return *saved_; }

  // Called when a run ends (true: finished and saved).
  std::function<void(bool finished)> onRunEnded;

 private:
  void showSavedList();
  StepOutcome step();
  void fail(const QString& message);
  void endRun(bool finished);
  void announce(const QString& caption, const QString& message);

  QWidget* parentWindow_;
  LongTermForecastLinks links_;
  LongTermForecastDialog* dialog_;
  RunProgressWindow* progress_;
  SavedLongTermForecastsWindow* saved_;
  PacedSteps* steps_;
  std::unique_ptr<PacedProgress> progressShown_;
  std::unique_ptr<LongTermRunEngine> engine_;
  WorkFolderLease lease_;
  bool started_ = false;
};

}  // namespace vm
