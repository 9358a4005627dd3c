#include "app/folderpreparation.h"

#include "chartdata/archivemigration.h"
#include "chartdata/atlasmerge.h"
#include "core/fileops.h"
#include "app/mainsettings.h"
#include "chart/settingsfiles.h"
#include "chart/techniquehousesystems.h"
#include "chartdata/archive.h"
#include "chartdata/archivereserve.h"
#include "chartdata/deletedcharts.h"
#include "chartdata/atlas.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/reservemarks.h"
#include "core/sharedfilelock.h"
#include "core/writegap.h"
#include "forecast/month/monthoptions.h"
#include "forecast/month/savedmonth.h"
#include "core/words.h"
#include "interp/speechsettings.h"
#include "drawing/pagesettings.h"

#include <iterator>
#include <optional>
#include <system_error>

namespace vm {
namespace fs = std::filesystem;

const char* const kRestoredSettingsFiles[8] = {"Actual", "Houses", "Houses-s", "Window",
                                               "Speech", "Page", "Elect", kArchiveFileName};
const char* const kRestoredTexts[14] = {
    "P-Sg-Hs.txt", "Sol-p-hs.txt", "Dirs.txt", "Dirg.txt", "Pref.txt",
    "Moondays.txt", "E-arcs.txt", "Horary.txt", "Progress.txt", "Quesited.txt",
    "Synast-L.txt", "Transits.txt", "Moonsign.txt", "Radix.txt"};
namespace {

// Every line a chart and no id twice; how many charts is judged against the reserve copy.
bool archiveReadsWhole(const Lines& lines) { return CheckArchiveLines(lines).ok(); }

}  // namespace

const BackedUpFile kBackedUpFiles[8] = {
    {kArchiveFileName, archiveReadsWhole}, {"Actual", ActualReadsWhole},  {"Houses", HouseSystemLinesWhole},
    {"Houses-s", HouseSystemLinesWhole}, {"Window", WindowFileWhole},   {"Speech", SpeechLinesWhole},
    {"Page", PageLinesWhole},            {"Findset", FindLinesWhole}};

bool ReserveCopyWhole(std::string_view name, std::string_view bytes) {
  if (!EndsWithLineEnd(bytes)) return false;  // cut off inside a line
  const Lines lines = SplitLines(bytes);
  if (Cp1251Upper(std::string(name)) == "ELECT") return ElectionOptionsLinesWhole(lines);
  for (const BackedUpFile& file : kBackedUpFiles)
    if (Cp1251Upper(file.name) == Cp1251Upper(std::string(name))) return file.readsWhole(lines);
  return !lines.empty();
}

namespace {

// Clears the read-only state of the files directly in a folder the program writes into
// (files copied from a write-protected medium): the owner gets write access and nothing
// else changes; the program file is left alone.
void clearReadOnlyInFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string upper = Cp1251Upper(Utf8ToCp1251(entry.path().filename().string()));
    if (upper == "VELMORA.EXE" || upper == "VELMORA") continue;
    if ((entry.status(ec).permissions() & fs::perms::owner_write) != fs::perms::none) continue;
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
  }
}

void copyLinesIfMissing(const fs::path& folder, std::string_view target, std::string_view source) {
  const fs::path to = ProgramFolder::resolveUnder(folder, target);
  if (FileExists(to)) return;
  // Preparation is best effort: what stays missing is made again at the next start.
  if (auto lines = ReadLines(ProgramFolder::resolveUnder(folder, source))) (void)WriteLines(to, *lines);
}

// "d.MM.yyyy, H:mm:ss": day, year and hour without leading zeros.
std::string firstStartText(const LocalMoment& t) {
  return std::to_string(t.day) + '.' + ZeroPadded(t.month, 2) + '.' + std::to_string(t.year) + ", " +
         std::to_string(t.hour) + ':' + ZeroPadded(t.minute, 2) + ':' + ZeroPadded(t.second, 2);
}

}  // namespace

namespace {

// The reserve copy of a file when it is whole; nothing else is ever copied out of RESERVE.
struct ReserveCopy {
  std::string bytes;
  fs::path path;  // as the copy is spelled on disk
};
std::optional<ReserveCopy> wholeReserveCopy(const fs::path& folder, std::string_view name) {
  const fs::path source = ProgramFolder::resolveUnder(folder, "RESERVE\\" + std::string(name));
  auto bytes = IsRegularFile(source) ? ReadFileBytes(source) : std::nullopt;
  if (!bytes || !ReserveCopyWhole(name, *bytes)) return std::nullopt;
  // A copy whose format reads whole may still be cut at a line end: when the copy shipped or
  // written by the program is marked, only that copy is taken.
  if (JudgeReserveCopy(folder, name, *bytes).identity == CopyIdentity::Other) return std::nullopt;
  return ReserveCopy{std::move(*bytes), source};
}

}  // namespace

void RestoreSettingsFile(const fs::path& folder, std::string_view name) {
  if (FileExists(ProgramFolder::resolveUnder(folder, name))) return;
  // Best effort, as every step of the preparation: a damaged copy leaves the file missing,
  // which its reader names. The file comes back spelled as its copy.
  if (const auto copy = wholeReserveCopy(folder, name))
    (void)WriteFileAtomic(ProgramFolder::resolveUnder(folder, copy->path.filename().string()), copy->bytes);
}

void RestoreTextFile(const fs::path& folder, std::string_view name) {
  const std::string relative = "TEXTS\\" + std::string(name);
  if (FileExists(ProgramFolder::resolveUnder(folder, relative))) return;
  const auto copy = wholeReserveCopy(folder, name);
  if (!copy) return;
  std::error_code ec;
  fs::create_directories(ProgramFolder::resolveUnder(folder, "TEXTS"), ec);
  (void)WriteFileAtomic(ProgramFolder::resolveUnder(folder, relative), copy->bytes);  // best effort
}

namespace {

// What a backup at close came to.
enum class Backup {
  Made,     // the copy was written
  Kept,     // nothing to copy, or the file may not replace its copy: the older copy stays
  Unsaved,  // the copy could not be written (a full disk, no write access)
  Busy,     // another copy of the program held the file beyond the wait: the older copy stays
};

Backup backUp(const fs::path& folder, const BackedUpFile& file) {
  const fs::path source = ProgramFolder::resolveUnder(folder, file.name);
  if (!IsRegularFile(source)) return Backup::Kept;
  const bool archive = file.readsWhole == archiveReadsWhole;
  // The archive is read, judged against its copy and copied under its lock, so that a
  // deletion of another copy of the program is counted with the lines it deleted.
  std::optional<SharedFileLock> lock;
  if (archive && !lock.emplace(source).held()) return Backup::Busy;
  const auto bytes = ReadFileBytes(source);
  if (!bytes || !ReserveCopyWhole(file.name, *bytes)) return Backup::Kept;
  // An archive without charts is never copied: a copy of nothing keeps nothing, and the
  // older copy may be the one way back.
  if (archive) {
    const Lines lines = SplitLines(*bytes);
    if (ArchiveChartCount(lines) == 0 || !ArchiveMayReplaceReserve(folder, lines)) return Backup::Kept;
    if (!TieProgramDeletionsToCopy(folder, ReserveArchivePath(folder))) return Backup::Unsaved;
  }
  // A failed write leaves the older reserve copy as it was.
  std::error_code ec;
  fs::create_directories(ProgramFolder::resolveUnder(folder, "RESERVE"), ec);
  // The copy is spelled as the file it copies (WINDOW, HOUSES-S), so the two are found alike.
  // Its mark is added first and left alone after: a kill between leaves either copy marked.
  // (The archive's copy is named by its record of deletions instead.)
  const std::string copyName = source.filename().string();
  if (!archive && !AddReserveCopyMark(folder, copyName, *bytes)) return Backup::Unsaved;
  BetweenWrites(kGapMarkBeforeReserveCopy);
  if (!WriteFileAtomic(ProgramFolder::resolveUnder(folder, "RESERVE\\" + copyName), *bytes)) return Backup::Unsaved;
  if (!archive) (void)SetReserveCopyMark(folder, copyName, *bytes);  // an older mark left beside names no copy
  // Ended here, the record of deletions names the copy just replaced and is read as none.
  BetweenWrites(kGapReserveBeforeDeleted);
  if (archive) ClearProgramDeletions(folder);
  return Backup::Made;
}

}  // namespace

bool BackupSettingsFile(const fs::path& folder, const BackedUpFile& file) {
  return backUp(folder, file) == Backup::Made;
}

int ClearOldDailyLayout(const fs::path& folder) {
  const fs::path daily = ProgramFolder::resolveUnder(folder, "DAILY");
  const fs::path moved = ProgramFolder::resolveUnder(folder, kMovedDailyFolder);
  std::error_code ec;
  std::vector<fs::path> foreign;
  for (fs::recursive_directory_iterator it(daily, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    const fs::path relative = it->path().lexically_relative(daily);
    const std::string name = Utf8ToCp1251(relative.filename().string());
    // A chart's folder holding a month of today's layout, or a save of it still running.
    const bool today = std::distance(relative.begin(), relative.end()) == 2 &&
                       (IsMonthForecastFileName(name) || name.find("~velmora-") != std::string::npos);
    if (!today) foreign.push_back(relative);
  }
  int count = 0;
  for (const fs::path& relative : foreign) {
    const fs::path target = moved / relative;
    std::error_code step;
    fs::create_directories(target.parent_path(), step);
    if (fs::exists(target, step)) continue;  // never over a file moved before
    fs::rename(daily / relative, target, step);
    if (!step) ++count;
  }
  return count;
}

PreparedFolder PrepareProgramFolder(const fs::path& folder, const StartupEnvironment& env) {
  std::error_code ec;
  // Saves cut off by a kill or a full disk leave their temporary files (whole copies of the
  // archive, deleted charts included): nothing else would ever remove them.
  RemoveStaleTemporaryFiles(folder);
  const fs::path design = ProgramFolder::resolveUnder(folder, "Design");
  const fs::path oldDesign = ProgramFolder::resolveUnder(folder, "Design.dll");
  if (FileExists(oldDesign) && NothingAt(design)) fs::rename(oldDesign, design, ec);

  for (const char* name : kRestoredSettingsFiles) RestoreSettingsFile(folder, name);
  for (const char* name : kRestoredTexts) RestoreTextFile(folder, name);

  // The folders the program writes into; it only reads the fonts and the help topics.
  for (const char* sub : {"Dictionary", "Texts", "Dolut", "Rectif", "Reserve"})
    clearReadOnlyInFolder(ProgramFolder::resolveUnder(folder, sub));
  clearReadOnlyInFolder(folder);

  PreparedFolder prepared;
  static_cast<MainWindowSettings&>(prepared) =
      ReadOrCreateMainWindowSettings(folder, env.screenWidth, env.screenHeight);

  Lines restoredPlaces;
  PrepareAtlas(folder, restoredPlaces);
  if (const Utf8Text notice = RestoredAtlasLinesNotice(restoredPlaces); !notice.empty())
    prepared.notices.push_back(notice);

  const fs::path firstStart = ProgramFolder::resolveUnder(folder, "RESERVE\\Current");
  if (NothingAt(firstStart)) (void)WriteLines(firstStart, {firstStartText(env.now)});  // best effort

  if (!FileExists(ArchivePath(folder))) MigrateOldArchives(folder);
  else RetryOldRecords(folder);

  copyLinesIfMissing(folder, "XB", "XDIR");
  copyLinesIfMissing(folder, "XF", "XDIF");

  // The marker's absence says only that the folder was not cleared here (a copy without its
  // empty files, a cleaned-up folder): the saved months of today's layout are the user's work.
  const fs::path marker = ProgramFolder::resolveUnder(folder, "NEWDAILY");
  if (NothingAt(marker) && WriteLines(marker, {})) {
    if (const int moved = ClearOldDailyLayout(folder); moved > 0)
      prepared.notices.push_back("В папке DAILY были файлы, которые программа сейчас не пишет (прежний формат "
                                 "прогнозов или чужие файлы): " +
                                 Utf8Text(CountedNoun(moved, "файл перенесён", "файла перенесены", "файлов перенесены")) +
                                 " в папку Reserve/DAILY. Сохранённые прогнозы на месяц остались на месте.");
    fs::create_directory(ProgramFolder::resolveUnder(folder, "DAILY"), ec);
  }
  return prepared;
}

MainFilesBackup BackupMainFiles(const fs::path& folder) {
  MainFilesBackup done;
  for (const BackedUpFile& file : kBackedUpFiles) {
    const Backup backup = backUp(folder, file);
    if (backup == Backup::Unsaved) done.unsaved.push_back(std::string("RESERVE\\") + file.name);
    if (backup == Backup::Busy) done.busy.push_back(std::string("RESERVE\\") + file.name);
  }
  return done;
}

Utf8Text BusyAtExitMessage(const std::vector<std::string>& files) {
  if (files.empty()) return {};
  Utf8Text names;
  for (const std::string& name : files) names += (names.empty() ? Utf8Text() : Utf8Text(", ")) + Utf8FromCp1251(name);
  return "При выходе не записана резервная копия " + names +
         ": файл в это время изменяла другая копия программы, открытая в этой же папке, или её блокировку "
         "не сняли. Прежняя копия в папке Reserve осталась как была; новая будет записана при следующем "
         "выходе из программы.";
}

Utf8Text UnsavedAtExitMessage(const std::vector<std::string>& files) {
  if (files.empty()) return {};
  Utf8Text names;
  for (const std::string& name : files) names += (names.empty() ? Utf8Text() : Utf8Text(", ")) + Utf8FromCp1251(name);
  return "При выходе не удалось записать " +
         Utf8Text(CountedNoun(static_cast<long long>(files.size()), "файл", "файла", "файлов")) + ": " + names +
         ". Диск заполнен или в папку программы нельзя писать. Прежние файлы остались как были: "
         "положение окна и флажки меню восстановятся такими, какими были записаны в прошлый раз, "
         "а резервные копии в папке Reserve — прежние. Освободите место на диске, запустите программу "
         "и закройте её снова.";
}

}  // namespace vm
