#pragma once
// Start-up preparation of the program folder and the backups at close: what the program
// needs before its first window is shown, done over a folder path alone.
#include <filesystem>
#include <string_view>

#include "app/clock.h"
#include "app/mainsettings.h"
#include "core/textfile.h"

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

// When `name` is missing in the folder and RESERVE holds it, copies it back.
void RestoreSettingsFile(const std::filesystem::path& folder, std::string_view name);
// When TEXTS lacks `name` and RESERVE holds it, copies it into TEXTS.
void RestoreTextFile(const std::filesystem::path& folder, std::string_view name);
// When the folder holds the file and its reader reads it whole, copies it into RESERVE over
// the older copy. A damaged file is never copied: the reserve copy, the one way back to a
// good file, stays as it was. True when the copy was made.
bool BackupSettingsFile(const std::filesystem::path& folder, const BackedUpFile& file);

// Every step of the start-up preparation in its order: the temporary files of saves that
// were cut off removed, the older design name, restores
// from RESERVE, write access to the data folders, CHECK, WINDOW, ANI and Design, the atlas,
// the date of the first start, the archive (migrated from the older lists when missing, or
// the older records that could not be read before tried again),
// the directions and profections orb sets, and the one-time emptying of DAILY. Returns
// what the main window applies of CHECK, WINDOW and ANI. Every copy, rename and delete
// that fails is skipped.
MainWindowSettings PrepareProgramFolder(const std::filesystem::path& folder,
                                        const StartupEnvironment& env);

// The backups of the main files into RESERVE at close.
void BackupMainFiles(const std::filesystem::path& folder);

}  // namespace vm
