#pragma once
// The windows of chart data and places as the main window's commands open them: the
// birth-data window, the archive window, the place chooser and the atlas window, with the
// links through which they reach the chart engine and the main window. Registered as
// SharedAppServices().chartData while the main window exists.
#include "app/appservices.h"

#include <memory>
#include <string>

namespace vm {

class ArchiveSelectionWindow;
class ArchiveWindow;
class AtlasEditorWindow;
class AtlasListPanel;
class AtlasWindow;
class BirthDataWindow;
class ChartDataLinks;
class MainShell;
class PlaceChooserWindow;
class PlaceLookupWindow;
class TimeRegionWindow;
class TimeUpdateWindow;

class ChartDataWindowSet : public ChartDataWindows {
 public:
  explicit ChartDataWindowSet(MainShell& mainWindow);
  ~ChartDataWindowSet() override;

  void showArchive(char listFilter) override;
  void hideArchive() override;
  void showBirthData(const BirthDataOpening& opening) override;
  void pressRepeatedHourButton() override;
  void showAtlas(const AtlasOpening& opening) override;
  void showTimeRegions() override;
  void showTimeRegionsFor(const std::string& placeLine) override;
  void showPlaceChooser(const PlaceChooserOpening& opening) override;
  void presetPlaceChooser(const std::string& atlasLine, bool intoSearchField) override;
  void reapplyPlaceChooser() override;
  void showExport(bool atlasOnly) override;
  void showImport(bool atlasOnly) override;
  void showTimeParameterUpdates() override;

  BirthDataWindow& birthData() { return *birthData_; }
  ArchiveWindow& archive() { return *archive_; }
  PlaceChooserWindow& placeChooser() { return *placeChooser_; }
  AtlasWindow& atlas() { return *atlas_; }
  TimeRegionWindow& timeRegions() { return *timeRegions_; }
  AtlasEditorWindow& atlasEditor() { return *atlasEditor_; }
  PlaceLookupWindow& placeLookup() { return *placeLookup_; }
  ArchiveSelectionWindow& selection() { return *selection_; }
  TimeUpdateWindow& timeUpdates() { return *timeUpdates_; }

  // The atlas editor and the web place lookup work on the list of the place chooser when
  // it is visible, else of the birth-data window when it is visible, else of the atlas
  // window.
  AtlasListPanel* activePlacePanel();
  void openAtlasEditor();
  void startWebPlaceLookup();
  // After a change of the atlas or the regions: the lists reloaded, the birth-data
  // conversion recomputed, every visible list shown at its current line.
  void refreshPlaceWindows();
  void afterAtlasChange(const std::string& currentLine);
  // After an update installed new region files or a new atlas.
  void afterTimeUpdate();

 private:
  std::unique_ptr<ChartDataLinks> links_;
  BirthDataWindow* birthData_ = nullptr;
  ArchiveWindow* archive_ = nullptr;
  PlaceChooserWindow* placeChooser_ = nullptr;
  AtlasWindow* atlas_ = nullptr;
  TimeRegionWindow* timeRegions_ = nullptr;
  AtlasEditorWindow* atlasEditor_ = nullptr;
  PlaceLookupWindow* placeLookup_ = nullptr;
  ArchiveSelectionWindow* selection_ = nullptr;
  TimeUpdateWindow* timeUpdates_ = nullptr;
};

}  // namespace vm
