#include "chartdata/chartfiles.h"

#include "chartdata/archive.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <set>

#include <system_error>

namespace vm {
namespace fs = std::filesystem;
namespace {

fs::path chartPath(std::string_view folder, std::string_view name, std::string_view middle,
                   std::string_view archiveId) {
  std::string file = Trim(name) + std::string(middle) + ArchiveIdSuffix(archiveId);
  return ProgramFolder::path(std::string(folder) + "\\" + SafePathComponent(file));
}

}  // namespace

std::string ArchiveIdSuffix(std::string_view archiveId) {
  if (!archiveId.empty() && archiveId[0] == '0') return std::string(archiveId.substr(1));
  return std::string(archiveId);
}

fs::path RectificationListPath(std::string_view name, std::string_view archiveId,
                               RectificationList list) {
  std::string_view middle = list == RectificationList::Events           ? "."
                            : list == RectificationList::EquatorialArcs ? "- eqd."
                                                                        : "- nsd.";
  return chartPath("Rectif", name, middle, archiveId);
}

fs::path MonthForecastFolder(std::string_view name, std::string_view archiveId) {
  return chartPath("DAILY", name, ".", archiveId);
}

fs::path LongTermForecastFolder(std::string_view name, std::string_view archiveId) {
  return chartPath("LONG", name, ".", archiveId);
}

fs::path ChartNotesPath(std::string_view line) {
  std::string file = TrimmedField(line, 0, 24) + " - " + std::string(Field(line, 25, 10)) +
                     ", " + std::string(Field(line, 36, 2)) + "-" +
                     std::string(Field(line, 39, 2)) + "-" + std::string(Field(line, 42, 2)) +
                     " GMT. " + Trim(Field(line, 60, 14)) + ".doc";
  return ProgramFolder::path(Ru("ЗАМЕТКИ") + "\\" + SafePathComponent(file));
}

std::vector<fs::path> ChartOwnFiles(std::string_view line) {
  const std::string name = TrimmedField(line, 0, 24);
  const std::string id(ArchiveLineId(line));
  return {RectificationListPath(name, id, RectificationList::Events),
          RectificationListPath(name, id, RectificationList::EquatorialArcs),
          RectificationListPath(name, id, RectificationList::SecondaryArcs),
          MonthForecastFolder(name, id),
          LongTermForecastFolder(name, id),
          ChartNotesPath(line)};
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

ChartFilesMove MoveChartFiles(std::string_view before, std::string_view after, const Lines& archive) {
  ChartFilesMove result;
  const std::vector<fs::path> from = ChartOwnFiles(before), to = ChartOwnFiles(after);
  const std::set<fs::path> others = othersFiles(after, archive);
  fs::path reserve;
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (from[i] == to[i] || !standsThere(from[i])) continue;
    std::error_code ec;
    if (standsThere(to[i])) {
      // Another chart's file stays; a former chart's goes to Reserve first.
      if (others.count(to[i]) || !retire(to[i], reserve, after)) {
        ++result.notMoved;
        continue;
      }
    }
    fs::create_directories(to[i].parent_path(), ec);
    if (others.count(from[i])) fs::copy(from[i], to[i], fs::copy_options::recursive, ec);
    else fs::rename(from[i], to[i], ec);
    ++(ec ? result.notMoved : result.moved);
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
