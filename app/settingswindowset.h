#pragma once
// The settings windows of the main window that other windows open too: the aspect palette,
// the orbs window and the house systems per technique. Registered as
// appServices().commandWindows while the main window exists.
#include "app/appservices.h"
#include "app/windowopenings.h"

#include <functional>

class QWidget;

namespace vm {

class AspectPaletteWindow;
class RectificationController;
class HouseSystemsWindow;
class LongTermPageWindow;
class OrbsWindow;
namespace horary {
class HoraryOrbsWindow;
class HorarySettingsWindow;
class PlanetStrengthWindow;
class PlanetaryHoursWindow;
class SearchSettingsWindow;
}  // namespace horary

class SettingsWindowSet : public CommandWindows {
 public:
  explicit SettingsWindowSet(QWidget* mainWindow);

  void showAspectPalette() override;
  void showOrbs(const OrbWindowOpening& opening) override;
  void showTechniqueHouseSystems() override;
  void showSearchSettings(const SearchSettingsValues& values) override;
  void showHoraryOrbs(const HoraryOrbsValues& values) override;
  void showHorarySettings() override;
  bool showPlanetStrength(const PlanetStrengthOpening& opening) override;
  bool showChartDesign() override;
  bool showThematicChart() override;
  void runHoraryConsiderations() override {
    if (runHoraryConsiderations_) runHoraryConsiderations_();
  }
  void showQuesitedWindow() override {
    if (showQuesitedWindow_) showQuesitedWindow_();
  }
  // The horary question windows' openers (the tool windows' own).
  void setHoraryQuestionOpeners(std::function<void()> preliminary, std::function<void()> question) {
    runHoraryConsiderations_ = std::move(preliminary);
    showQuesitedWindow_ = std::move(question);
  }
  bool showLunarReturnDate() override { return openLunarReturnDate_ && openLunarReturnDate_(); }
  bool showMovingMomentDate() override { return openMovingMomentDate_ && openMovingMomentDate_(); }

  // The forecast date dialog's openers (the daily forecast's, set by the main window).
  void setForecastDateOpeners(std::function<bool()> lunarReturn, std::function<bool()> movingMoment) {
    openLunarReturnDate_ = std::move(lunarReturn);
    openMovingMomentDate_ = std::move(movingMoment);
  }
  bool showPlanetaryHours(const PlanetaryHoursOpening& opening) override;
  void showLongTermHtml(const LongTermHtmlOpening& opening) override;

  // The rectification's windows (set by the main window).
  void setRectification(RectificationController* rectification) { rectification_ = rectification; }
  void resetRectification() override;
  // The forecasts take the archive's pick by CallerMode (the chart-data links hand it to
  // them), and the rectification's event windows fill their year boxes from the chart and
  // the clock when they open: nothing waits to be raised or prepared before.
  void raiseDailyForecastArchiveFlag() override {}
  void raiseMonthForecastArchiveFlag() override {}
  void prepareRectificationEntry(int, int) override {}
  void startNewRectification() override;
  void showRectificationEvents() override;
  void closeRectificationTables() override;
  bool showRectificationTables(const RectificationTablesOpening& opening) override;
  bool showRectificationEventLists(const RectificationEventsOpening& opening) override;

  // The chart design window's opener (the main window's own).
  void setChartDesignOpener(std::function<void()> open) { openChartDesign_ = std::move(open); }

  // The thematic chart window's opener (the tool windows' own).
  void setThematicChartOpener(std::function<bool()> open) { openThematicChart_ = std::move(open); }

  // The synastry computation of the synastry window (set once that window exists).
  void setSynastryComputation(std::function<void()> compute) { computeSynastry_ = std::move(compute); }
  // The synastry sheet emptied for a new pick (set once that window exists).
  void setSynastrySheetReset(std::function<void()> reset) { resetSynastrySheet_ = std::move(reset); }
  void resetSynastrySheet() override {
    if (resetSynastrySheet_) resetSynastrySheet_();
  }
  // The synastry window hidden by the commands that hide the chart windows.
  void setSynastryHider(std::function<void()> hide) { hideSynastry_ = std::move(hide); }
  void setSynastryShower(std::function<void()> show) { showSynastry_ = std::move(show); }
  bool showSynastrySheet() override {
    if (!showSynastry_) return false;
    showSynastry_();
    return true;
  }
  // The month-options dialog in a calendar role (the month forecast's own, set by the main
  // window).
  void setCalendarOptionsOpener(std::function<void(int)> open) { openCalendarOptions_ = std::move(open); }
  void showCalendarOptions(int theme, const char*) override {
    if (openCalendarOptions_) openCalendarOptions_(theme);
  }
  void hideChartWindows(unsigned windows) override {
    if ((windows & kSynastrySheet) && hideSynastry_) hideSynastry_();
  }

  // Each window is made when it is first opened.
  AspectPaletteWindow& palette();
  OrbsWindow& orbs();
  HouseSystemsWindow& houseSystems();
  // The judgement options: made at start-up so the judgement reads HORSET from the start.
  horary::HorarySettingsWindow& horarySettings();
  horary::SearchSettingsWindow& searchSettings();
  horary::HoraryOrbsWindow& horaryOrbs();
  horary::PlanetStrengthWindow& planetStrength();
  // Lives for the whole run once opened; not modal.
  horary::PlanetaryHoursWindow& planetaryHours();
  // The long-term page's option window: lives for the whole run once opened; not modal.
  LongTermPageWindow& longTermPage();

 private:
  RectificationController* rectification_ = nullptr;
  void afterOrbSetSaved(const std::string& setName);

  std::function<void()> computeSynastry_;
  std::function<void()> resetSynastrySheet_;
  std::function<void(int)> openCalendarOptions_;
  std::function<void()> hideSynastry_;
  std::function<void()> showSynastry_;
  std::function<void()> openChartDesign_;
  std::function<bool()> openThematicChart_;
  std::function<void()> runHoraryConsiderations_;
  std::function<void()> showQuesitedWindow_;
  std::function<bool()> openLunarReturnDate_;
  std::function<bool()> openMovingMomentDate_;
  QWidget* mainWindow_ = nullptr;
  AspectPaletteWindow* palette_ = nullptr;
  OrbsWindow* orbs_ = nullptr;
  HouseSystemsWindow* houseSystems_ = nullptr;
  horary::HorarySettingsWindow* horarySettings_ = nullptr;
  horary::SearchSettingsWindow* searchSettings_ = nullptr;
  horary::HoraryOrbsWindow* horaryOrbs_ = nullptr;
  horary::PlanetStrengthWindow* planetStrength_ = nullptr;
  horary::PlanetaryHoursWindow* planetaryHours_ = nullptr;
  LongTermPageWindow* longTermPage_ = nullptr;
};

}  // namespace vm
