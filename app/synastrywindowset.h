#pragma once
// The synastry window in the shell: it takes the two archive picks of "Совмещение...",
// asks the place chooser for the partners' return places, opens the orbs and house-system
// windows on the synastry's sets, and hands the pair to the main window's combined chart.
#include "app/chartpicks.h"
#include "chartdata/placechoice.h"
#include "chartdata/ui/chartdatalinks.h"
#include "synastry/ui/synastrywindow.h"
#include "app/pictureexportcommands.h"
#include "core/utf8text.h"

#include <optional>

namespace vm {

class ChartDataWindows;
class MainShell;
class SynastryWindowSet : private SynastryShell, private SheetBelowChart, private ChartPickReceiver {
 public:
  SynastryWindowSet(MainShell& main, ChartDataWindows& chartData);

  // Made on first use; lives with the main window.
  SynastryWindow& window();
  // A pick of the archive in CallerMode 5 or 6.
  void takePick(const ArchivePick& pick);
  // The place chooser's "Применить" for partner 1 or 2.
  void deliverPlace(int partner, const ChosenPlace& place);
  // The window's computation again with the arcs, its sheet emptied for a new pick, the
  // window hidden: each does nothing while the window was never made.
  void recompute();
  void resetSheet();
  void hide();
  // Shown and raised; false while the window was never made.
  bool showSheet();

 private:
  // The two picks of "Совмещение..." (CallerMode 5 and 6) and the partners' places.
  bool takePickedChart(const ArchivePick& pick) override;
  bool takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) override;
  void placesDelivered(CallerMode) override {}
  void tellFacts(PickAskerFacts&) const override {}
  std::optional<EarthPlace> askReturnPlace(int partner, const std::string& caption,
                                           const std::string& question,
                                           const std::string& atlasCoordinates) override;
  void showCombinedChart(const SynastryPair& pair) override;
  HouseSystem polarHouseSystem() override;
  void chooseCharts() override;
  void openOrbs(const std::string& setName, const QString& caption) override;
  void openHouseSystems() override;
  void openHelpTopic(const Utf8Text& title) override;
  void openSavedFile(const QString& path) override;
  // SheetBelowChart: the window's sheet below the exported combined chart.
  bool sheetApplies() const override;
  int sheetBottom() const override;
  void drawSheet(QPainter& painter) override;
  void openArchivedFiles(PictureFormat format) override;
  void readText(const std::vector<std::string>& lines, const std::string& sourceFile,
                bool show) override;
  void saveDocument(const ComposedDocument& document, bool readAloud) override;
  void openSourceText(const std::string& relativePath) override;
  void openArchiveFolder(const std::string& folderUtf8, bool readAloud) override;
  void message(QWidget* window, const QString& text) override;
  std::array<int, 3> designColours() const override;

  MainShell& main_;
  ChartDataWindows& chartData_;
  SynastryWindow* window_ = nullptr;  // owned by the main window
  std::optional<ChosenPlace> delivered_;
};

}  // namespace vm
