#include "chart/settingsloaders.h"

#include "chart/chartstore.h"
#include "chart/kindfiles.h"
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
#include "core/words.h"

#include <algorithm>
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

std::uint64_t& diskReads() {
  static std::uint64_t reads = 0;
  return reads;
}

std::vector<Utf8Text>& pendingNotices() {
  static std::vector<Utf8Text> notices;
  return notices;
}

// The lines of the file as read, and when it cannot be read the reason (UTF-8 words).

// The reserve copy of a settings file when it can stand in for the file: not cut inside a
// line, every line a whole number and at least `needed` lines.
std::optional<Lines> usableReserve(const std::string& name, std::size_t needed) {
  ++diskReads();
  const BytesRead bytes = ReadFileBytesTellingWhy(ProgramFolder::path("RESERVE\\" + name));
  if (!bytes || !EndsWithLineEnd(bytes.bytes)) return std::nullopt;
  LinesRead reserve{SplitLines(bytes.bytes), ReadFailure::None};
  if (reserve.lines.empty() || reserve.lines.size() < needed) return std::nullopt;
  for (std::size_t i = 0; i < reserve.lines.size(); ++i) {
    const std::optional<int> v = ParseSettingsInteger(reserve.lines[i]);
    if (!v || !SettingsLineRange(name, static_cast<int>(i) + 1).holds(*v)) return std::nullopt;
  }
  return std::move(reserve.lines);
}

std::size_t requiredLines(const std::string& name) {
  return static_cast<std::size_t>(std::max(RequiredSettingsLines(name), 0));
}

// A settings file that cannot be read is restored from its reserve copy in RESERVE. Throws
// the message for the user when there is none.
Lines restoredFromReserve(const std::string& name, ReadFailure failure) {
  const Utf8Text shown = "«" + Utf8FromCp1251(name) + "»";
  std::optional<Lines> reserve = usableReserve(name, std::max<std::size_t>(requiredLines(name), 1));
  if (!reserve)
    throw SettingsFileError("Файл настроек " + shown + " " + ReadFailureWords(failure) +
                                ", а его резервной копии в папке Reserve нет или она повреждена.",
                            failure);
  if (!WriteLines(ProgramFolder::path(name), *reserve))
    pendingNotices().push_back("Файл настроек " + shown + " " + ReadFailureWords(failure) +
                               ": взята его резервная копия из папки Reserve, но записать ее в папку "
                               "программы не удалось.");
  else
    pendingNotices().push_back("Файл настроек " + shown + " " + ReadFailureWords(failure) +
                               ": он восстановлен из резервной копии в папке Reserve.");
  return std::move(*reserve);
}

// A line of a settings file that is not a whole number, or one beyond its range.
struct BadLine {
  std::size_t number;                     // from 1
  std::string text;                       // Windows-1251
  std::optional<SettingsRange> exceeded;  // the range a whole number lies outside
};

// What is wrong with a settings file: its lines that are not whole numbers and a length
// short of what it must hold.
Utf8Text damageWords(const std::vector<BadLine>& bad, std::size_t lineCount, std::size_t required) {
  auto quoted = [](const BadLine& b) { return "«" + Utf8FromCp1251(b.text.substr(0, 40)) + "»"; };
  auto digits = [](std::size_t n) { return Utf8Digits(static_cast<long long>(n)); };
  Utf8Text words;
  if (bad.size() == 1 && bad[0].exceeded) {
    words = "строка " + digits(bad[0].number) + " (" + quoted(bad[0]) + ") выходит за допустимые пределы (" +
            Utf8Digits(bad[0].exceeded->low) + "…" + Utf8Digits(bad[0].exceeded->high) + ")";
  } else if (bad.size() == 1) {
    words = "строка " + digits(bad[0].number) + " (" + quoted(bad[0]) + ") не читается как целое число";
  } else if (!bad.empty()) {
    constexpr std::size_t kListed = 5;
    const bool anyExceeded = std::any_of(bad.begin(), bad.end(), [](const BadLine& b) { return b.exceeded.has_value(); });
    words = anyExceeded ? Utf8Text("не читаются как целые числа или выходят за допустимые пределы строки ")
                        : Utf8Text("не читаются как целые числа строки ");
    for (std::size_t i = 0; i < bad.size() && i < kListed; ++i)
      words += (i ? Utf8Text(", ") : Utf8Text()) + digits(bad[i].number);
    if (bad.size() > kListed) words += " и еще " + digits(bad.size() - kListed);
    words += " (первая: " + quoted(bad[0]) + ")";
  }
  if (lineCount < required) {
    if (!words.empty()) words += "; ";
    words += "в нем " + Utf8Text(CountedNoun(static_cast<long long>(lineCount), "строка", "строки", "строк")) +
             ", а нужно не меньше " + digits(required);
  }
  return words;
}

// A file whose lines are not all whole numbers within their ranges, or that is shorter
// than it must be, is mended from its reserve copy in RESERVE, the shipped values: a damaged
// line takes the copy's line, missing lines the copy's further lines, the user's other
// values stay, and the mended file is written back. One notice says what was wrong and
// what was done. Without a usable copy a damaged line is an error naming the file; a file
// that is only short is left as it is (its missing lines read as 0).
void mendFromReserve(const std::string& name, Lines& lines) {
  const std::size_t required = requiredLines(name);
  // Blank lines at the end, as editors leave them, are no damage.
  while (lines.size() > required && Trim(lines.back()).empty()) lines.pop_back();
  std::vector<BadLine> bad;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<int> v = ParseSettingsInteger(lines[i]);
    const SettingsRange range = SettingsLineRange(name, static_cast<int>(i) + 1);
    if (!v) bad.push_back({i + 1, lines[i], std::nullopt});
    else if (!range.holds(*v)) bad.push_back({i + 1, lines[i], range});
  }
  const bool isShort = lines.size() < required;
  if (bad.empty() && !isShort) return;

  const Utf8Text what = "Файл настроек «" + Utf8FromCp1251(name) + "» поврежден: " +
                        damageWords(bad, lines.size(), required);
  const std::optional<Lines> reserve =
      usableReserve(name, std::max(required, bad.empty() ? std::size_t{0} : bad.back().number));
  if (!reserve) {
    if (bad.empty()) return;
    throw SettingsFileError(what + ", а его резервной копии в папке Reserve нет или она повреждена.");
  }
  for (const BadLine& b : bad) lines[b.number - 1] = (*reserve)[b.number - 1];
  if (isShort) lines.insert(lines.end(), reserve->begin() + static_cast<std::ptrdiff_t>(lines.size()), reserve->end());
  Utf8Text done;
  if (isShort) done = "Недостающие и неверные значения взяты из резервной копии в папке Reserve";
  else if (bad.size() == 1) done = "Взято значение из резервной копии в папке Reserve: " + Utf8FromCp1251(Trim(lines[bad[0].number - 1]));
  else done = "Верные значения этих строк взяты из резервной копии в папке Reserve";
  done += WriteLines(ProgramFolder::path(name), lines)
              ? Utf8Text("; файл исправлен.")
              : Utf8Text(", но записать исправленный файл не удалось: папка закрыта для записи или диск заполнен.");
  pendingNotices().push_back(what + ". " + done);
}

// Settings files are read once and again only when their stamp changes; a chart is
// computed many times over the same files (the live clock, the forecasts' steps). A file
// of whole numbers that is missing, unreadable or has a damaged line is mended from its
// reserve copy first.
const Lines& readSettingsFile(const std::string& name, bool wholeNumbers = true) {
  static std::unordered_map<std::string, CachedSettingsFile> cache;
  const std::filesystem::path path = ProgramFolder::path(name);
  const auto stamp = FileStampOf(path);
  auto found = cache.find(name);
  if (stamp && found != cache.end() && found->second.path == path && found->second.stamp == *stamp)
    return found->second.lines;
  if (wholeNumbers) ++diskReads();  // the archive is read here too, but is no settings file
  LinesRead read = ReadLinesTellingWhy(path);
  if (!read) {
    cache.erase(name);
    if (!wholeNumbers)
      throw SettingsFileError("Файл «" + Utf8FromCp1251(name) + "» " + ReadFailureWords(read.failure) + ".");
    read.lines = restoredFromReserve(name, read.failure);
  }
  if (wholeNumbers) mendFromReserve(name, read.lines);
  const auto newStamp = FileStampOf(path);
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

std::uint64_t SettingsFileReads() { return diskReads(); }

std::vector<Utf8Text> TakeSettingsNotices() {
  std::vector<Utf8Text> taken;
  taken.swap(pendingNotices());
  return taken;
}

void NoteSettingsProblem(Utf8Text notice) { pendingNotices().push_back(std::move(notice)); }

std::string KindSettingsFileName(const ChartKindMode& mode) {
  if (mode.hasMovingChart()) return MovingChartFileName(mode.secondChartKind);
  if (IsReturnKind(mode.kind) && mode.returnDisplayMode() == 2) return ReturnWithRadixFileName(mode.kind);
  return KindFileName(mode.kind);
}

void ReadKindSettings(const ChartKindMode& mode, ChartSettings& settings, const SettingsLinesOf& linesOf) {
  const std::string name = KindSettingsFileName(mode);
  const Lines& lines = linesOf(name);
  if (mode.kind == ChartKind::Horary && !mode.hasMovingChart()) ReadHorarySettingsLines(lines, settings.kind, name);
  else ReadKindSettingsLines(lines, settings.kind, name);

  if (mode.hasMovingChart()) {
    const std::string own = KindFileName(mode.kind);
    ReadStarOrbLines(linesOf(own), settings.kind, own);
  }
  if (mode.displayedChartKind() == ChartKind::SearchHorary ||
      mode.displayedChartKind() == ChartKind::Horary)
    ReadStrengthLines(linesOf("STRENGTH"), settings.strength, "STRENGTH");
  if (mode.kind == ChartKind::SearchHorary)
    ReadFindLines(linesOf("FINDSET"), settings.find, "FINDSET");
}

void ReadStoredAspectColours(AspectColours& into) { ReadAspectColourLines(readSettingsFile("ZR"), into, "ZR"); }

void ReadStoredDesign(DesignSettings& into) { ReadDesignLines(readSettingsFile("Design"), into, "Design"); }

RadixRecord ReadRadixRecord(const std::string& archiveId) {
  const Lines lines = readSettingsFile(kArchiveFileName, false);
  if (lines.empty()) throw SettingsFileError("В архиве DataBase.dat нет ни одного гороскопа.");
  const std::string* chosen = &lines.back();
  if (const auto at = FindArchiveLine(lines, archiveId)) chosen = &lines[*at];
  const ArchiveLineRead read = ReadArchiveLine(*chosen);
  if (read.notANumber)
    throw SettingsFileError("В архиве DataBase.dat у гороскопа в колонках " +
                            Utf8FromCp1251(std::to_string(read.notANumber->first)) + "-" +
                            Utf8FromCp1251(std::to_string(read.notANumber->last)) + " стоит не число.");
  const ChartData& c = read.chart;

  RadixRecord r;
  r.moment = c.moment;
  r.coordinates = c.coordinates;
  r.place = c.place;
  r.T = JulianCenturiesET(r.moment.day, r.moment.month, r.moment.year, r.moment.hour, r.moment.minute, r.moment.second);
  r.laterT = r.T + kLaterT;
  r.armc = ArmcOfDateTime(r.moment.day, r.moment.month, r.moment.year, r.moment.hour, r.moment.minute, r.moment.second, r.coordinates);
  return r;
}

void ReadChartRecord(ChartStore& store, const std::string& archiveId) {
  ReadRadixRecord(archiveId).applyTo(store.radix);
}

void ReadChartRecord(const ChartContext& ctx) { ReadChartRecord(ctx.store, ctx.chart.archiveId); }

}  // namespace vm
