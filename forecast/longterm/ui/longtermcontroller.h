#pragma once
// The long-term forecast as the shell opens it: the dialog of one archive chart, the run
// stepped month by month at the pace of the shared long-run helper with its progress
// window, and the list of saved forecasts. The shell is reached through LongTermForecastShell.
#include "core/optionfiles.h"
#include "ui/pacedsteps.h"
#include "forecast/longterm/longtermrun.h"
#include "forecast/longterm/ui/longtermdialog.h"
#include "forecast/longterm/ui/savedforecastswindow.h"
#include "forecast/longterm/workfolderlease.h"

#include <QObject>
#include <memory>
#include <string>

class QWidget;

namespace vm {

class RunProgressWindow;

// What the long-term forecast asks of the shell.
class LongTermForecastShell {
 public:
  virtual ~LongTermForecastShell() = default;
  // Enables or disables the commands that start a run ("Долгосрочный..." of the main menu).
  virtual void setRunCommandsEnabled(bool enabled) = 0;
  virtual void openTransitOrbs() = 0;      // the transit orb editor on XZ
  virtual void openProgressionOrbs() = 0;  // the orb window on XG
  // Shows the long-term table of the work files with this caption (UTF-8).
  virtual void showTable(const QString& caption) = 0;
  // The polar house system of the main settings (0 when none).
  virtual HouseSystem polarHouseSystem() const = 0;
  // A settings file's lines as the shell's settings values hold them (the orb sets XZ, XG).
  virtual const Lines& settingsLines(const std::string& name) const = 0;
  // A run starts: the table of an earlier forecast is taken down, so that the run's own
  // unfinished work files are never drawn, printed or saved from it.
  virtual void forecastStarting() = 0;
};

class LongTermForecastController : public QObject,
                                   private LongTermDialogCommands,
                                   private SavedForecastOpening {
  Q_OBJECT

 public:
  // `state` is the long-term forecast's state: the dialog's chart, the run's period and natal
  // state, the run flag. `optionFiles` hold the house systems HOUSES and the options CONT-L
  // (the shell's settings values): the dialog is filled from them and hands its choice there.
  LongTermForecastController(QWidget* parentWindow, LongTermForecastShell& shell, LongTermForecastState& state,
                             OptionFiles& optionFiles);
  ~LongTermForecastController() override;

  // The archive window's pick: prepares the dialog for the chart and shows it modally.
  void openForChart(const std::string& archiveId, const std::string& ArchiveLine);
  // Prepares the dialog without showing it (tests and the saved list's "Создать").
  void prepareDialog(const std::string& archiveId, const std::string& ArchiveLine);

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

 private:
  // The dialog's buttons and the saved list's opening.
  void applyPeriod() override { apply(); }
  void openSaved() override { showSavedList(); }
  void openTransitOrbs() override { shell_.openTransitOrbs(); }
  void openProgressionOrbs() override { shell_.openProgressionOrbs(); }
  void closing() override { keepOptions(); }
  void savedForecastOpened(const std::string& item, const SavedForecast& saved) override;

  void showSavedList();
  // Hands the dialog's options to their owner; a failed write is told over the dialog.
  void keepOptions();
  StepOutcome step();
  void fail(const QString& message);
  void endRun(bool finished);

  QWidget* parentWindow_;
  LongTermForecastShell& shell_;
  LongTermForecastState& state_;
  OptionFiles& optionFiles_;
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
