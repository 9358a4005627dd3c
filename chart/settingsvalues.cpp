#include "chart/settingsvalues.h"

#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chartdata/atlas.h"
#include "chartdata/timeregionfile.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"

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

// Writes a new value's file by `write` and keeps the value with the versions of the file
// written; without a value, or when the write failed, the value is forgotten, so that the
// file is read at the next use.
template <typename T, typename Write>
bool keptAsWritten(KeptValue<T>& kept, const std::string& name, Write write, std::optional<T> value) {
  kept.value.reset();
  if (!write()) return false;
  if (!value) return true;
  kept.versions = FileVersions::of({settingsPath(name), reservePath(name)});
  kept.value = std::move(value);
  return true;
}

template <typename T>
bool keptAsWritten(KeptValue<T>& kept, const std::string& name, const Lines& lines, const T& value) {
  return keptAsWritten(kept, name, [&] { return WriteLines(settingsPath(name), lines); }, std::optional<T>(value));
}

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

bool ChartSettingsValues::changeHouseSystems(std::string_view file, const HouseSystemChoice& choice) {
  const std::string name(file == "ZH" ? "ZH" : "Z");
  return keptAsWritten(name == "ZH" ? horaryHouses_ : chartHouses_, name, HouseSystemFileLines(choice), choice);
}

bool ChartSettingsValues::changeDesign(const DesignSettings& design) {
  return keptAsWritten(design_, "Design", DesignLines(design), design);
}

bool ChartSettingsValues::changeAspectColours(const AspectColours& colours) {
  return keptAsWritten(colours_, "ZR", AspectColourLines(colours), colours);
}

bool ChartSettingsValues::changeSettingsLines(const std::string& name, const Lines& lines) {
  return keptAsWritten(lines_[name], name, lines, lines);
}

bool ChartSettingsValues::writeSettingsFile(const std::string& name, const std::string& bytes) {
  options_.erase(name);
  const Lines lines = SplitLines(bytes);
  const bool whole = SettingsLinesWhole(name, lines);
  const auto write = [&] { return WriteFileAtomic(settingsPath(name), bytes); };
  if (name == "Z" || name == "ZH") {
    std::optional<HouseSystemChoice> choice;
    if (whole) {
      const auto code = [&](int n) { return HouseSystemOfCode(SettingsLine(lines, n, SettingsLineRange(name, n), name)).value(); };
      choice = HouseSystemChoice{code(1), code(2)};
    }
    return keptAsWritten(name == "ZH" ? horaryHouses_ : chartHouses_, name, write, choice);
  }
  if (name == "Design") {
    std::optional<DesignSettings> design;
    if (whole) ReadDesignLines(lines, design.emplace(), name);
    return keptAsWritten(design_, name, write, design);
  }
  if (name == "ZR") {
    std::optional<AspectColours> colours;
    if (whole) ReadAspectColourLines(lines, colours.emplace(), name);
    return keptAsWritten(colours_, name, write, colours);
  }
  if (name == "Actual") {
    live_.value.reset();
    return keptAsWritten(actual_, name, write, std::optional<ActualFile>(ActualFileOfLines(lines)));
  }
  return keptAsWritten(lines_[name], name, write, whole ? std::optional<Lines>(lines) : std::nullopt);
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

const LinesRead& ChartSettingsValues::optionLines(const std::string& name) {
  KeptValue<LinesRead>& kept = options_[name];
  const LinesRead& read = keptOrRead(kept, {settingsPath(name)}, [&] { return ReadLinesReportingUnreadable(settingsPath(name)); });
  // A file that stands there but cannot be read is read again at the next use: a folder put
  // in its place has the stamp of a missing file.
  if (read.failure == ReadFailure::Unreadable) kept.versions = FileVersions{};
  return read;
}

bool ChartSettingsValues::changeOptionLines(const std::string& name, const Lines& lines) {
  KeptValue<LinesRead>& kept = options_[name];
  if (keptAsWritten(kept, name, lines, LinesRead{lines, ReadFailure::None})) return true;
  // Not written: the dialog has said so, and the run it starts and the dialog shown again go
  // on with the choice until the file changes on disk.
  kept.versions = FileVersions::of({settingsPath(name), reservePath(name)});
  kept.value = LinesRead{lines, ReadFailure::None};
  return false;
}

const ActualFile& ChartSettingsValues::actualFile() {
  const ActualFile& file = keptOrRead(actual_, {settingsPath("Actual")}, [] { return ReadActualFile(); });
  // A file that could not be read is read again at the next use: a folder put in its place
  // has the stamp of a missing file.
  if (!file.read) actual_.versions = FileVersions{};
  return file;
}

bool ChartSettingsValues::changeActualPlace(const ActualPlace& place, const Lines& atlas) {
  live_.value.reset();
  const Lines lines = ActualLines(place);
  if (!keptAsWritten(actual_, "Actual", lines, ActualFileOfLines(lines))) return false;
  // The live chart's files as ReadLiveChartFiles would read them now, from the atlas the
  // window holds: the region's file is the one file read.
  live_.versions = FileVersions::of({settingsPath("Actual"), AtlasPath()});
  LiveChartFiles files = LiveChartFilesOf(actual_.value->place, atlas, houseSystems("Z"));
  if (!files.region.empty()) live_.versions.add(TimeRegionPath(files.region));
  live_.value = std::move(files);
  return true;
}

const LiveChartFiles& ChartSettingsValues::liveChartFiles() {
  const std::vector<std::filesystem::path> paths = {settingsPath("Actual"), AtlasPath()};
  if (live_.current(paths) == nullptr) {
    live_.value.reset();
    live_.versions = FileVersions::of(paths);
    LiveChartFiles files = ReadLiveChartFiles(actualPlace(), houseSystems("Z"));
    // The region's file is known once Actual and the atlas are read.
    if (!files.region.empty()) live_.versions.add(TimeRegionPath(files.region));
    live_.value = std::move(files);
  }
  live_.value->houses = houseSystems("Z");
  return *live_.value;
}

}  // namespace vm
