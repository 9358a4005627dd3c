#pragma once
// The values of the settings files that opening and computing the main window's chart take:
// the house systems of Z and ZH, the design (Design), the aspect colours (ZR), the kinds'
// files, the live chart's place (Actual, its region by the atlas, the region's file), and
// the lines of the dialogs' option files (HOUSES, CONT-M, ...) that the forecasts, the
// comparisons and the horary judgement take. Each is
// read from its files at its first use and again only when one of them changed on disk (its
// stamp differs: another program wrote it, or a window of this one that writes the file
// itself). A command or a settings window hands its new value here: it is written to its
// file and taken as written, not read back. The shell owns one and hands it to the openings and computations;
// the readers take the values, not the files.
#include "chart/chartsettings.h"
#include "chart/housesystemfile.h"
#include "chart/livechartfiles.h"
#include "chartdata/actualplacevalue.h"
#include "chartdata/modecodes.h"
#include "chartdata/settingsexchange.h"
#include "core/optionfiles.h"
#include "core/textfile.h"
#include "core/filestamp.h"

#include <filesystem>
#include <map>
#include <string>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace vm {

// The versions of the files a value was read from.
class FileVersions {
 public:
  // The versions as they stand now.
  static FileVersions of(std::vector<std::filesystem::path> paths);
  // One more file, as it stands now.
  void add(std::filesystem::path path);
  // True while every file stands as it did (a file missing then is still missing) and the
  // paths asked for are the first of its files (the program folder may have moved).
  bool current(const std::vector<std::filesystem::path>& paths) const;

 private:
  std::vector<std::pair<std::filesystem::path, std::optional<FileStamp>>> files_;
};

// A value with the versions of its files.
template <typename T>
struct KeptValue {
  std::optional<T> value;  // nothing until read, and after a read that failed
  FileVersions versions;
  // The value while its files stand as they did.
  const T* current(const std::vector<std::filesystem::path>& paths) const {
    return value && versions.current(paths) ? &*value : nullptr;
  }
};

class ChartSettingsValues : public SettingsFileWriter, public ActualPlaceValue, public OptionFiles {
 public:
  // Z or ZH (HouseSystemFileFor), read and mended as ReadHouseSystemFile reads it.
  const HouseSystemChoice& houseSystems(std::string_view file);
  // Line 2 of Z: the polar system the forecasts, the synastry and the rectification take.
  HouseSystem polarHouseSystem() { return houseSystems("Z").polarSystem; }
  // Both, as a chart opening takes them.
  HouseSystemFiles houseSystemFiles();

  // A new value from a command or a settings window: written to its file (the layout the
  // file's reader reads) and kept as written. False when the file could not be written; the
  // value is then read from the file again at its next use.
  bool changeHouseSystems(std::string_view file, const HouseSystemChoice& choice);
  bool changeDesign(const DesignSettings& design);
  bool changeAspectColours(const AspectColours& colours);
  // A settings file of whole numbers by its name (an orb set, XH, STRENGTH, FINDSET).
  bool changeSettingsLines(const std::string& name, const Lines& lines);
  // A settings file brought in whole (the import), written byte for byte as it came. Lines
  // the file's reader takes as they stand become the value (Actual too); any others, and the
  // live chart's files (whose value rests on the atlas and the region's file too), are read
  // and mended at the next use.
  bool writeSettingsFile(const std::string& name, const std::string& bytes) override;

  // Design and ZR, read and mended as ReadStoredDesign and ReadStoredAspectColours read them. A file
  // that cannot be read or mended throws SettingsFileError; it is read again at the next use.
  const DesignSettings& design();
  const AspectColours& aspectColours();

  // A settings file of whole numbers (a kind's orb file, STRENGTH, FINDSET) as its lines,
  // read and mended as ReadSettingsFileMended reads it; throws SettingsFileError as it does.
  const Lines& settingsLines(const std::string& name);
  // The kind's values over `settings` as ReadKindSettings reads them, from these lines.
  void readKindSettings(const ChartKindMode& mode, ChartSettings& settings);

  // Actual, read as ReadActualFile reads it. A new place is written and kept as written, and
  // the live chart's files are taken from it and the atlas handed in.
  const ActualFile& actualFile() override;
  bool changeActualPlace(const ActualPlace& place, const Lines& atlas) override;

  // Actual, the time region of its place by the atlas and the region's file as
  // ReadLiveChartFiles reads them, with the house systems of Z. The clock takes the local
  // time of the place from its table.
  const LiveChartFiles& liveChartFiles();

  // The dialogs' option files (HOUSES, CONT-M, ...) as their lines stand; a change that
  // cannot be written is held all the same (the dialog tells the user).
  const LinesRead& optionLines(const std::string& name) override;
  bool changeOptionLines(const std::string& name, const Lines& lines) override;

 private:
  KeptValue<HouseSystemChoice> chartHouses_, horaryHouses_;
  KeptValue<DesignSettings> design_;
  KeptValue<AspectColours> colours_;
  KeptValue<ActualFile> actual_;
  KeptValue<LiveChartFiles> live_;  // its houses are taken from chartHouses_ at each use
  std::map<std::string, KeptValue<Lines>> lines_;  // by file name
  std::map<std::string, KeptValue<LinesRead>> options_;  // by file name
};

}  // namespace vm
