#pragma once
// What the chart-data windows ask of the main window and of the windows of other
// subsystems. The main window (app/) implements it and hands it to the windows; every
// default does nothing, so a receiver that is not built yet takes nothing and shows nothing.
#include "core/civildatetime.h"
#include "chartdata/modecodes.h"
#include "chartdata/placechoice.h"
#include "chartdata/shellrequests.h"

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
  char kindLetter = '\xCC';
  CivilDateTime moment;  // universal time
};

// The chart handed on by the archive window's pick, for every CallerMode but OpenChart.
struct ArchivePick {
  CallerMode callerMode = CallerMode::CommittedChart;
  std::string archiveId;
  std::string line;  // its ArchiveLine
  std::string name;  // trimmed
  int solarReturnYear = 0;  // SolarReturn: the year the year list selects
};

class ChartDataLinks {
 public:
  virtual ~ChartDataLinks() = default;

  // The chart engine and the windows that close for another chart (do nothing by default).
  virtual ChartPreparation& chart();
  virtual ChartWindowClosing& closing();

  // The main window.
  // "Плацидус" and "Зариэль" of the main window, for a chart without a house system.
  virtual void runPlacidusCommand() {}
  virtual void runZarielCommand() {}
  virtual void hideChartPairSelector() {}
  virtual void setBusyCursor(bool busy) { (void)busy; }
  virtual void openHelpTopic(const std::string& utf8Title) { (void)utf8Title; }
  // Starts a second instance of the program that opens the chart written to OPEN.
  virtual void startNewInstance() {}
  // Opens a chart's notes (an RTF file, made empty when missing) with the desktop's
  // program, or in the program's own editor when none opens it.
  virtual void openChartNotes(const std::filesystem::path& file) { (void)file; }
  // The atlas editor and the web place lookup (another window).
  virtual void openAtlasEditor() {}
  virtual void startWebPlaceLookup() {}

  // Receivers of the place chooser.
  virtual std::optional<KeptReturn> keptReturn(bool lunar) const { (void)lunar; return {}; }
  virtual void setDailyForecastPlace(const ChosenPlace& p) { (void)p; }
  virtual void setDailyForecastLunarPlace(const ChosenPlace& p) { (void)p; }
  virtual std::optional<ChosenPlace> dailyForecastBirthPlace() const { return {}; }
  virtual void startDailyForecast() {}
  // The date of the daily forecast's dialog (day, month, year); its chart's year for DNF.
  virtual std::optional<std::array<int, 3>> dailyForecastDate() const { return {}; }
  // The year of the solar return the daily forecast's place is asked for (its DNF line).
  virtual std::optional<int> dailyForecastReturnYear() const { return {}; }
  virtual void setMonthForecastPlace(const ChosenPlace& p) { (void)p; }
  virtual void setMonthForecastLunarPlace(const ChosenPlace& p) { (void)p; }
  virtual std::optional<ChosenPlace> monthForecastBirthPlace() const { return {}; }
  virtual void setMonthLunarDayMarker(int marker) { (void)marker; }
  virtual std::optional<std::array<int, 2>> monthForecastMonth() const { return {}; }
  virtual void setRectificationPlace(const ChosenPlace& p) { (void)p; }
  virtual void setRectificationEventPlace(const ChosenPlace& p) { (void)p; }
  virtual std::optional<int> rectificationYear() const { return {}; }
  virtual void startRectificationEntry() {}
  // Partner 1 or 2; the synastry window then goes on with the comparison.
  virtual void setSynastryPartnerPlace(int partner, const ChosenPlace& p) { (void)partner; (void)p; }

  // Receivers of an archive pick (CallerMode SolarReturn to ConceptionOrRectification).
  virtual void handOverArchivePick(const ArchivePick& pick) { (void)pick; }
  // The first synastry partner's id, to refuse the same chart as the second.
  virtual std::string firstSynastryPartnerId() const { return {}; }
  // The archive selection window.
  virtual bool selectionWindowVisible() const { return false; }
  virtual void showSelectionWindow() {}
  virtual void closeSelectionWindow() {}
};

}  // namespace vm
