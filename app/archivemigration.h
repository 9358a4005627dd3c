#pragma once
// The one-time migration of the older archive format into DataBase.dat: four list files
// (PERSONAL, ELECTIVE, FINDING, HORARY) whose 82-character lines name record files in the
// folder ARCHIVES, one field a line.
#include <filesystem>
#include <optional>
#include <string>

#include "core/textfile.h"

namespace vm {

// The archive line of one older record file's lines, or nothing when the record cannot be
// read (fewer than fourteen lines, or a date, time or coordinate that is not a number).
std::optional<std::string> archiveLineFromOldRecord(const Lines& record, const std::string& id);

// Appends the charts of one older list to `out`. False when the list or one of its records
// cannot be read; the charts before it stay in `out`.
bool migrateOldArchiveList(const std::filesystem::path& folder, std::string_view listName,
                           Lines& out);

// Creates an empty DataBase.dat and fills it from the four older lists in their order; the
// first failure ends the migration and keeps what was migrated before it.
void migrateOldArchives(const std::filesystem::path& folder);

}  // namespace vm
