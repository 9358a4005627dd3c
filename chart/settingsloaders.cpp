#include "chart/settingsloaders.h"

#include "chart/chartstore.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/fields.h"
#include "core/filestamp.h"
#include "core/fixedstars.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "core/timebase.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace vm {
namespace {

// A settings file as last read, kept until the file changes on disk.
struct CachedSettingsFile {
  std::filesystem::path path;
  FileStamp stamp;
  Lines lines;
};

std::vector<std::string>& pendingNotices() {
  static std::vector<std::string> notices;
  return notices;
}

// The lines of the file as read, and when it cannot be read the reason (UTF-8 words).
LinesRead readWhole(const std::filesystem::path& path) { return readLinesTellingWhy(path); }

// A settings file that cannot be read is restored from its reserve copy in RESERVE, when
// that copy is a settings file itself (every line a whole number). Throws the message for
// the user when there is none.
Lines restoredFromReserve(const std::string& name, ReadFailure failure) {
  const std::string shown = "«" + cp1251ToUtf8(name) + "»";
  const LinesRead reserve = readWhole(ProgramFolder::path("RESERVE\\" + name));
  bool usable = reserve && !reserve.lines.empty();
  for (const std::string& line : reserve.lines) usable = usable && ParseSettingsInteger(line).has_value();
  if (!usable)
    throw SettingsFileError("Файл настроек " + shown + " " + ReadFailureWords(failure) +
                            ", а его резервной копии в папке Reserve нет или она повреждена.");
  if (!writeLines(ProgramFolder::path(name), reserve.lines))
    pendingNotices().push_back("Файл настроек " + shown + " " + ReadFailureWords(failure) +
                               ": взята его резервная копия из папки Reserve, но записать ее в папку "
                               "программы не удалось.");
  else
    pendingNotices().push_back("Файл настроек " + shown + " " + ReadFailureWords(failure) +
                               ": он восстановлен из резервной копии в папке Reserve.");
  return reserve.lines;
}

// Every line that is not a whole number takes the line of the reserve copy (the shipped
// value), and the user is told which; without such a line the file cannot be used.
void repairLines(const std::string& name, Lines& lines) {
  std::optional<Lines> reserve;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (ParseSettingsInteger(lines[i])) continue;
    if (!reserve) reserve = readLinesOrDefaults(ProgramFolder::path("RESERVE\\" + name));
    const int n = static_cast<int>(i) + 1;
    const std::string bad = BadSettingsLineMessage(name, n, lines[i]);
    if (i >= reserve->size() || !ParseSettingsInteger((*reserve)[i]))
      throw SettingsFileError(bad + " Резервной копии этой строки в папке Reserve нет.");
    pendingNotices().push_back(bad + " Взято значение из резервной копии: " + trim((*reserve)[i]) + ".");
    lines[i] = (*reserve)[i];
  }
}

// Settings files are read once and again only when their stamp changes; a chart is
// computed many times over the same files (the live clock, the forecasts' steps). A file
// of whole numbers that is missing, unreadable or has a damaged line is mended from its
// reserve copy first.
const Lines& readSettingsFile(const std::string& name, bool wholeNumbers = true) {
  static std::unordered_map<std::string, CachedSettingsFile> cache;
  const std::filesystem::path path = ProgramFolder::path(name);
  const auto stamp = fileStamp(path);
  auto found = cache.find(name);
  if (stamp && found != cache.end() && found->second.path == path && found->second.stamp == *stamp)
    return found->second.lines;
  LinesRead read = readWhole(path);
  if (!read) {
    cache.erase(name);
    if (!wholeNumbers)
      throw SettingsFileError("Файл «" + cp1251ToUtf8(name) + "» " + ReadFailureWords(read.failure) + ".");
    read.lines = restoredFromReserve(name, read.failure);
  }
  if (wholeNumbers) repairLines(name, read.lines);
  const auto newStamp = fileStamp(path);
  // A file whose stamp cannot be taken is read every time.
  if (!newStamp) {
    static Lines unstamped;
    unstamped = std::move(read.lines);
    return unstamped;
  }
  CachedSettingsFile& entry = cache[name];
  entry = {path, *newStamp, std::move(read.lines)};
  return entry.lines;
}

}  // namespace

const Lines& ReadSettingsFileMended(const std::string& name) { return readSettingsFile(name); }

std::vector<std::string> TakeSettingsNotices() {
  std::vector<std::string> taken;
  taken.swap(pendingNotices());
  return taken;
}

std::string KindSettingsFileName(const ChartKindMode& mode) {
  using SK = SecondChartKind;
  switch (mode.secondChartKind) {
    case SK::Profections:
    case SK::Progressions:
    case SK::Transits:
      return std::string("X") + letterOf(mode.secondChartKind);
    case SK::DegreeDirections:
    case SK::SolarArcDirections: return "XB";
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
  const Lines lines = readSettingsFile("DataBase.dat", false);
  if (lines.empty()) throw SettingsFileError("В архиве DataBase.dat нет ни одного гороскопа.");
  const std::string* chosen = &lines.back();
  if (const auto at = findArchiveLine(lines, archiveId)) chosen = &lines[*at];
  const ArchiveLineRead read = readArchiveLine(*chosen);
  if (read.notANumber)
    throw SettingsFileError("В архиве DataBase.dat у гороскопа в колонках " + std::to_string(read.notANumber->first) +
                            "-" + std::to_string(read.notANumber->last) + " стоит не число.");
  const ChartData& c = read.chart;

  RadixChart r = store.radix;
  r.moment = c.moment;
  r.coordinates = c.coordinates;
  r.place = c.place;
  r.T = JulianCenturiesET(r.moment.day, r.moment.month, r.moment.year, r.moment.hour, r.moment.minute, r.moment.second);
  r.laterT = r.T + kLaterT;
  r.armc = ArmcOfDateTime(r.moment.day, r.moment.month, r.moment.year, r.moment.hour, r.moment.minute, r.moment.second, r.coordinates);
  store.radix = r;
}

void ReadChartRecord(const ChartContext& ctx) { ReadChartRecord(ctx.store, ctx.chart.archiveId); }

}  // namespace vm
