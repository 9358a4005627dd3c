#pragma once
// The migration of the older archive format into DataBase.dat: four list files (PERSONAL,
// ELECTIVE, FINDING, HORARY) whose 82-character lines name record files in the folder
// ARCHIVES (the id at columns 79-82), one field a line.
//
// Every record that reads is brought over at the first start; the list lines of those that
// do not are kept in ARCHIVES\RETRY, tried again at every later start and named to the user
// until they read.
#include <filesystem>
#include <optional>
#include <string>

#include "core/textfile.h"
#include "core/sharedfilelock.h"
#include "core/utf8text.h"

namespace vm {

// The archive line of one older record file's lines, or nothing when the record cannot be
// read: fewer than fourteen lines, or a date, time, coordinate or offset that is no number
// or lies out of its range.
std::optional<std::string> ArchiveLineFromOldRecord(const Lines& record, const std::string& id);

struct OldArchiveMigration {
  Lines lines;   // the archive lines of the records that read, in list order
  Lines unread;  // the list lines whose records could not be read
};
// The records named by list lines (lines of any other length are no entries).
OldArchiveMigration MigrateOldRecords(const std::filesystem::path& folder, const Lines& listLines);

// First start, DataBase.dat missing: creates it from the four older lists in their order (a
// missing list has nothing to bring); the unread entries go to ARCHIVES\RETRY.
void MigrateOldArchives(const std::filesystem::path& folder, std::chrono::milliseconds lockWait = kSharedFileWait);
// Later starts: the entries of ARCHIVES\RETRY whose records read now are added to the end of
// DataBase.dat (under their own ids when free, else the smallest free ones); the rest stay.
void RetryOldRecords(const std::filesystem::path& folder, std::chrono::milliseconds lockWait = kSharedFileWait);
// The message naming the records still waiting; "" when none.
Utf8Text OldRecordsWaitingMessage(const std::filesystem::path& folder);

}  // namespace vm
