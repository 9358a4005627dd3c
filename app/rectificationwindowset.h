#pragma once
// The rectification windows of the main window: the controller of the rectification
// subsystem with the shell's part filled in (the chart shown again, help, the place chooser
// for the places of solar returns, the clock).
#include "chartdata/placechoice.h"
#include "rectify/ui/rectificationcontroller.h"

#include <memory>
#include <optional>

class QWidget;

namespace vm {

class RectificationWindowSet {
 public:
  explicit RectificationWindowSet(QWidget* mainWindow);
  RectificationController& controller() { return *controller_; }

  // The place chooser's delivery for a rectification event and the year it is asked for.
  void setChosenPlace(const ChosenPlace& place) { chosen_ = place; }
  std::optional<int> askedYear() const { return askedYear_; }

 private:
  std::unique_ptr<RectificationController> controller_;
  std::optional<ChosenPlace> chosen_;
  std::optional<int> askedYear_;
};

}  // namespace vm
