#include "chartdata/chartfiles.h"

#include "chartdata/archiveline.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include <system_error>

namespace vm {
namespace fs = std::filesystem;
namespace {

// A chart's own file as its folder and its name in it (Windows-1251).
struct OwnName {
  std::string folder, name;
};

OwnName chartName(std::string_view folder, std::string_view name, std::string_view middle, std::string_view archiveId) {
  return {std::string(folder), SafePathComponent(Trim(name) + std::string(middle) + ArchiveIdSuffix(archiveId))};
}

fs::path pathOf(const OwnName& own) { return ProgramFolder::path(own.folder + "\\" + own.name); }

fs::path chartPath(std::string_view folder, std::string_view name, std::string_view middle,
                   std::string_view archiveId) {
  return pathOf(chartName(folder, name, middle, archiveId));
}

std::string_view rectificationMiddle(RectificationList list) {
  return list == RectificationList::Events ? "." : list == RectificationList::EquatorialArcs ? "- eqd." : "- nsd.";
}

OwnName notesName(std::string_view line) {
  std::string file = TrimmedField(line, 0, 24) + " - " + std::string(Field(line, 25, 10)) + ", " +
                     std::string(Field(line, 36, 2)) + "-" + std::string(Field(line, 39, 2)) + "-" +
                     std::string(Field(line, 42, 2)) + " GMT. " + Trim(Field(line, 60, 14)) + ".doc";
  return {Ru("ЗАМЕТКИ"), SafePathComponent(file)};
}

// The chart's own files as names, in ChartOwnFiles order.
std::vector<OwnName> ownNames(std::string_view line) {
  const std::string name = TrimmedField(line, 0, 24);
  const std::string id(ArchiveLineId(line));
  return {chartName("Rectif", name, rectificationMiddle(RectificationList::Events), id),
          chartName("Rectif", name, rectificationMiddle(RectificationList::EquatorialArcs), id),
          chartName("Rectif", name, rectificationMiddle(RectificationList::SecondaryArcs), id),
          chartName("DAILY", name, ".", id),
          chartName("LONG", name, ".", id),
          notesName(line)};
}

}  // namespace

std::string ArchiveIdSuffix(std::string_view archiveId) {
  if (!archiveId.empty() && archiveId[0] == '0') return std::string(archiveId.substr(1));
  return std::string(archiveId);
}

fs::path RectificationListPath(std::string_view name, std::string_view archiveId,
                               RectificationList list) {
  return chartPath("Rectif", name, rectificationMiddle(list), archiveId);
}

fs::path MonthForecastFolder(std::string_view name, std::string_view archiveId) {
  return chartPath("DAILY", name, ".", archiveId);
}

fs::path LongTermForecastFolder(std::string_view name, std::string_view archiveId) {
  return chartPath("LONG", name, ".", archiveId);
}

fs::path ChartNotesPath(std::string_view line) { return pathOf(notesName(line)); }

std::vector<fs::path> ChartOwnFiles(std::string_view line) {
  std::vector<fs::path> files;
  for (const OwnName& own : ownNames(line)) files.push_back(pathOf(own));
  return files;
}

namespace {

bool standsThere(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// The names that the archive's lines of other ids give.
std::set<fs::path> othersFiles(std::string_view line, const Lines& archive) {
  std::set<fs::path> files;
  const std::string_view id = ArchiveLineId(line);
  for (const std::string& other : archive) {
    if (other.empty() || ArchiveLineId(other) == id) continue;
    for (fs::path& f : ChartOwnFiles(other)) files.insert(std::move(f));
  }
  return files;
}

// RESERVE\Charts\<id> <name>, a folder of its own for each retirement.
fs::path retirementFolder(std::string_view line) {
  const std::string base = SafePathComponent(std::string(ArchiveLineId(line)) + " " + TrimmedField(line, 0, 24));
  fs::path folder = ProgramFolder::path("RESERVE\\Charts\\" + base);
  for (int k = 2; standsThere(folder); ++k)
    folder = ProgramFolder::path("RESERVE\\Charts\\" + base + " (" + std::to_string(k) + ")");
  return folder;
}

// Moves the file or folder under the retirement folder, where it keeps its place in the
// program folder (Rectif\…, DAILY\…).
bool retire(const fs::path& path, fs::path& folder, std::string_view line) {
  if (folder.empty()) folder = retirementFolder(line);
  std::error_code ec;
  const fs::path target = folder / path.lexically_relative(ProgramFolder::root());
  fs::create_directories(target.parent_path(), ec);
  if (ec) return false;
  fs::rename(path, target, ec);
  return !ec;
}

}  // namespace

namespace {

// The move of one chart's files, `others` the names other charts of the archive give.
ChartFilesMove moveFiles(std::string_view before, std::string_view after,
                         const std::function<bool(const fs::path&)>& others) {
  ChartFilesMove result;
  const std::vector<fs::path> from = ChartOwnFiles(before), to = ChartOwnFiles(after);
  fs::path reserve;
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (from[i] == to[i] || !standsThere(from[i])) continue;
    std::error_code ec;
    if (standsThere(to[i])) {
      // Another chart's file stays; a former chart's goes to Reserve first.
      if (others(to[i]) || !retire(to[i], reserve, after)) {
        ++result.notMoved;
        continue;
      }
    }
    fs::create_directories(to[i].parent_path(), ec);
    if (others(from[i])) fs::copy(from[i], to[i], fs::copy_options::recursive, ec);
    else fs::rename(from[i], to[i], ec);
    ++(ec ? result.notMoved : result.moved);
  }
  return result;
}

// The names in the folders of the charts' own files, in lower case, each folder listed once:
// whether a chart has a file is then asked without a look at the disk (the names are matched
// without regard to case, as ProgramFolder::path finds them).
class OwnFolders {
 public:
  bool anyStandsThere(std::string_view line) {
    for (const OwnName& own : ownNames(line))
      if (names(own.folder).count(Cp1251Lower(own.name))) return true;
    return false;
  }

 private:
  const std::set<std::string>& names(const std::string& folder) {
    auto [it, fresh] = listed_.try_emplace(folder);
    if (fresh) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(ProgramFolder::path(folder), ec))
        it->second.insert(Cp1251Lower(Utf8ToCp1251(entry.path().filename().string())));
    }
    return it->second;
  }
  std::map<std::string, std::set<std::string>> listed_;
};

}  // namespace

ChartFilesMove MoveChartFiles(std::string_view before, std::string_view after, const Lines& archive) {
  const std::set<fs::path> others = othersFiles(after, archive);
  return moveFiles(before, after, [&](const fs::path& f) { return others.count(f) > 0; });
}

ChartFilesMove FollowChangedChartLines(const Lines& before, const Lines& after) {
  ChartFilesMove result;
  std::unordered_map<std::string_view, std::string_view> now;  // id -> its line after the change
  for (const std::string& line : after)
    if (!line.empty()) now.try_emplace(ArchiveLineId(line), line);
  std::unordered_set<std::string_view> unchanged(after.begin(), after.end());
  // The names each chart of the archive gives, by the ids giving them; built once, and only
  // when a changed chart has files.
  std::optional<std::map<fs::path, std::set<std::string_view>>> owners;
  OwnFolders folders;
  for (const std::string& line : before) {
    const std::string_view id = ArchiveLineId(line);
    if (line.empty() || id == kScratchArchiveId || unchanged.count(line)) continue;
    const auto it = now.find(id);
    if (it == now.end() || !folders.anyStandsThere(line)) continue;
    if (!owners) {
      owners.emplace();
      for (const std::string& other : after)
        if (!other.empty())
          for (fs::path& f : ChartOwnFiles(other)) (*owners)[std::move(f)].insert(ArchiveLineId(other));
    }
    const ChartFilesMove one = moveFiles(line, it->second, [&](const fs::path& f) {
      const auto o = owners->find(f);
      return o != owners->end() && (o->second.size() > 1 || !o->second.count(id));
    });
    result.moved += one.moved;
    result.notMoved += one.notMoved;
  }
  return result;
}

bool RetireChartFiles(std::string_view line, const Lines& archive) {
  const std::set<fs::path> others = othersFiles(line, archive);
  fs::path reserve;
  bool ok = true;
  for (const fs::path& file : ChartOwnFiles(line))
    if (standsThere(file) && !others.count(file)) ok = retire(file, reserve, line) && ok;
  return ok;
}

}  // namespace vm
