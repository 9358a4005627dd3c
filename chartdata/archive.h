#pragma once
// The chart archive DataBase.dat: one ArchiveLine per chart, the chart saved last first.
// The selection files P1 and P2 and the import list hold lines of the same layout, and
// every reader of such a line goes through readArchiveLine below.
//
// ArchiveLine columns (1-based), Windows-1251:
//   1-24    name, padded with blanks
//   25      event marker: 0x95 for an event ('E' or 'Х'), a blank otherwise
//   26-35   date DD.MM.YYYY, universal time
//   36      blank
//   37-44   time hh:mm:ss, universal time
//   45      blank
//   46-52   latitude DD°MM'L: degrees 46-47, minutes 49-50, letter 52 'с' north, 'ю' south
//   53-60   longitude DDD°MM'L: degrees 53-55, minutes 57-58, letter 60 'в' east, 'з' west
//   61-84   place, padded with blanks
//   85-86   blanks
//   87-90   ArchiveId, four digits
//   91      the record's kind byte, read into RecordKind (chartdata/recordkind.h)
//   92-101  offset of local from universal time in seconds, right-aligned (99: not given)
//   102     TimeKindLetter
//   103-    SunShift ('.' as decimal separator), to the end of the line
// A full line has 103 characters or more.
#include "chartdata/archiveline.h"
#include "chartdata/currentchart.h"
#include "core/sharedfilelock.h"
#include "core/textfile.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vm {

inline constexpr size_t kArchiveFullLineLength = 103;
// The full-chart loader takes a line only when it is longer than this.
inline constexpr size_t kArchiveShortestLoadable = 96;
inline constexpr size_t kArchiveKindColumn = 90;  // 0-based
inline constexpr size_t kArchiveTimeKindColumn = 101;
inline constexpr char kEventMarker = '\x95';

// The line of a chart. The event marker is written for the record kinds whose row asks for it;
// the kind byte is the kind's own, or for a byte of no kind the one the chart was read with;
// coordinate letters follow the signs of degrees + minutes / 60.
std::string FormatArchiveLine(const ChartData& chart);
// Columns first..last (1-based) of an ArchiveLine.
struct ArchiveColumns {
  int first = 0, last = 0;
  bool operator==(const ArchiveColumns&) const = default;
};
// A line as the one reader reads it.
struct ArchiveLineRead {
  ChartData chart;
  // The first date, time or coordinate field that holds no whole number (it reads 0).
  std::optional<ArchiveColumns> notANumber;
};
// The chart of a line; fields the line lacks keep their defaults. An offset that is no
// whole number, or lies beyond a day either way, reads 99; letters other than 'ю' and 'з'
// mean north and east.
ArchiveLineRead ReadArchiveLine(std::string_view line);
inline ChartData ParseArchiveLine(std::string_view line) { return ReadArchiveLine(line).chart; }

// The first line carrying the id.
std::optional<size_t> FindArchiveLine(const Lines& archive, std::string_view id);
// The chart of that line; nothing when no line carries the id.
std::optional<ChartData> FindArchiveChart(const Lines& archive, std::string_view id);
// The smallest of "0001".."9999" no line carries; nothing when all are taken.
std::optional<std::string> NewFreeArchiveId(const Lines& archive);

// The largest offset a line may hold, in seconds either way (a day).
inline constexpr int kArchiveOffsetLimit = 86400;

// A line reads as an ArchiveLine: no control characters, at most 201 characters (column 102
// and a SunShift of 99), the date DD.MM.YYYY and time hh:mm:ss in range, the coordinate
// digits with degrees up to 90 and 180 and minutes up to 59, a four-digit id, a kind
// letter, and an offset (when the line has one) that is blank or a whole number of at most
// a day. Empty lines are no chart but no damage either.
bool IsArchiveLine(std::string_view line);

// What keeps a file of archive lines from being used as it stands.
struct ArchiveFileCheck {
  int badLine = 0;  // 1-based number of the first line that is no ArchiveLine; 0 when none
  // Two lines that carry one id, 1-based; 0 when every id is single.
  int firstOfPair = 0, secondOfPair = 0;
  std::string sharedId;
  bool ok() const { return badLine == 0 && firstOfPair == 0; }
};
// The first bad line, or else the first two lines sharing an id. With `linesOnly` only
// what a rewrite cannot carry over unharmed counts as bad: control characters (a line
// break inside a line, binary data).
ArchiveFileCheck CheckArchiveLines(const Lines& lines, bool linesOnly = false);
// The message (Windows-1251) of a check that failed, naming the file as given:
// "Файл … поврежден: строка 3 не является записью гороскопа." or "В файле … строки 2 и 5
// имеют один номер 0007."
std::string ArchiveFileCheckText(std::string_view file, const ArchiveFileCheck& check);

// Gives every line whose id repeats an earlier line's id (or is no four-digit id) the
// smallest free id; the number of lines renumbered, or -1 when the ids ran out (the lines
// then stay as they were).
int RenumberRepeatedIds(Lines& lines);

// The archive's file name, in the program folder and in an exchange folder.
inline constexpr char kArchiveFileName[] = "DataBase.dat";
// The archive and its reserve copy RESERVE\DataBase.dat in the program folder, or in the
// program folder given (start-up prepares a folder by its path).
std::filesystem::path ArchivePath();
std::filesystem::path ArchivePath(const std::filesystem::path& folder);
std::filesystem::path ReserveArchivePath();
std::filesystem::path ReserveArchivePath(const std::filesystem::path& folder);
[[nodiscard]] std::optional<Lines> ReadArchive();
// What the lines written stand for against the archive's present lines.
enum class ArchiveWrite {
  // The same charts, some changed: a line of an id replacing the line of that id is that
  // chart changed (renamed, re-timed, recomputed, moved), and its files follow it.
  ChangedCharts,
  // Another archive put in place of this one (a replacing import): an id names another chart
  // there, and nothing follows.
  OtherArchive,
};
// Writes the archive (the caller holds its lock), keeping the lines it deletes or replaces in
// the record of the program's deletions first, each replaced one with the line of its id
// that replaces it (chartdata/deletedcharts.h); false, and the archive as it was, when either
// write fails, or when the present archive stands there unread. Every write of the archive
// goes through here: once written, the files of each
// chart whose line changed follow it (FollowChangedChartLines, chartdata/chartfiles.h).
[[nodiscard]] bool WriteArchive(const Lines& lines, ArchiveWrite write = ArchiveWrite::ChangedCharts);

// Rewrites of DataBase.dat; each takes the archive's lock against another copy of the
// program on the same folder (Busy when it cannot), reads the whole file and writes the new
// one through a temporary file. Failed when the archive cannot be read or written, or holds
// a line a rewrite would harm (a control character) or two lines with one id (dropping by id
// would take both). Unless Done the file stays as it was.
// The line of a chart that took a free id before the save, first (its readLine the line
// written): when another copy of the program has given that id to a chart meanwhile, the
// chart takes the smallest id free now (Failed when none is).
[[nodiscard]] SharedRewrite SaveNewArchiveChart(ChartData& chart, std::chrono::milliseconds lockWait = kSharedFileWait);
// How the records a window read are found again under the lock, before anything changes.
enum class RecordMatch {
  WholeLine,  // each line stands in the archive byte for byte, as the window read it
  SameChart,  // the archive's line of the id, where there is one, holds the chart of the line
              // given (SameArchiveChart): for lines of the selection P1, copies of archive
              // lines that may be older than the archive
};
// Columns 1-84 of two lines agree: one chart as the archive list shows it (name, event
// marker, date, time, coordinates, place), whatever its offset fields say.
bool SameArchiveChart(std::string_view a, std::string_view b);
// The line of a chart read from the archive (chart.readLine) after it was changed, first,
// replacing the line of its id: Changed, and nothing written, when that line is no longer
// the line read, byte for byte (a field the window does not show counts too): another copy
// of the program changed it, or deleted it and gave its id to a chart of its own. A chart whose id no line carries is saved under it;
// a chart not read under its id (readLine of another id, or none) or of the scratch id
// replaces the line.
// The chart's readLine becomes the line written.
[[nodiscard]] SharedRewrite SaveReadArchiveChart(ChartData& chart, std::chrono::milliseconds lockWait = kSharedFileWait);
// Drops the charts of the lines a window read (the charts the program deleted are counted
// for the backup at close, chartdata/deletedcharts.h). Changed, and nothing written, when
// one of them is not found as `match` says: another copy of the program changed, deleted or
// renumbered it since, and its id may now be another chart's.
[[nodiscard]] SharedRewrite DeleteArchiveLines(const Lines& lines, RecordMatch match = RecordMatch::WholeLine,
                                              std::chrono::milliseconds lockWait = kSharedFileWait);
// Moves the lines a window read to the top, keeping their order; Changed as above.
[[nodiscard]] SharedRewrite MoveArchiveLinesToTop(const Lines& lines, RecordMatch match = RecordMatch::WholeLine,
                                                 std::chrono::milliseconds lockWait = kSharedFileWait);
// The archive's lines of those a window read, found as `match` says; nothing when one of
// them is not found (a line of SameChart whose id no archive line carries is no line).
std::optional<Lines> FindReadRecords(const Lines& archive, const Lines& read, RecordMatch match);

}  // namespace vm
