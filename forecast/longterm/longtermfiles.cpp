/*
 * Keeps the text files around a long-term forecast: ticked options, house system names, orb
 * tables, the scratch files of a run and saved forecasts. Option and house files go through
 * OptionFiles, orb tables through the caller's line source. A saved forecast is one text of three
 * sections and six numbers; SavedForecastLines lays it out and ParseSavedForecast takes it apart,
 * so the two must change together.
 */
#include "forecast/longterm/longtermfiles.h"

#include "chart/kindfiles.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chartdata/chartfiles.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/words.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace vm {

Utf8Text LongTermOptionsNotWrittenMessage() {
  return " Не удается записать параметры прогноза в файл CONT-L:  \n при следующем открытии они не сохранятся.  ";
}

namespace fs = std::filesystem;

LongTermOptions DefaultLongTermOptions() {
  LongTermOptions options;
  options[LongTermOption::ThirdCategoryTransits] = true;
  return options;
}

LongTermOptions ReadLongTermOptions(OptionFiles& files) {
  const LinesRead& read = files.optionLines("CONT-L");
  if (!read) return DefaultLongTermOptions();
  LongTermOptions options;
  const Lines& lines = read.lines;
  // Lines match options by position, in the order WriteLongTermOptions writes them. Surplus lines
  // are ignored, and anything but a trimmed 1 counts as unticked.
  for (size_t i = 0; i < options.ticked.size() && i < lines.size(); ++i)
    options.ticked[i] = Trim(lines[i]) == "1";
  return options;
}

bool WriteLongTermOptions(OptionFiles& files, const LongTermOptions& options) {
  Lines lines;
  for (bool t : options.ticked) lines.push_back(t ? "1" : "0");
  return files.changeOptionLines("CONT-L", lines);
}

LinesRead ReadHousesFile(OptionFiles& files) {
  LinesRead read = files.optionLines("HOUSES");
  if (read.lines.size() < kHousesLineCount) read.lines.resize(kHousesLineCount);
  return read;
}

std::array<std::string, 2> ReadForecastHouseSystemNames(OptionFiles& files) {
  const Lines lines = ReadHousesFile(files).lines;
  std::array<std::string, 2> names;
  for (size_t i = 0; i < 2 && i < lines.size(); ++i) names[i] = TrimRight(lines[i].substr(0, 50));
  return names;
}

bool WriteForecastHouseSystemNames(OptionFiles& files, const std::string& first, const std::string& second) {
  Lines lines = ReadHousesFile(files).lines;
  // ReadHousesFile pads a short file but leaves a long one as it is, so this resize is what drops
  // lines past the fourth.
  lines.resize(kHousesLineCount);
  for (std::string& l : lines) l = l.substr(0, 50);
  lines[0] = first;
  lines[1] = second;
  return files.changeOptionLines("HOUSES", lines);
}

std::optional<OrbTable> ReadForecastOrbs(const SettingsLinesOf& linesOf, const std::string& fileName) {
  // A SettingsFileError, from fetching the lines or from parsing them, becomes an empty result;
  // ForecastOrbsProblem supplies the words for the user.
  try {
    KindSettings settings;
    ReadKindSettingsLines(linesOf(fileName), settings, fileName);
    return settings.orbTable;
  } catch (const SettingsFileError&) {
    return std::nullopt;
  }
}

Utf8Text ForecastOrbsProblem(const SettingsLinesOf& linesOf) {
  const std::pair<const char*, Utf8Text> files[] = {{kTransitAspectOrbFile, "транзитов"},
                                                    {kProgressionAspectOrbFile, "прогрессий"}};
  // Transits come before progressions and the first problem ends the search, so the user hears of
  // one file at a time.
  for (const auto& [name, of] : files) {
    try {
      const Lines& lines = linesOf(name);
      const auto required = static_cast<std::size_t>(RequiredSettingsLines(name));
      if (lines.size() < required)
        return "Файл орбисов " + of + " " + Utf8Text(name) + " неполон: в нем " +
               Utf8Text(CountedNoun(static_cast<long long>(lines.size()), "строка", "строки", "строк")) +
               ", а нужно не меньше " + Utf8Digits(static_cast<long long>(required)) + ".";
    } catch (const SettingsFileError& failure) {
      return Utf8Text(failure.what());
    }
  }
  return {};
}

fs::path ForecastResultPath() { return ProgramFolder::path("DOLP"); }
fs::path WorkFolderPath() { return ProgramFolder::path("DOLUT"); }
fs::path ArcsBeforePath() { return ProgramFolder::path("DOLUT\\PRED"); }
fs::path ArcsAfterPath() { return ProgramFolder::path("DOLUT\\POSLE"); }
fs::path ArcMonthPath(int monthIndex) {
  return ProgramFolder::path("DOLUT\\" + std::to_string(monthIndex));
}

bool WriteScratchLines(const fs::path& path, const Lines& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string bytes = JoinLines(lines);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, and a full disk may show up only then, so the stream is tested
  // afterwards. A failed open ends as false too.
  out.close();
  return static_cast<bool>(out);
}

fs::path SavedForecastFolder(const std::string& chartName, const std::string& chartId) {
  return LongTermForecastFolder(chartName, chartId);
}

std::string SavedForecastName(const LongTermPeriod& p) {
  // The padded year and two-digit month lead the name, so a plain text sort orders periods by
  // their start. The house systems are not in it: the same period under other systems gets the
  // same name.
  std::string year = std::to_string(p.yearFrom), padded = year;
  PadFourPlaces(year, padded);
  std::string from, to;
  MonthName(p.monthFrom, from);
  MonthName(p.monthTo, to);
  return padded + TwoDigitText(p.monthFrom) + "   " + from + " " + year + " - " + to + " " +
         std::to_string(p.yearTo);
}

Lines SavedForecastLines(const SavedForecast& s) {
  Lines lines;
  // Only the result lines are cut; the arc lines go in whole. No section line may begin with $,
  // since ParseSavedForecast takes that as the end of the section.
  for (const std::string& l : s.result) lines.push_back(l.substr(0, 99));
  lines.push_back("$");
  lines.insert(lines.end(), s.before.begin(), s.before.end());
  lines.push_back("$");
  lines.insert(lines.end(), s.after.begin(), s.after.end());
  lines.push_back("$");
  for (int v : {s.monthFrom, s.yearFrom, s.monthTo, s.yearTo, HouseSystemCode(s.firstHouseSystem),
                HouseSystemCode(s.secondHouseSystem)})
    lines.push_back(std::to_string(v));
  return lines;
}

std::optional<SavedForecast> ParseSavedForecast(const Lines& lines) {
  SavedForecast s;
  Lines* sections[3] = {&s.result, &s.before, &s.after};
  size_t i = 0;
  // A section runs up to the next line beginning with $, and two such lines in a row give an empty
  // section. Running out of lines before the mark rejects the text.
  for (Lines* section : sections) {
    while (i < lines.size() && (lines[i].empty() || lines[i][0] != '$')) section->push_back(lines[i++]);
    if (i == lines.size()) return std::nullopt;
    ++i;
  }
  // Months, years and house systems each in their range: a value beyond would run every
  // sum over the period out of range, or name no system.
  constexpr long kLow[6] = {1, 1, 1, 1, 0, 0};
  constexpr long kHigh[6] = {12, 3000, 12, 3000, kLastHouseSystem, kLastHouseSystem};
  int values[6];
  for (int k = 0; k < 6; ++k) {
    if (i >= lines.size()) return std::nullopt;
    // -1 lies below all six low bounds, so a line that ToLong turns into it is refused like an
    // out-of-range number.
    const long n = ToLong(lines[i++], -1);
    if (n < kLow[k] || n > kHigh[k]) return std::nullopt;
    values[k] = static_cast<int>(n);
  }
  s.monthFrom = values[0];
  s.yearFrom = values[1];
  s.monthTo = values[2];
  s.yearTo = values[3];
  s.firstHouseSystem = *HouseSystemOfCode(values[4]);
  s.secondHouseSystem = *HouseSystemOfCode(values[5]);
  if (s.monthFrom < 1 || s.monthFrom > 12 || s.monthTo < 1 || s.monthTo > 12) return std::nullopt;
  return s;
}

std::vector<std::string> ListSavedForecasts(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error-code form does not throw: a folder that does not exist gives the end iterator at
  // once, hence an empty list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(Utf8ToCp1251(it->path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

fs::path SavedForecastPath(const fs::path& folder, const std::string& name) {
  return folder / PathFromCp1251(SafePathComponent(name));
}

bool RestoreSavedForecast(const fs::path& file, SavedForecast* restored) {
  // Reading and parsing come before the first write, so a missing or damaged file leaves the
  // current work files as they were.
  const auto lines = ReadLines(file);
  if (!lines) return false;
  const auto saved = ParseSavedForecast(*lines);
  if (!saved) return false;
  std::error_code ec;
  fs::create_directories(WorkFolderPath(), ec);
  if (!WriteLines(ForecastResultPath(), saved->result) || !WriteLines(ArcsBeforePath(), saved->before) ||
      !WriteLines(ArcsAfterPath(), saved->after))
    return false;
  // Filled only after all three writes succeeded; on false the caller's struct keeps its old
  // contents.
  if (restored) *restored = *saved;
  return true;
}

}  // namespace vm
