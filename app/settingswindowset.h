#pragma once
// The settings windows of the main window that other windows open too: the aspect palette,
// the orbs window and the house systems per technique. Registered as
// SharedAppServices().commandWindows while the main window exists.
#include "app/appservices.h"
#include "chart/ui/aspectpalettewindow.h"
#include "chart/ui/housesystemswindow.h"
#include "wheel/ui/orbswindow.h"
#include "app/windowopenings.h"
#include "core/utf8text.h"

class QWidget;

namespace vm {

class RectificationController;
class LongTermPageWindow;
namespace horary {
class HoraryOrbsWindow;
class HorarySettingsWindow;
class PlanetStrengthWindow;
class PlanetaryHoursWindow;
class SearchSettingsWindow;
}  // namespace horary

// What the settings windows ask of the windows the rest of the shell owns (implemented by
// the main window).
class SettingsWindowLinks {
 public:
  virtual ~SettingsWindowLinks() = default;
  // The horary question windows: the preliminary considerations and the quesited window.
  virtual void runHoraryConsiderations() = 0;
  virtual void showQuesitedWindow() = 0;
  // The daily forecast's date dialog in its lunar-return and moving-moment roles; true when
  // it was shown.
  virtual bool showLunarReturnDate() = 0;
  virtual bool showMovingMomentDate() = 0;
  // "Дизайн гороскопа", shown modally.
  virtual void showChartDesign() = 0;
  // The thematic chart window; true when it opened.
  virtual bool showThematicChart() = 0;
  // The month forecast's options dialog in a calendar role.
  virtual void showCalendarOptions(int theme) = 0;
  // The synastry window: its computation again with the arcs, its sheet emptied for a new
  // pick, hidden with the chart windows; each does nothing while the window was never made.
  virtual void recomputeSynastry() = 0;
  virtual void resetSynastrySheet() = 0;
  virtual void hideSynastrySheet() = 0;
  // Shown and raised; false while the window was never made.
  virtual bool showSynastrySheet() = 0;
  // The rectification's windows.
  virtual RectificationController& rectification() = 0;
};

class SettingsWindowSet : public CommandWindows,
                          private AspectPaletteShell,
                          private OrbsWindowShell,
                          private HouseSystemsShell {
 public:
  SettingsWindowSet(QWidget* mainWindow, SettingsWindowLinks& links);

  void showAspectPalette() override;
  void showOrbs(const OrbWindowOpening& opening) override;
  void showTechniqueHouseSystems() override;
  void showSearchSettings(const SearchSettingsValues& values) override;
  void showHoraryOrbs(const HoraryOrbsValues& values) override;
  void showHorarySettings() override;
  bool showPlanetStrength(const PlanetStrengthOpening& opening) override;
  bool showChartDesign() override {
    links_.showChartDesign();
    return true;
  }
  bool showThematicChart() override { return links_.showThematicChart(); }
  void runHoraryConsiderations() override { links_.runHoraryConsiderations(); }
  void showQuesitedWindow() override { links_.showQuesitedWindow(); }
  bool showLunarReturnDate() override { return links_.showLunarReturnDate(); }
  bool showMovingMomentDate() override { return links_.showMovingMomentDate(); }
  bool showPlanetaryHours(const PlanetaryHoursOpening& opening) override;
  void showLongTermHtml(const LongTermHtmlOpening& opening) override;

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

  void resetSynastrySheet() override { links_.resetSynastrySheet(); }
  bool showSynastrySheet() override { return links_.showSynastrySheet(); }
  void showCalendarOptions(int theme, const Utf8Text&) override { links_.showCalendarOptions(theme); }
  void hideChartWindows(unsigned windows) override {
    if (windows & kSynastrySheet) links_.hideSynastrySheet();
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
  // AspectPaletteShell
  void paletteApplied() override;
  // OrbsWindowShell
  void orbSetSaved(const std::string& setName) override;
  void openHelp(const Utf8Text& title) override;
  bool confirm(QWidget* window, const QString& question) override;
  void inform(QWidget* window, const QString& text) override;
  void warn(QWidget* window, const QString& text) override;
  // HouseSystemsShell
  void recomputeSynastry() override { links_.recomputeSynastry(); }

  SettingsWindowLinks& links_;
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
