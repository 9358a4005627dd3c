#pragma once
// The files of the long-term forecast in the program folder: the options CONT-L, the
// house systems HOUSES (shared with the daily forecast), the orb sets XZ and XG, the work
// files DOLP and DOLUT, and the saved forecasts under LONG.
#include "chart/chartsettings.h"
#include "chart/settingsloaders.h"
#include "core/optionfiles.h"
#include "core/textfile.h"
#include "core/utf8text.h"
#include "forecast/longterm/longtermstate.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// CONT-L: twelve lines of "1" or "0", as `files` hold them. A missing line reads as
// unticked, a missing file as the defaults the program folder is shipped with.
LongTermOptions ReadLongTermOptions(OptionFiles& files);
// The shipped defaults: the transits of the third category (Jupiter and Saturn to the Sun
// and the Moon among them) shown, every other option left to the user.
LongTermOptions DefaultLongTermOptions();
[[nodiscard]] bool WriteLongTermOptions(OptionFiles& files, const LongTermOptions& options);
// What the user is told when CONT-L could not be written (a message box's lines).
Utf8Text LongTermOptionsNotWrittenMessage();

// HOUSES, the house systems named by the forecasts and the rectification, one a line: the
// forecasts' first and second, the natal and the solar system. The one reader of the
// file's lines as `files` hold them: never fewer than kHousesLineCount (the missing ones
// empty, all of them when the file gave nothing), and why it gave nothing; a file that
// stands there but cannot be read is also told to the user once.
constexpr std::size_t kHousesLineCount = 4;
[[nodiscard]] LinesRead ReadHousesFile(OptionFiles& files);
// Lines 1 and 2 of HOUSES (each at most 50 characters); empty when missing.
std::array<std::string, 2> ReadForecastHouseSystemNames(OptionFiles& files);
// Rewrites lines 1 and 2 of HOUSES with the two names and keeps lines 3 and 4.
[[nodiscard]] bool WriteForecastHouseSystemNames(OptionFiles& files, const std::string& first, const std::string& second);

// The orb table of a settings file (XZ, XG) from its lines as `linesOf` hands them (the
// shell's settings values, which read and mend the file as the chart's orb sets are read);
// nothing when they cannot be had.
[[nodiscard]] std::optional<OrbTable> ReadForecastOrbs(const SettingsLinesOf& linesOf, const std::string& fileName);
// Why the orb tables of transits (XZ) and progressions (XG) cannot be taken, for the
// user: the first file that is missing or damaged without a usable reserve copy,
// or holds no whole table; empty when both can be taken.
Utf8Text ForecastOrbsProblem(const SettingsLinesOf& linesOf);

// The work files.
std::filesystem::path ForecastResultPath();          // DOLP
std::filesystem::path WorkFolderPath();              // DOLUT
std::filesystem::path ArcsBeforePath();              // DOLUT\PRED
std::filesystem::path ArcsAfterPath();               // DOLUT\POSLE
std::filesystem::path ArcMonthPath(int monthIndex);  // DOLUT\<k>

// Writes a scratch file of DOLUT whole, without the temporary-file detour of the data
// files: the run rewrites these every time and keeps nothing in them. False on failure.
[[nodiscard]] bool WriteScratchLines(const std::filesystem::path& path, const Lines& lines);

// The chart's folder of saved forecasts: LONG\<name>.<id without its first digit>.
std::filesystem::path SavedForecastFolder(const std::string& chartName, const std::string& chartId);
// The name of a saved period (Windows-1251): year and month that sort it, then the
// readable period, "201301   январь 2013 - декабрь 2014".
std::string SavedForecastName(const LongTermPeriod& period);

// What a saved forecast holds.
struct SavedForecast {
  Lines result, before, after;  // DOLP, PRED, POSLE
  int monthFrom = 1, yearFrom = 1, monthTo = 1, yearTo = 1;
  HouseSystem firstHouseSystem = HouseSystem::Placidus, secondHouseSystem = HouseSystem::Placidus;
};
Lines SavedForecastLines(const SavedForecast& saved);
// Nothing when the text lacks its three "$" lines or its six numbers.
std::optional<SavedForecast> ParseSavedForecast(const Lines& lines);

// The saved periods of a folder, sorted by name (Windows-1251 names).
std::vector<std::string> ListSavedForecasts(const std::filesystem::path& folder);
std::filesystem::path SavedForecastPath(const std::filesystem::path& folder,
                                        const std::string& name);
// Copies a saved forecast back into DOLP, PRED and POSLE after checking it whole; false
// (and the work files untouched) when it cannot be read, is damaged, or a write fails.
[[nodiscard]] bool RestoreSavedForecast(const std::filesystem::path& file, SavedForecast* restored = nullptr);

}  // namespace vm
