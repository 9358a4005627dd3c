#pragma once
// The chart archive DataBase.dat: one ArchiveLine per chart, the chart saved last first.
// The selection files P1 and P2 and the import list hold lines of the same layout.
//
// ArchiveLine columns (1-based): 1-24 name, 25 event marker (0x95 or blank), 26-35 date
// DD.MM.YYYY and 37-44 time hh:mm:ss, both universal time, 46-52 latitude DD°MM'L,
// 53-60 longitude DDD°MM'L, 61-84 place, 85-86 blanks, 87-90 ArchiveId, 91 ChartKindLetter,
// 92-101 offset in seconds right-aligned (99: not given), 102 TimeKindLetter, 103 on
// SunShift ('.' decimal separator). A full line has 103 characters or more.
#include "chartdata/currentchart.h"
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
inline constexpr size_t kArchiveIdColumn = 86;  // 0-based
inline constexpr size_t kArchiveTimeKindColumn = 101;
inline constexpr char kEventMarker = '\x95';
// The scratch id of an unsaved horary, search or election chart.
inline constexpr std::string_view kScratchArchiveId = "0000";

// The line of a chart. The event marker is written for the kinds 'E' and 'Х' (0xD5);
// coordinate letters follow the signs of degrees + minutes / 60.
std::string formatArchiveLine(const ChartData& chart);
// The chart of a line; fields the line lacks keep their defaults. An offset that is no
// whole number reads 99; letters other than 'ю' and 'з' mean north and east.
ChartData parseArchiveLine(std::string_view line);
// Columns 87-90.
std::string_view archiveLineId(std::string_view line);

// The first line carrying the id.
std::optional<size_t> findArchiveLine(const Lines& archive, std::string_view id);
// The smallest of "0001".."9999" no line carries; nothing when all are taken.
std::optional<std::string> NewFreeArchiveId(const Lines& archive);

std::filesystem::path archivePath();
[[nodiscard]] std::optional<Lines> readArchive();
[[nodiscard]] bool writeArchive(const Lines& lines);

// Rewrites of DataBase.dat; each reads the whole file, writes the new one through a
// temporary file and returns false when the archive cannot be read or written.
// The line first, every other line with its id dropped (the chart save).
[[nodiscard]] bool saveArchiveLineFirst(std::string_view line);
// Drops every line whose id is among ids.
[[nodiscard]] bool deleteArchiveIds(const std::set<std::string>& ids);
// Moves the lines whose id is among ids to the top, keeping their order.
[[nodiscard]] bool moveArchiveIdsToTop(const std::set<std::string>& ids);

}  // namespace vm
