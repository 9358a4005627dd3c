/*
 * Reads, checks, searches and rewrites the place atlas and the seven-line Actual file. Atlas lines
 * travel as whole fixed-column strings, converted to fields only where needed, and a place is
 * found by its coordinate text rather than its name. An addition runs from AddAtlasLine, under the
 * file lock, through WriteAtlasSorted to WriteAtlasFile, which saves the record of the user's own
 * lines before the atlas. The repairs of Actual change only the structure in memory, so
 * WriteActual has to follow for them to last.
 */
#include "chartdata/atlas.h"

#include "core/collate.h"
#include "core/cp1251.h"
#include "chartdata/columns.h"
#include "core/fields.h"
#include "core/placetext.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/sharedfilelock.h"
#include "core/writegap.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <system_error>

namespace vm {
namespace {

// DD°MM'L   DDD°MM'L
bool isCoordinateText(std::string_view c) {
  // The exact length makes the fixed offsets below valid. In 50°27'с   030°31'в the latitude takes
  // offsets 0 to 6, the three blanks 7 to 9 and the longitude 10 to 17, so a longitude under 100
  // needs its leading zero.
  if (c.size() != 18) return false;
  return InRange(DigitsAt(c, 0, 2), 0, 90) && c[2] == kDegreeSign && InRange(DigitsAt(c, 3, 2), 0, 59) &&
         c[5] == '\'' && (c[6] == kNorth || c[6] == kSouth) && c.substr(7, 3) == "   " &&
         InRange(DigitsAt(c, 10, 3), 0, 180) && c[13] == kDegreeSign && InRange(DigitsAt(c, 14, 2), 0, 59) &&
         c[16] == '\'' && (c[17] == kEast || c[17] == kWest);
}

}  // namespace

// The length is tested first because substr throws when its start lies beyond the end. It also
// leaves exactly 61 - 43 = 18 characters for the coordinate text. The region and the blanks around
// it are not judged.
bool IsAtlasLine(std::string_view line) {
  return line.size() == kAtlasLineLength && !HoldsControlCharacter(line) && !Trim(line.substr(0, 24)).empty() &&
         isCoordinateText(line.substr(kAtlasCoordinateColumn));
}

int FirstBadAtlasLine(const Lines& lines) {
  if (lines.empty()) return 1;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!IsAtlasLine(lines[i])) return static_cast<int>(i + 1);
  return 0;
}

ReserveAtlas ReadReserveAtlas(const std::filesystem::path& folder) {
  ReserveAtlas r;
  // The bytes are read once, and the lines, the cut end and the judgement all come from them, so
  // they describe the same state of the file. After a failed read the other fields keep their
  // defaults, and usable() is false through read alone.
  const BytesRead bytes = ReadFileBytesTellingWhy(ReserveAtlasPath(folder));
  r.read.failure = bytes.failure;
  if (!bytes) return r;
  r.read.lines = SplitLines(bytes.bytes);
  r.cut = !EndsWithLineEnd(bytes.bytes);
  r.badLine = FirstBadAtlasLine(r.read.lines);
  r.judged = JudgeReserveCopy(folder, kReserveAtlasMarkName, bytes.bytes);
  r.bytes = bytes.bytes;
  return r;
}

Utf8Text ReserveAtlasDamageMessage() {
  const ReserveAtlas reserve = ReadReserveAtlas(ProgramFolder::root());
  if (reserve.usable() || reserve.read.failure == ReadFailure::Missing) return {};
  Utf8Text what;
  // The order of the cases matters. An empty copy also has badLine 1, so it must be named before
  // the last case. That last case needs no test: the copy is not usable, yet it was read, is not
  // cut and is not Other, so badLine must be set.
  if (!reserve.read) what = "файл " + ReadFailureWords(reserve.read.failure);
  else if (reserve.read.lines.empty()) what = "файл пуст";
  else if (reserve.cut) what = "файл обрезан посреди строки";
  else if (reserve.judged.identity == CopyIdentity::Other)
    what = "строк в ней " + Utf8Digits(static_cast<long long>(reserve.read.lines.size())) +
           ", а в копии, которую поставила или записала программа, — " +
           Utf8Digits(static_cast<long long>(reserve.judged.markedLines)) + ": её обрезали, изменили или заменили";
  else what = "строка " + Utf8Digits(static_cast<long long>(reserve.badLine)) + " не читается как строка атласа";
  return "Резервная копия атласа Reserve/cities.dat повреждена (" + what +
         "): она не добавляется в атлас и не заменяет его. Восстановите её из дистрибутива программы.";
}

// Offsets are 0-based, one less than the columns in the header. Nothing is validated here, so a
// line from an uncertain source should pass IsAtlasLine first.
AtlasPlace ParseAtlasLine(std::string_view line) {
  AtlasPlace p;
  p.name = TrimmedField(line, 0, 24);
  p.region = TrimmedField(line, 26, 14);
  p.coordinates = EarthPlace::fromHemispheres(ColumnInt(line, 43, 2), ColumnInt(line, 46, 2),
                                              ColumnChar(line, 49), ColumnInt(line, 53, 3),
                                              ColumnInt(line, 57, 2), ColumnChar(line, 60));
  return p;
}

std::string FormatAtlasLine(std::string_view name, std::string_view region,
                            const EarthPlace& c) {
  // The widths add up to 24 + 2 + 14 + 3 = 43, which puts the coordinate text at
  // kAtlasCoordinateColumn, where the searches look for it.
  return PadRight(name, 24) + "  " + PadRight(region, 14) + "   " + CoordinateText(c);
}

std::string AtlasRegion(std::string_view line) {
  std::string r = TrimmedField(line, 26, 14);
  return r.rfind("--", 0) == 0 ? std::string() : r;
}

std::string PlaceNameBeforeComment(std::string_view name) {
  std::string n = Trim(name);
  // The second pass works on the result of the first, so the earlier of the two characters wins
  // whichever it is: "A, b (c)" becomes "A, b" and then "A".
  for (char stop : {'(', ','}) {
    size_t p = n.find(stop);
    if (p != std::string::npos) n = Trim(std::string_view(n).substr(0, p));
  }
  return n;
}

std::string CoordinateText(const EarthPlace& c) {
  return PlaceText(c, "   ");
}

std::string CorrectedCoordinateText(std::string_view text) {
  // Both texts are built by CoordinateText itself, so they match its output character for
  // character. Only an exact match of the whole text is replaced.
  static const std::string from = CoordinateText({50, 26, 30, 31});
  static const std::string to = CoordinateText({50, 27, 30, 31});
  return text == from ? to : std::string(text);
}

std::optional<size_t> FindAtlasLineByCoordinates(const Lines& atlas, const EarthPlace& c) {
  // The correction is applied to the search text and not to the atlas, so a place at 50°26',
  // 30°31' finds the line written with 50°27'. A caller of the text search has to correct the text
  // itself.
  return FindAtlasLineByCoordinateText(atlas, CorrectedCoordinateText(CoordinateText(c)));
}

std::optional<size_t> FindAtlasLineByCoordinateText(const Lines& atlas, std::string_view text) {
  std::optional<size_t> found;
  // An empty text would equal the empty field of any line, so it finds nothing.
  if (text.empty()) return found;
  for (size_t i = 0; i < atlas.size(); ++i)
    if (Field(atlas[i], kAtlasCoordinateColumn, text.size()) == text) found = i;
  return found;
}

std::filesystem::path AtlasPath() { return ProgramFolder::path(kAtlasFileName); }

std::filesystem::path AtlasPath(const std::filesystem::path& folder) {
  return ProgramFolder::resolveUnder(folder, kAtlasFileName);
}

std::filesystem::path ReserveAtlasPath() { return ProgramFolder::path(kReserveAtlasFile); }

std::filesystem::path ReserveAtlasPath(const std::filesystem::path& folder) {
  return ProgramFolder::resolveUnder(folder, kReserveAtlasFile);
}

namespace {

std::uint64_t& atlasReads() {
  static std::uint64_t reads = 0;
  return reads;
}

}  // namespace

std::optional<Lines> ReadAtlas() {
  // Counted before the read, so a failed attempt counts as well.
  ++atlasReads();
  return ReadLines(AtlasPath());
}

Lines ReadAtlasOrDefaults() {
  ++atlasReads();
  return ReadLinesOrDefaults(AtlasPath());
}

std::uint64_t AtlasFileReads() { return atlasReads(); }

bool WriteAtlasSorted(Lines lines) {
  // Lines that RussianLess holds equal keep their order, so repeated saving does not shuffle them.
  std::stable_sort(lines.begin(), lines.end(), RussianLess{});
  return WriteAtlasFile(ProgramFolder::root(), lines);
}

std::string AtlasAdditionsFile() { return Ru("Reserve\\Добавленные пункты.dat"); }

std::filesystem::path AtlasAdditionsPath(const std::filesystem::path& folder) {
  return ProgramFolder::resolveUnder(folder, AtlasAdditionsFile());
}

Lines AtlasLinesBeyondReserve(const std::filesystem::path& folder, const Lines& atlas) {
  const ReserveAtlas reserve = ReadReserveAtlas(folder);
  const std::set<std::string> shipped =
      reserve.usable() ? std::set<std::string>(reserve.read.lines.begin(), reserve.read.lines.end())
                       : std::set<std::string>{};
  Lines own;
  // Empty lines are left out of the record, though WriteAtlasFile still writes them to the atlas.
  // The order of the atlas is kept, which lets the record be compared as a whole before it is
  // rewritten.
  for (const std::string& line : atlas)
    if (!line.empty() && !shipped.count(line)) own.push_back(line);
  return own;
}

bool WriteAtlasFile(const std::filesystem::path& folder, const Lines& lines) {
  const std::filesystem::path record = AtlasAdditionsPath(folder);
  const Lines own = AtlasLinesBeyondReserve(folder, lines);
  // The record is rewritten only when it differs. A record that gave no lines at all is unequal
  // even to an empty list, so it is then created.
  if (ReadLines(record) != std::optional<Lines>(own)) {
    std::error_code ec;
    // The error code is only there to prevent an exception. If the folder could not be made,
    // WriteLines fails next and the atlas stays untouched.
    std::filesystem::create_directories(record.parent_path(), ec);
    if (!WriteLines(record, own)) return false;
  }
  BetweenWrites(kGapAtlasAdditionsBeforeAtlas);
  return WriteLines(AtlasPath(folder), lines);
}

bool AddAtlasLine(std::string_view line, AtlasLineMatch match, std::chrono::milliseconds lockWait) {
  // Taken before the read and held until the function returns, so that no other copy of the
  // program that takes this lock can change the atlas between reading and rewriting it.
  const SharedFileLock lock(AtlasPath(), lockWait);
  if (!lock.held()) return false;
  auto read = ReadAtlas();
  if (!read) return false;
  Lines atlas = std::move(*read);
  std::string key = match == AtlasLineMatch::IgnoreCase ? Cp1251Lower(line) : std::string(line);
  bool present = std::any_of(atlas.begin(), atlas.end(), [&](const std::string& l) {
    return (match == AtlasLineMatch::IgnoreCase ? Cp1251Lower(l) : l) == key;
  });
  // An atlas that already has the line is not rewritten, nor sorted again.
  if (present) return true;
  atlas.emplace_back(line);
  return WriteAtlasSorted(std::move(atlas));
}

std::string RegionOfActualPlace(const ActualPlace& actual, const Lines& atlas) {
  const auto found = FindAtlasLineByCoordinates(atlas, actual.coordinates);
  // A line found at the coordinates decides even when its region is empty; the place's own line is
  // used only when none is found.
  return found ? AtlasRegion(atlas[*found]) : AtlasRegion(actual.atlasLine);
}

ActualPlace ActualFromAtlasLine(std::string_view line) {
  AtlasPlace p = ParseAtlasLine(line);
  return {p.name.substr(0, 24), p.coordinates, std::string(line), p.region};
}

namespace {

// Degrees and minutes beyond a place on the Earth make the file damaged, as a missing one.
bool onTheEarth(long latDeg, long latMin, long lonDeg, long lonMin) {
  // Minutes carry their own sign, since 0°30' south can only be told from 0°30' north as degrees 0
  // and minutes -30.
  return latDeg >= -90 && latDeg <= 90 && latMin >= -59 && latMin <= 59 && lonDeg >= -180 && lonDeg <= 180 &&
         lonMin >= -59 && lonMin <= 59;
}

std::uint64_t& actualReads() {
  static std::uint64_t reads = 0;
  return reads;
}

}  // namespace

bool ActualReadsWhole(const Lines& l) {
  // The count is checked first because the lines up to index 6 are read below. Unlike
  // ActualOfLines, which fills up missing lines, this refuses a short file.
  if (l.size() < 7 || HoldsControlCharacter(l[0])) return false;
  const auto latDeg = ParseSettingsInteger(l[1]), latMin = ParseSettingsInteger(l[2]);
  const auto lonDeg = ParseSettingsInteger(l[3]), lonMin = ParseSettingsInteger(l[4]);
  return latDeg && latMin && lonDeg && lonMin && onTheEarth(*latDeg, *latMin, *lonDeg, *lonMin) &&
         IsAtlasLine(l[5]) && !HoldsControlCharacter(l[6]);
}

ActualFile ReadActualFile() {
  ++actualReads();
  ActualFile file;
  file.read = ReadLinesTellingWhy(ProgramFolder::path("Actual"));
  if (file.read) file.place = ActualOfLines(file.read.lines);
  return file;
}

std::optional<ActualPlace> ReadActual() { return ReadActualFile().place; }

ActualFile ActualFileOfLines(Lines lines) {
  ActualFile file;
  // Has to precede the move below: ActualOfLines takes its lines by value and needs them still in
  // place.
  file.place = ActualOfLines(lines);
  file.read.lines = std::move(lines);
  return file;
}

std::uint64_t ActualFileReads() { return actualReads(); }

std::optional<ActualPlace> ActualOfLines(Lines l) {
  // Grows a short file to seven lines so that the indexes below exist; further lines are kept but
  // not used.
  l.resize(std::max<size_t>(l.size(), 7));
  const long latDeg = ToLong(l[1]), latMin = ToLong(l[2]), lonDeg = ToLong(l[3]), lonMin = ToLong(l[4]);
  // The range check on the long values also makes the narrowing to int below lossless.
  if (!onTheEarth(latDeg, latMin, lonDeg, lonMin)) return std::nullopt;
  ActualPlace a;
  a.name = l[0];
  a.coordinates = {static_cast<int>(latDeg), static_cast<int>(latMin), static_cast<int>(lonDeg),
                   static_cast<int>(lonMin)};
  a.atlasLine = l[5];
  a.region = l[6];
  return a;
}

Lines ActualLines(const ActualPlace& a) {
  const auto& c = a.coordinates;
  return {a.name, std::to_string(c.latDeg), std::to_string(c.latMin),
          std::to_string(c.lonDeg), std::to_string(c.lonMin), a.atlasLine, a.region};
}

bool WriteActual(const ActualPlace& a) { return WriteLines(ProgramFolder::path("Actual"), ActualLines(a)); }

bool RepairActualLine(ActualPlace& a, const Lines& atlas) {
  if (a.atlasLine.size() >= 5) return false;
  auto found = FindAtlasLineByCoordinates(atlas, a.coordinates);
  // The built line has 24 + 19 = 43 characters before the coordinate text, which lands where the
  // searches expect it. Its region columns are blank, so the region read back from it is empty.
  a.atlasLine = found ? atlas[*found]
                      : PadRight(a.name, 24) + std::string(19, ' ') + CoordinateText(a.coordinates);
  a.region = TrimmedField(a.atlasLine, 26, 14);
  return true;
}

bool CorrectActualLatitude(ActualPlace& a) {
  // All four numbers must match, so a second call finds 27 and changes nothing. This is the same
  // pair that CorrectedCoordinateText replaces, which keeps the stored place in step with the text
  // searched for.
  if (a.coordinates != EarthPlace{50, 26, 30, 31}) return false;
  a.coordinates.latMin = 27;
  return true;
}

}  // namespace vm
