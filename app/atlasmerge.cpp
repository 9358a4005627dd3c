#include "app/atlasmerge.h"

#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "app/fileops.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;

Lines atlasLinesFromAdditions(const Lines& additions) {
  static const std::string kHeaderEnd = ru("Яя                56°12");
  static const std::string kRepeated = ru("Киев              50°27'с  -  030°31'в  09");
  Lines out;
  auto it = std::find_if(additions.begin(), additions.end(), [](const std::string& line) {
    return line.find(kHeaderEnd) != std::string::npos;
  });
  if (it == additions.end()) return out;
  for (++it; it != additions.end(); ++it) {
    const std::string& line = *it;
    if (line == kRepeated || trim(line).empty()) continue;
    out.push_back(padRight(field(line, 0, 18), 18) + std::string(25, ' ') +
                  padRight(field(line, 18, 7), 7) + std::string(3, ' ') +
                  padRight(field(line, 30, 8), 8));
  }
  return out;
}

Lines mergeAtlas(Lines atlas, const Lines& reserve) {
  std::erase_if(atlas, [](const std::string& line) { return line.empty(); });
  std::set<std::string> present(atlas.begin(), atlas.end());
  for (const auto& line : reserve)
    if (!line.empty() && present.insert(line).second) atlas.push_back(line);
  std::stable_sort(atlas.begin(), atlas.end(), RussianLess{});
  return atlas;
}

void prepareAtlas(const fs::path& folder) {
  const fs::path atlasPath = ProgramFolder::resolveUnder(folder, "cities.dat");
  const fs::path reservePath = ProgramFolder::resolveUnder(folder, "RESERVE\\cities.dat");
  const Lines reserve = readLines(reservePath).value_or(Lines{});
  // A failed restore leaves the reserve, which is merged below all the same.
  if (!fileExists(atlasPath) && fileExists(reservePath)) (void)writeLines(atlasPath, reserve);

  Lines atlas = readLines(atlasPath).value_or(Lines{});
  const fs::path additionsPath = ProgramFolder::resolveUnder(folder, "ORR");
  if (fileExists(additionsPath)) {
    const Lines added = atlasLinesFromAdditions(readLines(additionsPath).value_or(Lines{}));
    atlas.insert(atlas.end(), added.begin(), added.end());
    // The additions go only once the atlas holding them is written.
    if (!writeLines(atlasPath, atlas)) return;
    std::error_code ec;
    fs::remove(additionsPath, ec);
  }
  if (atlas.empty() && reserve.empty() && !fileExists(atlasPath)) return;
  // The old atlas stays whole when the rewrite fails; the merge is repeated next start.
  (void)writeLines(atlasPath, mergeAtlas(std::move(atlas), reserve));
}

}  // namespace vm
