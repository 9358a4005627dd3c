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
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".M")
      names.push_back(utf8ToCp1251(it->path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

std::string SavedMonthListText(const std::string& name) {
  std::string text = name.size() > 2 && name.compare(name.size() - 2, 2, ".M") == 0 ? name.substr(0, name.size() - 2)
                                                                                      : name;
  text = text.size() > kSortKeyLength ? text.substr(kSortKeyLength) : text;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

fs::path SavedMonthPath(const fs::path& folder, const std::string& name) {
  return folder / fs::path(cp1251ToUtf8(safePathComponent(name)));
}

std::optional<SavedMonth> ReadSavedMonth(const fs::path& file) {
  const auto lines = readLines(file);
  return lines ? ParseSavedMonth(*lines) : std::nullopt;
}

}  // namespace vm
