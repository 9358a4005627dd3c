#pragma once
// The list of the archive window without its widgets: the display entries of archive lines,
// the kind filter, the sort by a column, the caption, and the rewrites the window's
// buttons make (delete with the charts' own files, move to the top).
#include "chartdata/modecodes.h"
#include "core/sharedfilelock.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The list kinds: 'P' persons and events, 'H' horary, 'F' search, 'E' election, '1' the
// selection file P1.
enum : char { kListPersons = 'P',
              kListHorary = 'H',
              kListSearch = 'F',
              kListElection = 'E',
              kListSelection = '1' };

// 0 file order, 1 name, 2 date and time, 3 latitude, 4 longitude, 5 place.
enum class ArchiveSortColumn : int { File = 0,
                                     Name,
                                     DateTime,
                                     Latitude,
                                     Longitude,
                                     Place };

// An archive line with blanks put in so that its columns stand under the headers: name at
// entry column 2, date 29, time 41, latitude 52, longitude 62, place 73, id 100, kind 104.
std::string ArchiveDisplayEntry(std::string_view archiveLine);
// The entry as the list shows it: the five columns its headers name, up to the place. The
// codes after the place (the chart's number, kind, offset and marks) stay in the entry for
// the program; shown without a header they would read as noise.
std::string ArchiveShownEntry(std::string_view entry);
std::string EntryArchiveId(std::string_view entry);  // entry columns 100-103
std::string EntryName(std::string_view entry);       // entry columns 2-25, trimmed
// Whether a name begins with the typed letters (both Windows-1251), whatever their case and
// with Ё as Е, as a name is found by typing it; empty letters begin every name.
bool NameBeginsWith(std::string_view name, std::string_view typed);
// The first entry, in the shown order, whose name begins with the typed letters (Windows-1251),
// whatever their case and with Ё as Е; none when no name does.
std::optional<size_t> FirstEntryNamedLike(const Lines& entries, std::string_view typed);

// The message a double click shows for an entry of an external file: name, date and time,
// coordinates and place, kind.
Utf8Text ExternalEntryDescription(std::string_view entry);

bool ArchiveLineFitsKind(std::string_view archiveLine, char listKind);
// The entries of the kept lines of a file, in file order; empty lines are skipped.
Lines ArchiveEntries(const Lines& fileLines, std::optional<char> listKind);
Lines SortedArchiveEntries(Lines entries, ArchiveSortColumn column);

// "Архив - 21 запись", "Выборка - 3 записи".
Utf8Text ArchiveCaption(bool selection, size_t count);
// What the archive window's pick is for, by the caller mode it is shown with: "Выберите
// гороскоп для соляра", "Выберите первый гороскоп для совмещения" ...; empty when the pick
// opens the chart itself.
Utf8Text ArchivePickPurpose(CallerMode mode);

// The file a list kind shows: DataBase.dat, or P1 for the selection.
std::filesystem::path ArchiveListPath(char listKind);

struct ChosenChart {
  std::string id;
  std::string name;  // trimmed
  std::string line;  // the chart's line of the shown file, as the list read it
};

struct ArchiveDeletion {
  bool archiveWritten = false;   // DataBase.dat (and the shown file) rewritten
  bool busy = false;             // not written: another copy of the program held a file
  bool changed = false;          // not written: a chosen chart is no longer the one the list read
  int chartFilesNotRemoved = 0;  // charts whose own files could not all be moved to Reserve
};
// Drops the charts from DataBase.dat and, when the list shows another file, from that
// file too; then moves each chart's own files (rectification lists, forecast folders, notes)
// to Reserve (chartdata/chartfiles.h), once each. Under the
// locks of both files every chart is first found again as the list read it (the shown
// file's whole line; in DataBase.dat below the selection, the same chart under its id):
// when one is not, nothing changes.
ArchiveDeletion DeleteArchiveCharts(const std::vector<ChosenChart>& charts,
                                    const std::filesystem::path& shownFile, std::chrono::milliseconds lockWait = kSharedFileWait);
// Moves the charts to the top of DataBase.dat and of the shown file, found again as above.
SharedRewrite MoveArchiveChartsToTop(const std::vector<ChosenChart>& charts,
                                     const std::filesystem::path& shownFile, std::chrono::milliseconds lockWait = kSharedFileWait);
// What the list says when a chosen chart was changed meanwhile: the archive was changed by
// another copy of the program, nothing deleted (or moved), the list reloaded.
Utf8Text ArchiveChangedText(bool deletion);
// What a window says when the chart it shows was not written back because the archive's line
// of its id no longer holds it.
Utf8Text ArchiveChartChangedText(std::string_view id);

// The archive line a pick hands over: the line of the id, never another chart's line.
enum class PickLineStatus {
  Found,              // the line of the id, long enough to be loaded
  ArchiveMissing,     // DataBase.dat is not in the program folder
  ArchiveUnreadable,  // DataBase.dat stands there but cannot be read
  NotInArchive,       // no line carries the id
  Damaged,            // the id's line is too short to hold a chart
};
struct PickLine {
  PickLineStatus status = PickLineStatus::NotInArchive;
  std::string line;  // set when Found
};
PickLine ArchiveLineForPick(const LinesRead& archive, std::string_view id);
// The Russian message of a pick that found no line; empty for Found.
Utf8Text PickLineMessage(PickLineStatus status, std::string_view id);

// The solar-return year the year dialog selects: this year, or the year before while
// today comes before this year's birthday.
int SolarReturnYear(int birthDay, int birthMonth, int todayDay, int todayMonth, int todayYear);

}  // namespace vm
