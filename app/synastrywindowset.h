#pragma once
// The synastry window in the shell: it takes the two archive picks of "Совмещение...",
// asks the place chooser for the partners' return places, opens the orbs and house-system
// windows on the synastry's sets, and hands the pair to the main window's combined chart.
#include "chartdata/placechoice.h"
#include "chartdata/ui/chartdatalinks.h"

#include <optional>

namespace vm {

class ChartDataWindowSet;
class MainWindow;
class SynastryWindow;

class SynastryWindowSet {
 public:
  SynastryWindowSet(MainWindow& main, ChartDataWindowSet& chartData);

  // Made on first use; lives with the main window.
  SynastryWindow& window();
  // A pick of the archive in CallerMode 5 or 6.
  void takePick(const ArchivePick& pick);
  // The place chooser's "Применить" for partner 1 or 2.
  void deliverPlace(int partner, const ChosenPlace& place);

 private:
  MainWindow& main_;
  ChartDataWindowSet& chartData_;
  SynastryWindow* window_ = nullptr;  // owned by the main window
  std::optional<ChosenPlace> delivered_;
};

}  // namespace vm
