#include "chartdata/atlasmerge.h"

#include "chartdata/atlas.h"

#include "core/collate.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/sharedfilelock.h"
#include "core/fileops.h"
#include "core/words.h"
#include "core/readordefaults.h"
#include "core/reservemarks.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;

Lines AtlasLinesFromAdditions(const Lines& additions) {
  static const std::string kHeaderEnd = Ru("Яя                56°12");
  static const std::string kRepeated = Ru("Киев              50°27'с  -  030°31'в  09");
  Lines out;
  auto it = std::find_if(additions.begin(), additions.end(), [](const std::string& line) {
    return line.find(kHeaderEnd) != std::string::npos;
  });
  if (it == additions.end()) return out;
  for (++it; it != additions.end(); ++it) {
    const std::string& line = *it;
    if (line == kRepeated || Trim(line).empty()) continue;
    out.push_back(PadRight(Field(line, 0, 18), 18) + std::string(25, ' ') +
                  PadRight(Field(line, 18, 7), 7) + std::string(3, ' ') +
                  PadRight(Field(line, 30, 8), 8));
  }
  return out;
}

Lines MergeAtlas(Lines atlas, const Lines& reserve) {
  std::erase_if(atlas, [](const std::string& line) { return line.empty(); });
  std::set<std::string> present(atlas.begin(), atlas.end());
  for (const auto& line : reserve)
    if (!line.empty() && present.insert(line).second) atlas.push_back(line);
  std::stable_sort(atlas.begin(), atlas.end(), RussianLess{});
  return atlas;
}

namespace {

}  // namespace

AtlasPreparation PrepareAtlas(const fs::path& folder) {
  Lines restored;
  return PrepareAtlas(folder, restored);
}

AtlasPreparation PrepareAtlas(const fs::path& folder, Lines& restored) {
  restored.clear();
  const fs::path atlasPath = AtlasPath(folder);
  const fs::path reservePath = ReserveAtlasPath(folder);
  const SharedFileLock lock(atlasPath);
  if (!lock.held()) return AtlasPreparation::Busy;
  // A damaged reserve copy is neither copied nor merged (start-up names it): a line of
  // random letters would become a place, and a copy cut at a line end would pass for the atlas.
  const ReserveAtlas reserveCopy = ReadReserveAtlas(folder);
  // The copy of an older folder, whole by its format, is the measure from now on.
  if (reserveCopy.usable() && reserveCopy.judged.identity == CopyIdentity::Unmarked)
    (void)SetReserveCopyMark(folder, kReserveAtlasMarkName, reserveCopy.bytes);  // best effort: judged again next time
  const Lines reserve = reserveCopy.usable() ? reserveCopy.read.lines : Lines{};
  bool written = false;
  if (NothingAt(atlasPath) && reserveCopy.usable()) {
    if (!CopyWholeFile(reservePath, atlasPath)) return AtlasPreparation::WriteFailed;
    written = true;
  }
  if (NothingAt(atlasPath)) return AtlasPreparation::Missing;
  const std::optional<Lines> stored = ReadLines(atlasPath);
  if (!stored) return AtlasPreparation::Unreadable;

  // A folder of an older version keeps no record of the user's own lines: the atlas as it
  // stands names them (best effort, as the mark).
  const fs::path recordPath = AtlasAdditionsPath(folder);
  if (NothingAt(recordPath)) (void)WriteLines(recordPath, AtlasLinesBeyondReserve(folder, *stored));
  const Lines own = ReadLinesOrDefaults(recordPath);

  Lines atlas = *stored;
  const fs::path additionsPath = ProgramFolder::resolveUnder(folder, "ORR");
  if (FileExists(additionsPath)) {
    // An additions file that cannot be read stays for a later start.
    if (const auto additions = ReadLines(additionsPath)) {
      const Lines added = AtlasLinesFromAdditions(*additions);
      atlas.insert(atlas.end(), added.begin(), added.end());
      // The additions go only once the atlas holding them is written.
      if (!WriteAtlasFile(folder, atlas)) return AtlasPreparation::WriteFailed;
      written = true;
      std::error_code ec;
      fs::remove(additionsPath, ec);
    }
  }
  // The lines of the reserve copy and of the record that the atlas lacks: it was cut or
  // changed outside the program. They come back, and the caller names them.
  Lines kept = reserve;
  kept.insert(kept.end(), own.begin(), own.end());
  const std::set<std::string> present(atlas.begin(), atlas.end());
  std::set<std::string> named;
  for (const std::string& line : kept)
    if (!line.empty() && !present.count(line) && named.insert(line).second) restored.push_back(line);
  // Written only when the sorted and completed atlas differs from the file's bytes.
  const Lines merged = MergeAtlas(std::move(atlas), kept);
  if (ReadFileBytes(atlasPath) == JoinLines(merged))
    return written ? AtlasPreparation::Written : AtlasPreparation::Unchanged;
  if (!WriteAtlasFile(folder, merged)) return AtlasPreparation::WriteFailed;
  return AtlasPreparation::Written;
}

Utf8Text RestoredAtlasLinesNotice(const Lines& restored) {
  if (restored.empty()) return {};
  Utf8Text names;
  for (size_t i = 0; i < restored.size() && i < 3; ++i)
    names += (i > 0 ? Utf8Text(", ") : Utf8Text()) + Utf8FromCp1251(Trim(Field(restored[i], 0, 24)));
  if (restored.size() > 3) names += ", …";
  return "В атласе cities.dat не хватало " +
         Utf8Text(CountedNoun(static_cast<long long>(restored.size()), "строки", "строк", "строк")) + " (" + names +
         "): файл обрезали или изменили вне программы. Они возвращены из резервной копии атласа и записи "
         "добавленных вами пунктов в папке Reserve.";
}

}  // namespace vm
