#pragma once
// The windows of chart data and places as the main window's commands open them: the
// birth-data window, the archive window, the place chooser and the atlas window, with the
// links through which they reach the chart engine and the main window. Registered as
// appServices().chartData while the main window exists.
#include "app/appservices.h"

#include <memory>

namespace vm {

class ArchiveWindow;
class AtlasWindow;
class BirthDataWindow;
class ChartDataLinks;
class MainWindow;
class PlaceChooserWindow;

class ChartDataWindowSet : public ChartDataWindows {
 public:
  explicit ChartDataWindowSet(MainWindow& mainWindow);
  ~ChartDataWindowSet() override;

  void showArchive(char listFilter, bool clearSelection) override;
  void hideArchive() override;
  void showBirthData(const BirthDataOpening& opening) override;
  void pressRepeatedHourButton() override;
  void showAtlas(const AtlasOpening& opening) override;
  // The time-region window is not built yet: nothing is shown.
  void showTimeRegions() override {}
  void showPlaceChooser(const PlaceChooserOpening& opening) override;

  BirthDataWindow& birthData() { return *birthData_; }
  ArchiveWindow& archive() { return *archive_; }
  PlaceChooserWindow& placeChooser() { return *placeChooser_; }
  AtlasWindow& atlas() { return *atlas_; }

 private:
  std::unique_ptr<ChartDataLinks> links_;
  BirthDataWindow* birthData_ = nullptr;
  ArchiveWindow* archive_ = nullptr;
  PlaceChooserWindow* placeChooser_ = nullptr;
  AtlasWindow* atlas_ = nullptr;
};

}  // namespace vm
