#pragma once
// The archive lines the program itself deleted from DataBase.dat, or replaced by a changed
// line, since the reserve copy RESERVE\DataBase.dat was made: RESERVE\Deleted. The backup at
// close lets the archive replace its copy only when every line of the copy is still in the
// archive or is named here; a chart gone otherwise (a file emptied, cut or replaced outside
// the program) keeps the copy and is named at start.
//
// A changed line is accounted for only while the line that replaced it is (in the archive,
// or itself changed or deleted by the program): a renamed chart cut outside the program
// afterwards is lost like any other.
//
// The file: the number of lines the program deleted or changed (all an older version kept,
// and still all it reads), the mark of the reserve copy the record belongs to, then the
// whole lines, a changed one followed by a tab and the line that replaced it (an archive
// line holds no tab). A file of an older version holds the number alone: that many lines of
// its copy may be missing unnamed.
#include <filesystem>
#include <map>
#include <string>

#include "core/textfile.h"

namespace vm {

struct ProgramDeletions {
  Lines lines;  // the whole lines deleted or replaced by the program
  // Of those, the changed ones, each with the line that replaced it.
  std::map<std::string, std::string> replacedBy;
  int unnamed = 0;  // lines an older version counted without naming them
};

// The record kept for the present reserve copy; an empty one when none is kept, when it does
// not read, or when it was made for another copy (a copy written or put in place since).
// `copy` is the reserve copy's path (ReserveArchivePath(folder)).
ProgramDeletions ReadProgramDeletions(const std::filesystem::path& folder, const std::filesystem::path& copy);
// Adds the lines the program is about to delete or replace, the replaced ones with the line
// replacing each (the caller holds the archive's lock and writes the archive after this). False when the record cannot be written: the
// change must not be made then, or the copy would later count its charts as lost.
[[nodiscard]] bool KeepProgramDeletions(const std::filesystem::path& folder, const std::filesystem::path& copy,
                                        const Lines& gone,
                                        const std::map<std::string, std::string>& replacedBy = {});
// Names the present copy in a record of an older version, which names none, before the copy
// is replaced: a record left beside the new copy is then read as none. False when it cannot
// be written.
[[nodiscard]] bool TieProgramDeletionsToCopy(const std::filesystem::path& folder, const std::filesystem::path& copy);
// Starts the record again once the reserve copy holds the archive as it is.
void ClearProgramDeletions(const std::filesystem::path& folder);

// The mark of a reserve copy's bytes, "" for none: which copy a record of deletions belongs to.
std::string ReserveCopyMark(const std::filesystem::path& copy);

}  // namespace vm
