#pragma once
// The long-term forecast as the main window wires it: the run's controller (dialog,
// progress, saved forecasts) and the long-term table, made on first use, with the shell's
// part of both.
#include "app/chartpicks.h"
#include "forecast/longterm/ui/longtermcontroller.h"
#include "forecast/longterm/ui/longtermtablewindow.h"
#include "core/utf8text.h"

namespace vm {

class ChartDataWindows;
class MainShell;

class LongTermWindowSet : private LongTermForecastShell, private LongTermTableShell, private ChartPickReceiver {
 public:
  LongTermWindowSet(MainShell& main, ChartDataWindows& chartData);

  LongTermForecastController& controller();
  LongTermTableWindow& table();

 private:
  // The archive's pick for a long-term forecast (CallerMode 4) opens the run's dialog.
  bool takePickedChart(const ArchivePick& pick) override;
  bool takeChosenPlace(PlaceFor, const ChosenPlace&) override { return false; }
  void placesDelivered(CallerMode) override {}
  void tellFacts(PickAskerFacts&) const override {}
  // The run's shell.
  void setRunCommandsEnabled(bool enabled) override;
  void openTransitOrbs() override;
  void openProgressionOrbs() override;
  void showTable(const QString& caption) override;
  HouseSystem polarHouseSystem() const override;
  const Lines& settingsLines(const std::string& name) const override;
  void forecastStarting() override;
  // The table's shell.
  void choosePeriod() override;
  void chooseChart() override;
  void openSaved() override;
  void openHelpTopic(const Utf8Text& title) override;
  void openSavedFile(const QString& path) override;
  void openArchivedFiles(PictureFormat format) override;
  void readCell(const LongTermSheetCell& cell) override;
  ChartSettings chartSettings() const override;
  const LongTermForecastState& forecastState() const override;

  MainShell& main_;
  ChartDataWindows& chartData_;
  LongTermForecastController* controller_ = nullptr;  // owned by the main window
  LongTermTableWindow* table_ = nullptr;              // owned by the main window
};

}  // namespace vm
