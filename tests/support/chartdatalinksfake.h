/*
 * Stands in for the shell behind the chart-data windows, so that a test can drive them and then
 * look at what they asked for. A request goes into the call log inherited from CallRecorder and
 * has no further effect; a question is logged too and answered from a public field the test has
 * set beforehand. Structures such as places and picks go into vectors beside the log, in the order
 * they came. The sub-fakes are handed out by reference without a log entry, and FakeChartDataMode
 * keeps a log of its own, so the order between its calls and those made here cannot be read from
 * either log.
 */
#pragma once
// A recording fake of what the chart-data windows ask of the shell: every call recorded,
// every answer the test's to choose, the places and picks handed over kept in order.
#include "chartdata/ui/chartdatalinks.h"
#include "tests/support/chartdatamodefake.h"
#include "tests/support/plainsettingsfiles.h"
#include "tests/support/shellrequestfakes.h"
#include "core/utf8text.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vm::testsupport {

class FakeChartDataLinks : public ChartDataLinks, public CallRecorder {
 public:
  // The chart engine, the closing windows and the mode the links hand out; they record for
  // themselves.
  FakeChartPreparation preparation;
  FakeChartWindowClosing closingWindows;
  FakeChartDataMode shellMode;
  PlainSettingsFiles settings;
  PlainActualPlace actual;

  // Answers.
  std::optional<KeptReturn> solarReturnKept, lunarReturnKept;
  // Left unset, these answer std::nullopt, so a test fills only what its case needs.
  std::optional<ChosenPlace> dailyBirthPlace, monthBirthPlace;
  std::optional<std::array<int, 3>> dailyDate;
  std::optional<int> dailyReturnYear;
  std::optional<std::array<int, 2>> monthMonth;
  // Named apart from rectificationYear(), as a class cannot have a field and a method of the same
  // name.
  std::optional<int> rectificationYearAnswer;
  std::string firstPartnerId;
  bool selectionVisible = false;
  std::string startTime;  // what programStartTime answers (hhmmss; empty: none)

  // What was handed over.
  std::vector<std::filesystem::path> notesOpened;
  // clearCalls() empties only the call log; this list and the other vectors keep their entries, so
  // indexes into them no longer match the log afterwards.
  std::vector<std::pair<std::string, ChosenPlace>> placesDelivered;  // receiver, place
  std::vector<ArchivePick> picks;
  std::vector<std::string> atlasChanges;  // the current line after each change of the atlas

  // These five accessors leave no trace in the log. Each returns the member itself, so what a test
  // sets on shellMode, even after a window took the reference, is what the window reads next; the
  // fake must outlive its users.
  ChartPreparation& chart() override { return preparation; }
  ChartWindowClosing& closing() override { return closingWindows; }
  ChartDataMode& mode() override { return shellMode; }
  SettingsFileWriter& settingsFiles() override { return settings; }
  ActualPlaceValue& actualPlace() override { return actual; }
  void giveRelocationHouses() override { record("giveRelocationHouses"); }
  void hideChartPairSelector() override { record("hideChartPairSelector"); }
  // A bool is streamed as a digit: setBusyCursor(true) is logged as "setBusyCursor(1)".
  void setBusyCursor(bool busy) override { record("setBusyCursor", busy); }
  void openHelpTopic(const Utf8Text& title) override { record("openHelpTopic", title.utf8()); }
  void startNewInstance() override { record("startNewInstance"); }
  void openChartNotes(const std::filesystem::path& file) override {
    record("openChartNotes");
    notesOpened.push_back(file);
  }
  void openAtlasEditor() override { record("openAtlasEditor"); }
  void startWebPlaceLookup() override { record("startWebPlaceLookup"); }

  // Const methods can log because CallRecorder's list is mutable. keptReturn(true) logs
  // "keptReturn(1)" and answers lunarReturnKept.
  std::optional<KeptReturn> keptReturn(bool lunar) const override {
    record("keptReturn", lunar);
    return lunar ? lunarReturnKept : solarReturnKept;
  }
  void setDailyForecastPlace(const ChosenPlace& p) override { deliver("setDailyForecastPlace", p); }
  void setDailyForecastLunarPlace(const ChosenPlace& p) override { deliver("setDailyForecastLunarPlace", p); }
  std::optional<ChosenPlace> dailyForecastBirthPlace() const override {
    record("dailyForecastBirthPlace");
    return dailyBirthPlace;
  }
  void startDailyForecast() override { record("startDailyForecast"); }
  std::optional<std::array<int, 3>> dailyForecastDate() const override {
    record("dailyForecastDate");
    return dailyDate;
  }
  std::optional<int> dailyForecastReturnYear() const override {
    record("dailyForecastReturnYear");
    return dailyReturnYear;
  }
  void setMonthForecastPlace(const ChosenPlace& p) override { deliver("setMonthForecastPlace", p); }
  void setMonthForecastLunarPlace(const ChosenPlace& p) override { deliver("setMonthForecastLunarPlace", p); }
  std::optional<ChosenPlace> monthForecastBirthPlace() const override {
    record("monthForecastBirthPlace");
    return monthBirthPlace;
  }
  void setMonthLunarDayMarker(int marker) override { record("setMonthLunarDayMarker", marker); }
  std::optional<std::array<int, 2>> monthForecastMonth() const override {
    record("monthForecastMonth");
    return monthMonth;
  }
  void setRectificationPlace(const ChosenPlace& p) override { deliver("setRectificationPlace", p); }
  void setRectificationEventPlace(const ChosenPlace& p) override { deliver("setRectificationEventPlace", p); }
  std::optional<int> rectificationYear() const override {
    record("rectificationYear");
    return rectificationYearAnswer;
  }
  void startRectificationEntry() override { record("startRectificationEntry"); }
  // Does not go through deliver(), which logs no arguments: the partner's number stands only in
  // the log, as in "setSynastryPartnerPlace(2)". To learn whose place an entry is, match the calls
  // and the entries of this name in order.
  void setSynastryPartnerPlace(int partner, const ChosenPlace& p) override {
    record("setSynastryPartnerPlace", partner);
    placesDelivered.emplace_back("setSynastryPartnerPlace", p);
  }
  void handOverArchivePick(const ArchivePick& pick) override {
    record("handOverArchivePick", static_cast<int>(pick.callerMode));
    picks.push_back(pick);
  }
  std::string firstSynastryPartnerId() const override {
    record("firstSynastryPartnerId");
    return firstPartnerId;
  }
  // Answers the field alone; showSelectionWindow() and closeSelectionWindow() do not change it, so
  // a test that needs the window to appear sets selectionVisible itself.
  bool selectionWindowVisible() const override {
    record("selectionWindowVisible");
    return selectionVisible;
  }
  void showSelectionWindow() override { record("showSelectionWindow"); }
  void closeSelectionWindow() override { record("closeSelectionWindow"); }
  void birthDataCommitted() override { record("birthDataCommitted"); }
  void atlasChanged(const std::string& currentLine) override {
    record("atlasChanged");
    atlasChanges.push_back(currentLine);
  }
  // The line is logged unquoted, so its own commas look like argument separators; count() still
  // works, as it compares only the text before the first parenthesis.
  void showTimeRegionsFor(const std::string& atlasLine) override { record("showTimeRegionsFor", atlasLine); }
  void refreshPlaceWindows() override { record("refreshPlaceWindows"); }
  void exportAtlas() override { record("exportAtlas"); }
  void importAtlas() override { record("importAtlas"); }
  void showTimeUpdateWindow() override { record("showTimeUpdateWindow"); }
  // Only logged: timeUpdateInstalled() does not follow by itself.
  void runTimeUpdateCommand() override { record("runTimeUpdateCommand"); }
  std::string programStartTime() const override {
    record("programStartTime");
    return startTime;
  }
  void timeUpdateInstalled() override { record("timeUpdateInstalled"); }
  void dataImported() override { record("dataImported"); }

 private:
  // Logs the bare method name and keeps a copy of the place under the same name, so the entry
  // stays valid once the caller's place is gone.
  void deliver(const char* receiver, const ChosenPlace& p) {
    record(receiver);
    placesDelivered.emplace_back(receiver, p);
  }
};

}  // namespace vm::testsupport
