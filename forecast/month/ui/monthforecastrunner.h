#pragma once
// A month forecast run as a chain of short steps on the window's thread, at the pace of
// the shared long-run helper: the chart stage, the arc passes (with the second return of a
// birthday inside the month), the long-range files, one day a step, and the finishing
// stage that writes the saved month and shows the page. A small window shows the progress and offers "Отмена". One run at a time holds the
// work folder DOLUT, which the long-term forecast and the rectification also use.
#include "ui/pacedsteps.h"
#include "forecast/longterm/workfolderlease.h"
#include "forecast/month/monthplacequestion.h"
#include "forecast/month/monthrun.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace vm {

class MonthForecastWindow;
class RunProgressWindow;

// What the month run asks of the shell.
class MonthRunShell {
 public:
  virtual ~MonthRunShell() = default;
  virtual void setRunCommandsEnabled(bool enabled) = 0;  // the start commands
  virtual HouseSystem polarHouseSystem() const = 0;
  // A settings file's lines as the shell's settings values hold them (the orb sets XZ, XG).
  virtual const Lines& settingsLines(const std::string& name) const = 0;
  // The daily and long-term forecasts' states the run's rules read.
  virtual MonthRuleSources ruleSources() const = 0;
  // Shows the place chooser with the question; its answer comes back through placeGiven(),
  // a chooser closed without one through placeRefused().
  virtual void askPlace(const MonthPlaceQuestion& question) = 0;
  // The place the chooser last gave a month of this chart; none when it gave none.
  virtual std::optional<EarthPlace> placeChosenFor(const std::string& chartId) const = 0;
};

class MonthForecastRunner : public QObject {
  Q_OBJECT

 public:
  // `state` is the month forecast's state that the caller fills and the run computes over;
  // `options` hold the house systems HOUSES the run takes (the shell's settings values).
  MonthForecastRunner(MonthForecastWindow& window, MonthForecastState& state, MonthRunShell& shell,
                      OptionFiles& options, QWidget* messageParent);
  ~MonthForecastRunner() override;

  // Starts a run over the month state as the caller filled it (chart id, month, year, the
  // two places, region, time base, options). False, with a message shown, when another run
  // holds DOLUT.
  bool start();
  bool running() const { return engine_ != nullptr; }
  void cancel();
  // Runs the steps at once until the run ends or asks a place (tests and the benchmark).
  void runToEnd();
  // Runs at most `count` steps at once (tests): the run stands where a slice may leave it.
  void runSteps(int count);
  // The owner's place during the month is being asked.
  bool waitingForPlace() const { return waitingForPlace_; }
  // The chooser delivered the places into the month state: the run goes on.
  void placeGiven();
  // The chooser was closed without a place: the run stops before the arcs.
  void placeRefused();
  RunProgressWindow& progressWindow() { return *progress_; }

 private:
  StepOutcome step();
  // Asks the place of the return in the state; false when nothing is asked.
  bool askPlace();
  void fail(const std::string& cp1251Message);
  void end();

  MonthForecastWindow& window_;
  MonthForecastState& state_;
  MonthRunShell& shell_;
  OptionFiles& options_;
  QWidget* messageParent_;
  std::unique_ptr<RunProgressWindow> progress_;
  PacedSteps* steps_;
  std::unique_ptr<PacedProgress> progressShown_;
  std::unique_ptr<MonthRunEngine> engine_;
  WorkFolderLease lease_;
  int stage_ = 0;  // 0 chart, 1 arcs, 5 second return, 2 long range, 3 days, 4 finish
  bool waitingForPlace_ = false;
  int day_ = 0;
};

}  // namespace vm
