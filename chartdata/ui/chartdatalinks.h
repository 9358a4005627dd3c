#pragma once
// What the chart-data windows ask of the main window and of the windows of other
// subsystems. The main window (app/) implements it and hands it to the windows; every
// method is pure, so an implementation that leaves one out does not compile.
#include "core/civildatetime.h"
#include "chartdata/actualplacevalue.h"
#include "chartdata/modecodes.h"
#include "chartdata/placechoice.h"
#include "chartdata/recordkind.h"
#include "chartdata/settingsexchange.h"
#include "chartdata/shellrequests.h"
#include "chartdata/ui/chartdatamode.h"
#include "core/utf8text.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace vm {

// What a return window keeps for the place chooser: the chart's name and kind and the
// moment of the return asked for (universal time).
struct KeptReturn {
  std::string archiveId;  // the radix's id, which the return chart takes (empty: kept)
  std::string name;
  RecordKind recordKind = RecordKind::Man;
  CivilDateTime moment;  // universal time
};

// The chart handed on by the archive window's pick, for every CallerMode but OpenChart.
struct ArchivePick {
  CallerMode callerMode = CallerMode::CommittedChart;
  std::string archiveId;
  std::string line;         // its ArchiveLine
  std::string name;         // trimmed
  int solarReturnYear = 0;  // SolarReturn: the year the year list selects
};

class ChartDataLinks {
 public:
  virtual ~ChartDataLinks() = default;

  // The chart engine, the windows that close for another chart, and the main window's mode
  // (what the windows read of it and report to it).
  virtual ChartPreparation& chart() = 0;
  virtual ChartWindowClosing& closing() = 0;
  virtual ChartDataMode& mode() = 0;
  // The settings values the import hands its settings files to.
  virtual SettingsFileWriter& settingsFiles() = 0;
  // The live chart's place (Actual), which the atlas windows show and change.
  virtual ActualPlaceValue& actualPlace() = 0;

  // The main window.
  // Before a relocation chart: "Плацидус" of the main window when Z holds the cosmogram,
  // "Зариэль" when it holds no polar system.
  virtual void giveRelocationHouses() = 0;
  virtual void hideChartPairSelector() = 0;
  virtual void setBusyCursor(bool busy) = 0;
  virtual void openHelpTopic(const Utf8Text& title) = 0;
  // Starts a second instance of the program that opens the chart written to OPEN.
  virtual void startNewInstance() = 0;
  // Opens a chart's notes (an RTF file, made empty when missing) with the desktop's
  // program, or in the program's own editor when none opens it.
  virtual void openChartNotes(const std::filesystem::path& file) = 0;
  // The atlas editor and the web place lookup (another window).
  virtual void openAtlasEditor() = 0;
  virtual void startWebPlaceLookup() = 0;

  // Receivers of the place chooser.
  virtual std::optional<KeptReturn> keptReturn(bool lunar) const = 0;
  virtual void setDailyForecastPlace(const ChosenPlace& p) = 0;
  virtual void setDailyForecastLunarPlace(const ChosenPlace& p) = 0;
  virtual std::optional<ChosenPlace> dailyForecastBirthPlace() const = 0;
  virtual void startDailyForecast() = 0;
  // The date of the daily forecast's dialog (day, month, year); its chart's year for DNF.
  virtual std::optional<std::array<int, 3>> dailyForecastDate() const = 0;
  // The year of the solar return the daily forecast's place is asked for (its DNF line).
  virtual std::optional<int> dailyForecastReturnYear() const = 0;
  virtual void setMonthForecastPlace(const ChosenPlace& p) = 0;
  virtual void setMonthForecastLunarPlace(const ChosenPlace& p) = 0;
  virtual std::optional<ChosenPlace> monthForecastBirthPlace() const = 0;
  virtual void setMonthLunarDayMarker(int marker) = 0;
  virtual std::optional<std::array<int, 2>> monthForecastMonth() const = 0;
  virtual void setRectificationPlace(const ChosenPlace& p) = 0;
  virtual void setRectificationEventPlace(const ChosenPlace& p) = 0;
  virtual std::optional<int> rectificationYear() const = 0;
  virtual void startRectificationEntry() = 0;
  // Partner 1 or 2; the synastry window then goes on with the comparison.
  virtual void setSynastryPartnerPlace(int partner, const ChosenPlace& p) = 0;

  // Receivers of an archive pick (CallerMode SolarReturn to ConceptionOrRectification).
  virtual void handOverArchivePick(const ArchivePick& pick) = 0;
  // The first synastry partner's id, to refuse the same chart as the second.
  virtual std::string firstSynastryPartnerId() const = 0;
  // The archive selection window.
  virtual bool selectionWindowVisible() const = 0;
  virtual void showSelectionWindow() = 0;
  virtual void closeSelectionWindow() = 0;

  // After every commit of the birth-data window (the archive window refills its list).
  virtual void birthDataCommitted() = 0;
  // The atlas editor: after the atlas changed, the place windows reload their lists and
  // take this line as their current one ("" clears it); its task 4 opens the time-region
  // window for the current line.
  virtual void atlasChanged(const std::string& currentLine) = 0;
  virtual void showTimeRegionsFor(const std::string& atlasLine) = 0;
  // The time-region window: the place windows refreshed after a change (the birth-data
  // window's conversion and every visible list shown at its current line); the exchange
  // windows with only the atlas ticked; the update window; the main menu's "Обновление...".
  virtual void refreshPlaceWindows() = 0;
  virtual void exportAtlas() = 0;
  virtual void importAtlas() = 0;
  virtual void showTimeUpdateWindow() = 0;
  virtual void runTimeUpdateCommand() = 0;
  // The time-parameter update window: the time of day the program started (six digits
  // hhmmss), and after an installation the place lists and the time-region window
  // refilled, the chart recomputed and redrawn.
  virtual std::string programStartTime() const = 0;
  virtual void timeUpdateInstalled() = 0;
  // After an import: the chart recomputed and redrawn, the archive sorted by file order,
  // the atlas window hidden and the place windows refreshed.
  virtual void dataImported() = 0;
};

}  // namespace vm
