/*
 * Lists the saved month files of a chart's folder, turns their names into the text shown to the
 * user and reads one back. A name from ListSavedMonths serves both SavedMonthListText and
 * SavedMonthPath, whose path goes to the read functions. Failures come back as values: an empty
 * list, or no month with a sentence saying why.
 */
#include "forecast/month/savedmonthlist.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <algorithm>

namespace vm {
namespace fs = std::filesystem;
namespace {

constexpr size_t kSortKeyLength = 9;  // year in four places, month, three blanks

}  // namespace

std::vector<std::string> ListSavedMonths(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code forms are used so that a missing folder ends the loop at once instead of
  // throwing. The extension is compared with its case, so ".m" is not listed.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".M")
      names.push_back(Utf8ToCp1251(it->path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

std::string SavedMonthListText(const std::string& name) {
  // The extension goes first because the padding blanks stand before it and could not be trimmed
  // from the end otherwise.
  std::string text = name.size() > 2 && name.compare(name.size() - 2, 2, ".M") == 0 ? name.substr(0, name.size() - 2)
                                                                                    : name;
  // A name of nine characters or fewer has no text after the key and is shown whole.
  text = text.size() > kSortKeyLength ? text.substr(kSortKeyLength) : text;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

fs::path SavedMonthPath(const fs::path& folder, const std::string& name) {
  return folder / PathFromCp1251(SafePathComponent(name));
}

std::optional<SavedMonth> ReadSavedMonth(const fs::path& file) {
  return ReadSavedMonthTellingWhy(file).month;
}

SavedMonthRead ReadSavedMonthTellingWhy(const fs::path& file) {
  // Named as the list of saved months shows it, with one blank between month and year.
  std::string shown = Trim(SavedMonthListText(Utf8ToCp1251(file.filename().string())));
  shown.erase(std::unique(shown.begin(), shown.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
              shown.end());
  const Utf8Text name = "«" + Utf8FromCp1251(shown) + "»";
  const LinesRead read = ReadLinesTellingWhy(file);
  // Two failures are told apart: here the lines could not be read, below they were read but
  // ParseSavedMonth refused them.
  if (!read) return {std::nullopt, "Файл сохраненного прогноза на месяц " + name + " " + ReadFailureWords(read.failure) + "."};
  SavedMonthRead result{ParseSavedMonth(read.lines), {}};
  if (!result.month) result.problem = "Файл сохраненного прогноза на месяц " + name + " поврежден.";
  return result;
}

}  // namespace vm
