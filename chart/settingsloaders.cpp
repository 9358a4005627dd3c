#include "chart/settingsloaders.h"

#include "chart/chartstore.h"
#include "chartdata/currentchart.h"
#include "core/fields.h"
#include "core/filestamp.h"
#include "core/fixedstars.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "core/timebase.h"

#include <unordered_map>

namespace vm {
namespace {

// A settings file as last read, kept until the file changes on disk.
struct CachedSettingsFile {
  std::filesystem::path path;
  FileStamp stamp;
  Lines lines;
};

// Settings files are read once and again only when their stamp changes; a chart is
// computed many times over the same files (the live clock, the forecasts' steps).
const Lines& readSettingsFile(const std::string& name) {
  static std::unordered_map<std::string, CachedSettingsFile> cache;
  const std::filesystem::path path = ProgramFolder::path(name);
  const auto stamp = fileStamp(path);
  auto found = cache.find(name);
  if (stamp && found != cache.end() && found->second.path == path && found->second.stamp == *stamp)
    return found->second.lines;
  auto lines = readLines(path);
  if (!lines) {
    cache.erase(name);
    throw SettingsFileError("\"" + name + "\" cannot be read");
  }
  // A file whose stamp cannot be taken is read every time.
  if (!stamp) {
    static Lines unstamped;
    unstamped = std::move(*lines);
    return unstamped;
  }
  CachedSettingsFile& entry = cache[name];
  entry = {path, *stamp, std::move(*lines)};
  return entry.lines;
}

// An integer field of an archive line, columns first..last (1-based).
int archiveNumber(const std::string& line, size_t first, size_t last) {
  Lines one{std::string(field(line, first - 1, last - first + 1))};
  try {
    return SettingsLine(one, 1, "DataBase.dat");
  } catch (const SettingsFileError&) {
    throw SettingsFileError("DataBase.dat: columns " + std::to_string(first) + "-" +
                            std::to_string(last) + " of the chart line are not a number");
  }
}

constexpr char kSouth = '\xFE';  // 'ю'
constexpr char kWest = '\xE7';   // 'з'

}  // namespace

std::string KindSettingsFileName(const ChartKindMode& mode) {
  using SK = SecondChartKind;
  switch (mode.secondChartKind) {
    case SK::Profections: case SK::Progressions: case SK::Transits:
      return std::string("X") + letterOf(mode.secondChartKind);
    case SK::DegreeDirections: case SK::SolarArcDirections: return "XB";
    default: break;
  }
  if (isReturnKind(mode.displayedChartKind()) && mode.returnDisplayMode == 2)
    return mode.chartModeString + "R";
  return mode.chartModeString;
}

void LoadKindSettings(ChartStore& store, const ChartKindMode& mode) {
  store.mode = mode;
  ChartSettings& settings = store.settings;

  std::string name = KindSettingsFileName(mode);
  const Lines& lines = readSettingsFile(name);
  if (name == "XH") ReadHorarySettingsLines(lines, settings.kind, name);
  else ReadKindSettingsLines(lines, settings.kind, name);

  if (mode.hasMovingChart())
    ReadStarOrbLines(readSettingsFile(mode.chartModeString), settings.kind, mode.chartModeString);
  if (mode.displayedChartKind() == ChartKind::SearchHorary ||
      mode.displayedChartKind() == ChartKind::Horary)
    ReadStrengthLines(readSettingsFile("STRENGTH"), settings.strength, "STRENGTH");
  if (mode.chartModeString == "XD")
    ReadFindLines(readSettingsFile("FINDSET"), settings.find, "FINDSET");
}

void LoadAspectColours(ChartStore& store) {
  ReadAspectColourLines(readSettingsFile("ZR"), store.settings.colours, "ZR");
}

void LoadDesign(ChartStore& store) {
  ReadDesignLines(readSettingsFile("Design"), store.settings.design, "Design");
}

void ReadChartRecord(ChartStore& store, const std::string& archiveId) {
  const Lines lines = readSettingsFile("DataBase.dat");
  if (lines.empty()) throw SettingsFileError("DataBase.dat holds no chart");
  const std::string* chosen = &lines.back();
  for (const std::string& line : lines)
    if (field(line, 86, 4) == archiveId) {
      chosen = &line;
      break;
    }
  const std::string& line = *chosen;

  RadixChart r = store.radix;
  r.moment.day = archiveNumber(line, 26, 27);
  r.moment.month = archiveNumber(line, 29, 30);
  r.moment.year = archiveNumber(line, 32, 35);
  r.moment.hour = archiveNumber(line, 37, 38);
  r.moment.minute = archiveNumber(line, 40, 41);
  r.moment.second = archiveNumber(line, 43, 44);
  r.latDeg = archiveNumber(line, 46, 47);
  r.latMin = archiveNumber(line, 49, 50);
  r.lonDeg = archiveNumber(line, 53, 55);
  r.lonMin = archiveNumber(line, 57, 58);
  if (field(line, 51, 1) == std::string_view(&kSouth, 1)) {
    r.latDeg = -r.latDeg;
    r.latMin = -r.latMin;
  }
  if (field(line, 59, 1) == std::string_view(&kWest, 1)) {
    r.lonDeg = -r.lonDeg;
    r.lonMin = -r.lonMin;
  }
  r.place = trimmedField(line, 60, 24);
  r.T = JulianCenturiesET(r.moment.day, r.moment.month, r.moment.year, r.moment.hour, r.moment.minute, r.moment.second);
  r.laterT = r.T + kLaterT;
  r.armc = ArmcOfDateTime(r.moment.day, r.moment.month, r.moment.year, r.moment.hour, r.moment.minute, r.moment.second, r.lonDeg, r.lonMin);
  store.radix = r;
}

void ReadChartRecord(const ChartContext& ctx) { ReadChartRecord(ctx.store, ctx.chart.archiveId); }

}  // namespace vm
