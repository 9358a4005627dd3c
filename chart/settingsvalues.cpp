#include "chart/settingsvalues.h"

#include "chart/settingsloaders.h"
#include "chartdata/atlas.h"
#include "chartdata/timeregionfile.h"
#include "core/programfolder.h"

#include <string>

namespace vm {
namespace {

// The value kept while its files stand as they did; otherwise the versions are taken before
// the files are read, so that a change during the read, or the mending a read writes back,
// is read again at the next use.
template <typename T, typename Read>
const T& keptOrRead(KeptValue<T>& kept, std::vector<std::filesystem::path> paths, Read read) {
  if (const T* value = kept.current(paths)) return *value;
  kept.value.reset();
  kept.versions = FileVersions::of(std::move(paths));
  kept.value = read();
  return *kept.value;
}

std::filesystem::path settingsPath(std::string_view name) { return ProgramFolder::path(std::string(name)); }
// The reserve copy, which stands in for a missing or damaged file, so its changes count too.
// Spelled as the folder ships, so that its path is found without listing the folder.
std::filesystem::path reservePath(std::string_view name) { return ProgramFolder::path("Reserve\\" + std::string(name)); }

}  // namespace

FileVersions FileVersions::of(std::vector<std::filesystem::path> paths) {
  FileVersions v;
  for (std::filesystem::path& p : paths) v.add(std::move(p));
  return v;
}

void FileVersions::add(std::filesystem::path path) {
  std::optional<FileStamp> stamp = FileStampOf(path);
  files_.emplace_back(std::move(path), stamp);
}

bool FileVersions::current(const std::vector<std::filesystem::path>& paths) const {
  if (paths.size() > files_.size()) return false;
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (files_[i].first != paths[i]) return false;
  for (const auto& [path, stamp] : files_)
    if (FileStampOf(path) != stamp) return false;
  return true;
}

const HouseSystemChoice& ChartSettingsValues::houseSystems(std::string_view file) {
  KeptValue<HouseSystemChoice>& kept = file == "ZH" ? horaryHouses_ : chartHouses_;
  const std::string name(file == "ZH" ? "ZH" : "Z");
  return keptOrRead(kept, {settingsPath(name), reservePath(name)},
                    [&] { return ReadHouseSystemFile(name); });
}

HouseSystemFiles ChartSettingsValues::houseSystemFiles() {
  HouseSystemFiles files;
  files.chart = houseSystems("Z");
  files.horary = houseSystems("ZH");
  return files;
}

void ChartSettingsValues::keepHouseSystems(std::string_view file, const HouseSystemChoice& choice) {
  KeptValue<HouseSystemChoice>& kept = file == "ZH" ? horaryHouses_ : chartHouses_;
  const std::string name(file == "ZH" ? "ZH" : "Z");
  kept.versions = FileVersions::of({settingsPath(name), reservePath(name)});
  kept.value = choice;
}

const DesignSettings& ChartSettingsValues::design() {
  return keptOrRead(design_, {settingsPath("Design"), reservePath("Design")}, [] {
    DesignSettings d;
    ReadStoredDesign(d);
    return d;
  });
}

const AspectColours& ChartSettingsValues::aspectColours() {
  return keptOrRead(colours_, {settingsPath("ZR"), reservePath("ZR")}, [] {
    AspectColours c;
    ReadStoredAspectColours(c);
    return c;
  });
}

const Lines& ChartSettingsValues::settingsLines(const std::string& name) {
  return keptOrRead(lines_[name], {settingsPath(name), reservePath(name)},
                    [&] { return ReadSettingsFileMended(name); });
}

void ChartSettingsValues::readKindSettings(const ChartKindMode& mode, ChartSettings& settings) {
  ReadKindSettings(mode, settings, [this](const std::string& name) -> const Lines& { return settingsLines(name); });
}

LiveChartFiles ChartSettingsValues::liveChartFiles() {
  const std::vector<std::filesystem::path> paths = {settingsPath("Actual"), AtlasPath()};
  if (live_.current(paths) == nullptr) {
    live_.value.reset();
    live_.versions = FileVersions::of(paths);
    LiveChartFiles files = ReadLiveChartFiles(houseSystems("Z"));
    // The region's file is known once Actual and the atlas are read.
    if (!files.region.empty()) live_.versions.add(TimeRegionPath(files.region));
    live_.value = std::move(files);
  }
  LiveChartFiles files = *live_.value;
  files.houses = houseSystems("Z");
  return files;
}

}  // namespace vm
