#pragma once
// Start-up preparation of the program folder and the backups at close: what the program
// needs before its first window is shown, done over a folder path alone.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chart/clock.h"
#include "app/mainsettings.h"
#include "core/textfile.h"
#include "core/utf8text.h"

namespace vm {

struct StartupEnvironment {
  int screenWidth = 1280;
  int screenHeight = 1024;
  LocalMoment now;  // local date and time of the start
};

// The files restored from RESERVE when missing, and the texts restored into TEXTS.
extern const char* const kRestoredSettingsFiles[8];
extern const char* const kRestoredTexts[14];
// A file copied into RESERVE at close, with the check its own reader makes of it whole.
struct BackedUpFile {
  const char* name;
  bool (*readsWhole)(const Lines& lines);
};
// The files copied into RESERVE at close.
extern const BackedUpFile kBackedUpFiles[8];
// A file's bytes are whole enough to become its reserve copy, or to be copied back out of
// RESERVE: not cut inside a line, and read whole by its own reader (the least line count,
// every line parsed); ELECT eight ticks; any other file (a text) not empty.
bool ReserveCopyWhole(std::string_view name, std::string_view bytes);

// When `name` is missing in the folder and RESERVE holds a whole copy, copies it back.
void RestoreSettingsFile(const std::filesystem::path& folder, std::string_view name);
// When TEXTS lacks `name` and RESERVE holds a whole copy, copies it into TEXTS.
void RestoreTextFile(const std::filesystem::path& folder, std::string_view name);
// When the folder holds the file and it is whole (ReserveCopyWhole), copies it into RESERVE
// over the older copy: the reserve copy, the one way back to a good file, is never replaced
// by a damaged, cut or empty one. The archive replaces its copy only when it holds charts,
// and no fewer than the copy, less those the program deleted since (chartdata/archivereserve.h).
// True when the copy was made.
bool BackupSettingsFile(const std::filesystem::path& folder, const BackedUpFile& file);

// What the main window applies of CHECK, WINDOW and ANI, and what start-up did that the
// user is told once.
struct PreparedFolder : MainWindowSettings {
  std::vector<Utf8Text> notices;
};

// Where the one-time clearing of DAILY puts the files the month forecast does not write.
inline constexpr const char* kMovedDailyFolder = "RESERVE\\DAILY";
// The one-time clearing of DAILY (marker NEWDAILY missing): the saved months and score
// caches of the chart folders stay; every other file (an older layout, or not the program's)
// is moved, keeping its place below DAILY, into kMovedDailyFolder. Nothing is deleted. The
// number of files moved.
int ClearOldDailyLayout(const std::filesystem::path& folder);

// Every step of the start-up preparation in its order: the temporary files of saves that
// were cut off removed, the older design name, restores
// from RESERVE, write access to the data folders, CHECK, WINDOW, ANI and Design, the atlas,
// the date of the first start, the archive (migrated from the older lists when missing, or
// the older records that could not be read before tried again),
// the directions and profections orb sets, and the one-time clearing of DAILY. Every copy,
// rename and delete that fails is skipped.
PreparedFolder PrepareProgramFolder(const std::filesystem::path& folder, const StartupEnvironment& env);

// The backups of the main files into RESERVE at close: the copies that could not be written
// and those skipped because another copy of the program held the file, by their place in
// the program folder (RESERVE\Page), beside those rightly kept as they were.
struct MainFilesBackup {
  std::vector<std::string> unsaved;
  std::vector<std::string> busy;
};
MainFilesBackup BackupMainFiles(const std::filesystem::path& folder);
// What the user is told of the copies skipped for another copy's lock; "" when none was.
Utf8Text BusyAtExitMessage(const std::vector<std::string>& files);
// What the user is told when files of the close could not be written (a full disk): which
// ones, that the older ones stay and what to do; "" when all were written.
Utf8Text UnsavedAtExitMessage(const std::vector<std::string>& files);

}  // namespace vm
