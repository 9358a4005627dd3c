#pragma once
// The settings windows of the main window that other windows open too: the aspect palette,
// the orbs window and the house systems per technique. Registered as
// appServices().commandWindows while the main window exists.
#include "app/appservices.h"

#include <functional>

class QWidget;

namespace vm {

class AspectPaletteWindow;
class HouseSystemsWindow;
class OrbsWindow;

class SettingsWindowSet : public CommandWindows {
 public:
  explicit SettingsWindowSet(QWidget* mainWindow);

  void showAspectPalette() override;
  void showOrbs(const OrbWindowOpening& opening) override;
  void showTechniqueHouseSystems() override;
  bool showChartDesign() override;

  // The chart design window's opener (the main window's own).
  void setChartDesignOpener(std::function<void()> open) { openChartDesign_ = std::move(open); }

  // The synastry computation of the synastry window (set once that window exists).
  void setSynastryComputation(std::function<void()> compute) { computeSynastry_ = std::move(compute); }

  // Each window is made when it is first opened.
  AspectPaletteWindow& palette();
  OrbsWindow& orbs();
  HouseSystemsWindow& houseSystems();

 private:
  void afterOrbSetSaved(const std::string& setName);

  std::function<void()> computeSynastry_;
  std::function<void()> openChartDesign_;
  QWidget* mainWindow_ = nullptr;
  AspectPaletteWindow* palette_ = nullptr;
  OrbsWindow* orbs_ = nullptr;
  HouseSystemsWindow* houseSystems_ = nullptr;
};

}  // namespace vm
