#include "chart/housesystemfile.h"

#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "core/cp1251.h"
#include "core/filestamp.h"
#include "core/houses.h"
#include "core/programfolder.h"
#include "core/words.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace vm {
namespace {

// The version of a file the user was last told about; the program's count of its own
// writes is left out, so that writing another file does not make it new.
struct ToldVersion {
  bool present = false;
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t fileNumber = 0;
  bool operator==(const ToldVersion&) const = default;
};

ToldVersion versionOf(const std::string& name) {
  const std::optional<FileStamp> stamp = FileStampOf(ProgramFolder::path(name));
  if (!stamp) return {};
  return {true, stamp->size, stamp->modifiedNs, stamp->fileNumber};
}

std::uint64_t& fileReads() {
  static std::uint64_t reads = 0;
  return reads;
}

std::map<std::string, ToldVersion>& told() {
  static std::map<std::string, ToldVersion> versions;
  return versions;
}

Utf8Text systemName(HouseSystem system) { return Utf8Text(std::string(HouseSystemRowOf(system).name)); }

// The standard choice, and the user told why, once for this version of the file.
HouseSystemChoice standardWithNotice(const std::string& name, const Utf8Text& why) {
  const HouseSystemChoice standard = StandardHouseSystems(name);
  const ToldVersion version = versionOf(name);
  const auto found = told().find(name);
  if (found == told().end() || !(found->second == version)) {
    told()[name] = version;
    NoteSettingsProblem(why + " Дома строятся по системе «" + systemName(standard.system) +
                        "», за полярным кругом — «" + systemName(standard.polarSystem) +
                        "»; выберите систему в меню «Дома».");
  }
  return standard;
}

}  // namespace

HouseSystemChoice StandardHouseSystems(std::string_view name) {
  return name == "ZH" ? HouseSystemChoice{HouseSystem::Regiomontanus, HouseSystem::EqualMc}
                      : HouseSystemChoice{HouseSystem::Placidus, HouseSystem::EqualMc};
}

std::uint64_t HouseSystemFileReads() { return fileReads(); }

HouseSystemChoice ReadHouseSystemFile(std::string_view fileName) {
  ++fileReads();
  const std::string name(fileName);
  try {
    const Lines& lines = ReadSettingsFileMended(name);
    if (lines.size() < 2)
      return standardWithNotice(
          name, "Файл настроек «" + Utf8FromCp1251(name) + "» поврежден: в нем " +
                    Utf8Text(CountedNoun(static_cast<long long>(lines.size()), "строка", "строки", "строк")) +
                    ", а нужно 2, и его резервной копии в папке Reserve нет или она повреждена.");
    told().erase(name);
    // The mending has held both lines to the file's ranges, which hold codes of the catalogue.
    const auto line = [&](int n) {
      return HouseSystemOfCode(SettingsLine(lines, n, SettingsLineRange(name, n), name)).value();
    };
    return {line(1), line(2)};
  } catch (const SettingsFileError& failure) {
    return standardWithNotice(name, failure.message());
  }
}

Lines HouseSystemFileLines(const HouseSystemChoice& choice) {
  return {std::to_string(HouseSystemCode(choice.system)), std::to_string(HouseSystemCode(choice.polarSystem))};
}

HouseSystem HouseSystemAtLatitude(const HouseSystemChoice& choice, const EarthPlace& place, double chartT) {
  return CuspSystemAtLatitude(choice.system, place.latitude(), chartT, choice.polarSystem);
}

const char* HouseSystemFileFor(ChartKind kind) {
  return kind == ChartKind::Horary ? "ZH" : "Z";
}

const HouseSystemChoice& HouseSystemFiles::forKind(ChartKind kind) const {
  return std::string_view(HouseSystemFileFor(kind)) == "ZH" ? horary : chart;
}

}  // namespace vm
