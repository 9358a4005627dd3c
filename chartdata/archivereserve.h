#pragma once
// The archive DataBase.dat against its reserve copy RESERVE\DataBase.dat: the copy is the
// one way back to charts lost from the archive, so an archive replaces it only when it
// reads whole and holds as many charts as the copy, less those the program itself deleted
// since the copy was made (chartdata/deletedcharts.h). A loss beyond that is named at start.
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
  int deleted = 0;  // charts the program deleted since the copy was made
  // Charts gone from the archive that the program did not delete.
  bool lost() const { return archive + deleted < reserve; }
};
ArchiveAgainstReserve CompareArchiveWithReserve(const std::filesystem::path& folder, const Lines& archive);

// The archive's lines may become its reserve copy: every line an ArchiveLine, no id twice,
// and no chart lost against the present copy.
bool ArchiveMayReplaceReserve(const std::filesystem::path& folder, const Lines& archive);

// When the reserve copy was last written, "dd.MM.yyyy hh:mm"; "" when there is none.
std::string ReserveArchiveDate(const std::filesystem::path& folder);

// The message at start when the archive holds fewer charts than its copy and the
// program did not delete them: «В архиве 10 гороскопов, в копии от 05.03.2024 09:07 — 30
// гороскопов. …», with what was kept and what the user can do; "" when nothing was lost.
Utf8Text ArchiveLossMessage(const std::filesystem::path& folder, const Lines& archive);

}  // namespace vm
