#pragma once
// The saved months of one chart as its folder under DAILY holds them: the ".M" files in
// date order, the text a list line shows, reading one back.
#include "core/utf8text.h"
#include "forecast/month/savedmonth.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// The names (Windows-1251) of the folder's ".M" files, sorted: the year and month in front
// make it the order of the months. A missing folder lists nothing.
std::vector<std::string> ListSavedMonths(const std::filesystem::path& folder);
// A list line without the nine characters of year and month and without the blanks and the
// extension after the year: "Март      2026".
std::string SavedMonthListText(const std::string& name);
std::filesystem::path SavedMonthPath(const std::filesystem::path& folder, const std::string& name);
// Nothing when the file cannot be read or holds no month.
[[nodiscard]] std::optional<SavedMonth> ReadSavedMonth(const std::filesystem::path& file);
// The month read back, or why not for the user: the file is missing, cannot be
// read, or holds no whole month.
struct SavedMonthRead {
  std::optional<SavedMonth> month;
  Utf8Text problem;  // empty when the month was read
};
[[nodiscard]] SavedMonthRead ReadSavedMonthTellingWhy(const std::filesystem::path& file);

}  // namespace vm
