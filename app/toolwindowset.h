#pragma once
// The main window's own tool windows and the commands that open them: the time-dynamics
// window with the moving-chart commands, the plain time dynamics and the election analysis;
// the solar-return year window; the about window; "Новое окно" and the chart tool commands.
// The companion window set asks it about the time-dynamics window.
#include "app/appservices.h"
#include "app/chartpicks.h"
#include "forecast/longterm/movingchart.h"
#include "chart/ui/solarreturnwindow.h"
#include "forecast/longterm/ui/timedynamicswindow.h"

#include <QString>
#include <memory>
#include <string>

namespace vm {

class AboutWindow;
class MainShell;
class HoraryQuestionWindowSet;
class ThematicChartWindowSet;

class ToolWindowSet : private TimeDynamicsShell, private SolarReturnShell, private ChartPickReceiver {
 public:
  explicit ToolWindowSet(MainShell& mainWindow);
  ~ToolWindowSet() override;

  // The time-dynamics window as the dispatcher and the chart engine see it.
  void closeTimeDynamics();
  bool timeDynamicsVisible() const;
  void timeDynamicsTakePicture();

  TimeDynamicsWindow& timeDynamics() { return *timeDynamics_; }
  ThematicChartWindowSet& thematicChart() { return *thematic_; }
  HoraryQuestionWindowSet& horaryQuestions() { return *horaryQuestions_; }
  SolarReturnYearWindow& solarReturnYear() { return *solarReturn_; }
  // "Новый соляр..." and the archive's "Соляр..." pick: the year dialog for a chart.
  void openSolarReturnYear(const std::string& archiveId, const QString& caption, int year);

 private:
  // The archive's pick for a solar return (CallerMode 2) opens the year dialog.
  bool takePickedChart(const ArchivePick& pick) override;
  bool takeChosenPlace(PlaceFor, const ChosenPlace&) override { return false; }
  void placesDelivered(CallerMode) override {}
  void tellFacts(PickAskerFacts&) const override {}
  // TimeDynamicsShell
  TimeDynamicsView view() const override;
  DocumentChart documentChart() const override;
  CivilDateTime localNow() const override;
  std::string actualRegion() const override;
  CivilDateTime universalNow() const override;
  void setSecondChart(SecondChartKind kind) override;
  void setMovingPointCode(int code) override;
  void keepArchiveUnwritten() override;
  void askChartKind(ChartKind kind) override;
  void redrawMoved(bool keepReturn) override;
  void askRedraw() override;
  void askScreenRedraw() override;
  void restoreChart(bool fromArchive) override;
  bool aspectTableTicked() const override;
  void setAspectTableTicked(bool ticked) override;
  bool chartAnalysisTicked() const override;
  void hideChartSwitches() override;
  void showMessage(const Utf8Text& text) override;
  WheelGeometry wheelGeometry() const override;
  std::set<std::string>& reportedRuleFaults() override;
  void drawStep() override;
  bool enterMovingMoment() override;
  horary::HorarySettingsReading horarySettings() override;
  // SolarReturnShell
  void showPlaceChooser(const PlaceChooserOpening& opening) override;
  void steConjunctionChosen(bool ste) override;
  void keepReturn(const KeptReturn& kept) override;
  void inform(QWidget* window, const Utf8Text& text) override;
  CivilDateTime shownChartMoment() const override;

  void connectMenus();
  void startNewInstance();

  class ThematicHost;
  MainShell& main_;
  TimeDynamicsWindow* timeDynamics_ = nullptr;
  SolarReturnYearWindow* solarReturn_ = nullptr;
  std::unique_ptr<ThematicHost> thematicHost_;  // before the set that keeps it
  std::unique_ptr<ThematicChartWindowSet> thematic_;
  std::unique_ptr<HoraryQuestionWindowSet> horaryQuestions_;
};

}  // namespace vm
