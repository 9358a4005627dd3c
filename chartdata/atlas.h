#pragma once
// The place atlas cities.dat (one 61-character AtlasLine per place, kept sorted by whole
// lines with the one name order of core/collate.h) and the file Actual.
//
// AtlasLine columns (1-based): 1-24 name, 25-26 blanks, 27-40 time region ("" or "--":
// none), 41-43 blanks, 44-45 latitude degrees, 46 '°', 47-48 minutes, 49 ''', 50 'с'/'ю',
// 51-53 blanks, 54-56 longitude degrees, 57 '°', 58-59 minutes, 60 ''', 61 'в'/'з'.
// Columns 44-61 are the coordinate text DD°MM'L   DDD°MM'L by which a place is found.
#include "core/earthplace.h"
#include "core/reservemarks.h"
#include "core/sharedfilelock.h"
#include "core/textfile.h"
#include "core/utf8text.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

inline constexpr size_t kAtlasLineLength = 61;
inline constexpr size_t kAtlasCoordinateColumn = 43;  // 0-based start of the coordinate text
inline constexpr char kDegreeSign = '\xB0';

struct AtlasPlace {
  std::string name;    // columns 1-24 trimmed
  std::string region;  // columns 27-40 trimmed
  EarthPlace coordinates;
};

// A line reads as an AtlasLine: 61 characters without control characters, a name, and the
// coordinate text DD°MM'L   DDD°MM'L with degrees up to 90 and 180, minutes up to 59 and
// the letters с/ю and в/з.
bool IsAtlasLine(std::string_view line);
// The first line that is no AtlasLine (1-based), or 0; a file without lines is no atlas (1).
int FirstBadAtlasLine(const Lines& lines);

// RESERVE\cities.dat as it may be read into the atlas or copied over it: only when it was
// read whole (not cut inside a line), every line is an AtlasLine, and it is the copy shipped
// or written by the program (core/reservemarks.h): a copy cut at a line end reads as an atlas
// but is not that copy. A folder of an older version, without the mark, is judged by the
// format alone (PrepareAtlas then marks a copy so found whole).
struct ReserveAtlas {
  LinesRead read;      // the copy's lines, or why there are none
  std::string bytes;   // the copy's bytes as read
  bool cut = false;    // the file stops inside its last line
  int badLine = 0;     // the first line that is no AtlasLine (1-based; 1 for a copy without lines)
  CopyJudgement judged;  // against the marks of the copy
  bool usable() const { return read && !cut && badLine == 0 && judged.identity != CopyIdentity::Other; }
};
// The copy's name among the reserve marks.
inline constexpr const char* kReserveAtlasMarkName = "cities.dat";
ReserveAtlas ReadReserveAtlas(const std::filesystem::path& folder);
// What start-up says of a reserve atlas of the program folder that stands there but is not
// usable; "" when it is usable or there is none.
Utf8Text ReserveAtlasDamageMessage();

AtlasPlace ParseAtlasLine(std::string_view line);
// Name and region padded or cut to their fields.
std::string FormatAtlasLine(std::string_view name, std::string_view region,
                            const EarthPlace& c);
// The region of a line, or "" when it has none (blank or starting with "--").
std::string AtlasRegion(std::string_view line);
// A place name without its comment: cut before the first '(' and the first ',', trimmed.
std::string PlaceNameBeforeComment(std::string_view name);

// DD°MM'L   DDD°MM'L; the letter is north (east) when degrees + minutes / 60 >= 0.
std::string CoordinateText(const EarthPlace& c);
// The text as it is searched: "50°26'с   030°31'в" reads "50°27'с   030°31'в".
std::string CorrectedCoordinateText(std::string_view text);
// The last line in which this coordinate text begins at column 44.
std::optional<size_t> FindAtlasLineByCoordinateText(const Lines& atlas, std::string_view text);
// The last line in which the (corrected) coordinate text of c begins at column 44.
std::optional<size_t> FindAtlasLineByCoordinates(const Lines& atlas, const EarthPlace& c);

// The atlas's file name in the program folder (and in an exchange folder), and the path
// of its reserve copy there.
inline constexpr char kAtlasFileName[] = "cities.dat";
inline constexpr const char* kReserveAtlasFile = "Reserve\\cities.dat";
// The atlas and its reserve copy in the program folder, or in the program folder given.
std::filesystem::path AtlasPath();
std::filesystem::path AtlasPath(const std::filesystem::path& folder);
std::filesystem::path ReserveAtlasPath();
std::filesystem::path ReserveAtlasPath(const std::filesystem::path& folder);
[[nodiscard]] std::optional<Lines> ReadAtlas();
// The atlas's lines as ReadLinesOrDefaults reads them: none when it is missing or cannot be
// read (a notice then tells the user).
[[nodiscard]] Lines ReadAtlasOrDefaults();
// How many times cities.dat has been read by the two readers above so far: an atlas handed
// on is not read back, which tests count.
std::uint64_t AtlasFileReads();
// Sorts the lines by the one name order and rewrites cities.dat (WriteAtlasFile).
[[nodiscard]] bool WriteAtlasSorted(Lines lines);

// The user's own lines of the atlas, those its reserve copy lacks, kept whenever the program
// writes cities.dat: Reserve\Добавленные пункты.dat (the path in Windows-1251; AtlasLines, in
// the atlas's order). Start-up tells an atlas cut or emptied outside the program by the lines of
// this record and of the reserve copy that it lacks, puts them back and names them.
std::string AtlasAdditionsFile();
std::filesystem::path AtlasAdditionsPath(const std::filesystem::path& folder);
// The lines of an atlas that the usable reserve copy of the folder lacks (all of them when it
// has none that is usable): what the record keeps for it.
Lines AtlasLinesBeyondReserve(const std::filesystem::path& folder, const Lines& atlas);
// Writes cities.dat of the folder as the program's own: the record of the user's lines first,
// then the atlas, so that a kill between leaves a record naming a line the atlas lacks (which
// start-up puts back: the addition completed) or lacking a line the atlas still holds (the
// deletion not made: the line stays, as one of the user's); never an addition unrecorded.
// False, cities.dat unchanged, when the record cannot be written; false when the atlas cannot.
[[nodiscard]] bool WriteAtlasFile(const std::filesystem::path& folder, const Lines& lines);
enum class AtlasLineMatch { Exact,
                            IgnoreCase };
// Appends a line the atlas does not hold yet and re-sorts, under the atlas's lock against
// another copy of the program; true also when it was there, false when cities.dat cannot
// be read or written or the other copy held it beyond the wait.
[[nodiscard]] bool AddAtlasLine(std::string_view line, AtlasLineMatch match, std::chrono::milliseconds lockWait = kSharedFileWait);

// Actual: the user's own place, seven lines.
struct ActualPlace {
  std::string name;  // up to 24 characters
  EarthPlace coordinates;
  std::string atlasLine;
  std::string region;  // columns 27-40 of atlasLine, trimmed
};

ActualPlace ActualFromAtlasLine(std::string_view line);
// The time region of the actual place: that of the last atlas line at its coordinates, or of
// its own atlas line when the atlas holds none.
std::string RegionOfActualPlace(const ActualPlace& actual, const Lines& atlas);
// Actual as read: its lines, or why there are none, and the place they name.
struct ActualFile {
  LinesRead read;
  std::optional<ActualPlace> place;  // nothing when unread or naming no place on the Earth
};
// Actual from the program folder. The windows and computations take it from its owner
// (chartdata/actualplacevalue.h), which reads it here.
[[nodiscard]] ActualFile ReadActualFile();
// The place of ReadActualFile: nothing when Actual is missing or names no place on the Earth.
[[nodiscard]] std::optional<ActualPlace> ReadActual();
// How many times Actual has been read from disk so far: a place handed on is not read back,
// which tests count.
std::uint64_t ActualFileReads();
// Actual as read from these lines.
ActualFile ActualFileOfLines(Lines lines);
// The place of Actual's lines (missing lines read as empty).
std::optional<ActualPlace> ActualOfLines(Lines lines);
// The seven lines WriteActual writes.
Lines ActualLines(const ActualPlace& place);
// Actual whole, as WriteActual writes it: seven lines, a name without control characters,
// the degrees and minutes as whole numbers of a place on the Earth, an AtlasLine and the
// region without control characters. (The reader rebuilds a missing atlas line, but a file
// without it is not one to keep as the reserve copy.)
bool ActualReadsWhole(const Lines& lines);
[[nodiscard]] bool WriteActual(const ActualPlace& place);
// A line 6 shorter than 5 characters is replaced by the atlas line at the place's
// coordinates, or by a line built from the name and the coordinate text; the region
// follows the line. True when something changed.
bool RepairActualLine(ActualPlace& place, const Lines& atlas);
// 50°26' north, 30°31' east becomes 50°27' north. True when something changed.
bool CorrectActualLatitude(ActualPlace& place);

}  // namespace vm
