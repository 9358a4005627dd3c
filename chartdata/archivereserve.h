#pragma once
// The archive DataBase.dat against its reserve copy RESERVE\DataBase.dat: the copy is the
// one way back to charts lost from the archive, so an archive replaces it only when it
// reads whole and every line of the copy is still in it or was deleted or changed by the
// program itself since the copy was made (chartdata/deletedcharts.h). Which charts, not how
// many: a line gone otherwise is named at start.
#include "chartdata/deletedcharts.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <filesystem>
#include <string>

namespace vm {

// The charts a file of archive lines holds: its lines that read as ArchiveLines (those of
// a damaged copy that still read count; an empty line, random bytes or a cut line do not).
int ArchiveChartCount(const Lines& lines);

struct ArchiveAgainstReserve {
  int archive = 0;  // charts of the archive
  int reserve = 0;  // charts of the reserve copy; 0 when there is none or it cannot be read
  int deleted = 0;  // lines of the copy the program deleted or changed since it was made
  Lines missing;    // charts of the copy neither in the archive nor deleted or changed by the program
  int unnamed = 0;  // of those, how many an older version's record of deletions allows for
  // The copy stands there but cannot be read (no access, a folder, a read error): what it
  // holds is unknown, so it is never replaced, and the start says so.
  bool copyUnreadable = false;
  // Charts gone from the archive that the program did not delete or change.
  bool lost() const { return static_cast<int>(missing.size()) > unnamed; }
};
ArchiveAgainstReserve CompareArchiveWithReserve(const std::filesystem::path& folder, const Lines& archive);
// The same against the lines of a copy and the program's record of deletions.
ArchiveAgainstReserve CompareArchiveWithCopy(const Lines& archive, const Lines& copy, const ProgramDeletions& deleted);

// The archive's lines may become its reserve copy: every line an ArchiveLine, no id twice,
// a present copy that reads, and no chart lost against it.
bool ArchiveMayReplaceReserve(const std::filesystem::path& folder, const Lines& archive);

// When the reserve copy was last written, "dd.MM.yyyy hh:mm"; "" when there is none.
std::string ReserveArchiveDate(const std::filesystem::path& folder);

// The message at start when charts of the copy are gone from the archive and the program
// did not delete them: «В архиве 10 гороскопов, в копии от 05.03.2024 09:07 — 30
// гороскопов. …», which charts are missing, what was kept and what the user can do; ""
// when nothing was lost. A copy that cannot be read is named, and that it is kept.
Utf8Text ArchiveLossMessage(const std::filesystem::path& folder, const Lines& archive);

}  // namespace vm
