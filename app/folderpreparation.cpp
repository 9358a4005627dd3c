#include "app/folderpreparation.h"

#include "app/archivemigration.h"
#include "app/atlasmerge.h"
#include "app/fileops.h"
#include "app/mainsettings.h"
#include "chart/settingsfiles.h"
#include "chart/techniquehousesystems.h"
#include "chartdata/archive.h"
#include "chartdata/atlas.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "interp/speechsettings.h"
#include "wheel/pagesettings.h"

#include <system_error>

namespace vm {
namespace fs = std::filesystem;

const char* const kRestoredSettingsFiles[8] = {"Actual", "Houses", "Houses-s", "Window",
                                               "Speech", "Page", "Elect", "DataBase.dat"};
const char* const kRestoredTexts[14] = {
    "P-Sg-Hs.txt", "Sol-p-hs.txt", "Dirs.txt", "Dirg.txt", "Pref.txt",
    "Moondays.txt", "E-arcs.txt", "Horary.txt", "Progress.txt", "Quesited.txt",
    "Synast-L.txt", "Transits.txt", "Moonsign.txt", "Radix.txt"};
namespace {

bool archiveReadsWhole(const Lines& lines) { return CheckArchiveLines(lines).badLine == 0; }

}  // namespace

const BackedUpFile kBackedUpFiles[8] = {
    {"DataBase.dat", archiveReadsWhole}, {"Actual", ActualReadsWhole}, {"Houses", HouseSystemLinesWhole}, {"Houses-s", HouseSystemLinesWhole}, {"Window", WindowFileWhole}, {"Speech", SpeechLinesWhole}, {"Page", PageLinesWhole}, {"Findset", FindLinesWhole}};

namespace {

fs::path under(const fs::path& folder, std::string_view relative) {
  return ProgramFolder::resolveUnder(folder, relative);
}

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
  const fs::path to = under(folder, target);
  if (FileExists(to)) return;
  // Preparation is best effort: what stays missing is made again at the next start.
  if (auto lines = ReadLines(under(folder, source))) (void)WriteLines(to, *lines);
}

// "d.MM.yyyy, H:mm:ss": day, year and hour without leading zeros.
std::string firstStartText(const LocalMoment& t) {
  return std::to_string(t.day) + '.' + ZeroPadded(t.month, 2) + '.' + std::to_string(t.year) + ", " +
         std::to_string(t.hour) + ':' + ZeroPadded(t.minute, 2) + ':' + ZeroPadded(t.second, 2);
}

}  // namespace

void RestoreSettingsFile(const fs::path& folder, std::string_view name) {
  const fs::path target = under(folder, name);
  if (!FileExists(target))  // best effort, as every step of the preparation
    (void)CopyWholeFile(under(folder, "RESERVE\\" + std::string(name)), target);
}

void RestoreTextFile(const fs::path& folder, std::string_view name) {
  const std::string relative = "TEXTS\\" + std::string(name);
  if (FileExists(under(folder, relative))) return;
  const fs::path source = under(folder, "RESERVE\\" + std::string(name));
  if (!IsRegularFile(source)) return;
  std::error_code ec;
  fs::create_directories(under(folder, "TEXTS"), ec);
  (void)CopyWholeFile(source, under(folder, relative));  // best effort
}

bool BackupSettingsFile(const fs::path& folder, const BackedUpFile& file) {
  const fs::path source = under(folder, file.name);
  if (!IsRegularFile(source)) return false;
  const auto bytes = ReadFileBytes(source);
  if (!bytes || !file.readsWhole(SplitLines(*bytes))) return false;
  // Best effort: a failed write leaves the older reserve copy as it was.
  return WriteFileAtomic(under(folder, "RESERVE\\" + std::string(file.name)), *bytes);
}

MainWindowSettings PrepareProgramFolder(const fs::path& folder, const StartupEnvironment& env) {
  std::error_code ec;
  // Saves cut off by a kill or a full disk leave their temporary files (whole copies of the
  // archive, deleted charts included): nothing else would ever remove them.
  RemoveStaleTemporaryFiles(folder);
  const fs::path design = under(folder, "Design");
  const fs::path oldDesign = under(folder, "Design.dll");
  if (FileExists(oldDesign) && !FileExists(design)) fs::rename(oldDesign, design, ec);

  for (const char* name : kRestoredSettingsFiles) RestoreSettingsFile(folder, name);
  for (const char* name : kRestoredTexts) RestoreTextFile(folder, name);

  // The folders the program writes into; it only reads the fonts and the help topics.
  for (const char* sub : {"Dictionary", "Texts", "Dolut", "Rectif", "Reserve"})
    clearReadOnlyInFolder(under(folder, sub));
  clearReadOnlyInFolder(folder);

  MainWindowSettings settings =
      ReadOrCreateMainWindowSettings(folder, env.screenWidth, env.screenHeight);

  PrepareAtlas(folder);

  const fs::path firstStart = under(folder, "RESERVE\\Current");
  if (!FileExists(firstStart)) (void)WriteLines(firstStart, {firstStartText(env.now)});  // best effort

  if (!FileExists(under(folder, "DataBase.dat"))) MigrateOldArchives(folder);
  else RetryOldRecords(folder);

  copyLinesIfMissing(folder, "XB", "XDIR");
  copyLinesIfMissing(folder, "XF", "XDIF");

  const fs::path marker = under(folder, "NEWDAILY");
  if (!FileExists(marker) && WriteLines(marker, {})) {
    const fs::path daily = under(folder, "DAILY");
    fs::remove_all(daily, ec);
    fs::create_directory(daily, ec);
  }
  return settings;
}

void BackupMainFiles(const fs::path& folder) {
  for (const BackedUpFile& file : kBackedUpFiles) (void)BackupSettingsFile(folder, file);
}

}  // namespace vm
