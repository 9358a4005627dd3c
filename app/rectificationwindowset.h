#pragma once
// The rectification windows of the main window: the controller of the rectification
// subsystem with the shell's part filled in (the corrected chart shown and saved, help, the
// place chooser for the places of solar returns, the clock).
#include "app/chartpicks.h"
#include "chartdata/placechoice.h"
#include "rectify/ui/rectificationcontroller.h"
#include "rectify/ui/rectificationshell.h"
#include "core/utf8text.h"

#include <memory>
#include <optional>

class QWidget;

namespace vm {

class RectificationWindowSet : private RectificationShell, private ChartPickReceiver {
 public:
  // It takes the places of rectification events from the shell's list.
  RectificationWindowSet(QWidget* mainWindow, ChartPicks& picks);
  RectificationController& controller() { return *controller_; }

  // The place chooser's delivery for a rectification event and the year it is asked for.
  void setChosenPlace(const ChosenPlace& place) { chosen_ = place; }
  std::optional<int> askedYear() const { return askedYear_; }

 private:
  bool takePickedChart(const ArchivePick&) override { return false; }
  bool takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) override;
  void placesDelivered(CallerMode) override {}
  void tellFacts(PickAskerFacts& facts) const override { facts.rectificationYear = askedYear_; }
  bool showCorrectedChart(bool saveToArchive) override;
  void openHelp(const Utf8Text& topic) override;
  void openSavedFile(const QString& path) override;
  std::optional<SolarReturnPlace> askPlace(const std::string& caption, const std::string& prompt,
                                           int year) override;
  void presetPlace(const std::string& atlasLine, bool intoSearchField) override;
  void restart() override;
  CivilDateTime presentDay() const override;
  HouseSystem polarHouseSystem() override;

  QWidget* mainWindow_;
  std::unique_ptr<RectificationController> controller_;
  std::optional<ChosenPlace> chosen_;
  std::optional<int> askedYear_;
};

}  // namespace vm
