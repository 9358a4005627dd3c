#include "chartdata/chartfiles.h"

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"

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

bool RemoveChartFiles(std::string_view name, std::string_view archiveId) {
  bool ok = true;
  std::error_code ec;
  for (auto list : {RectificationList::Events, RectificationList::EquatorialArcs,
                    RectificationList::SecondaryArcs}) {
    fs::remove(RectificationListPath(name, archiveId, list), ec);
    ok = ok && !ec;
  }
  for (const auto& folder : {MonthForecastFolder(name, archiveId),
                             LongTermForecastFolder(name, archiveId)}) {
    fs::remove_all(folder, ec);
    ok = ok && !ec;
  }
  return ok;
}

}  // namespace vm
