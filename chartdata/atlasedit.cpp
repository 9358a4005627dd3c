/*
 * Splits an atlas line into the editor's fields, checks and recomposes them, and carries out
 * changes on cities.dat. ComposeAtlasLine does no checks, so fields must first pass
 * AtlasFieldsProblem; the composed line then goes to the change or add function. Change, delete
 * and add run inside editAtlas, which holds the file lock from the read to the write, so each edit
 * works on the file's present lines. A line is identified by its whole text, not by an index.
 * Restoring takes the same lock itself, because it replaces the whole list.
 */
#include "chartdata/atlasedit.h"

#include "chartdata/atlas.h"
#include "chartdata/columns.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/placetext.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/sharedfilelock.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <functional>
#include <cstdlib>
#include <utility>

namespace vm {
namespace {

// A typed number, or -1 when the text is empty or holds anything but digits.
int number(std::string_view t) {
  std::string s = Trim(t);
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return -1;
  // Base 10 is given explicitly, so "08" reads as 8 and not as a faulty octal number.
  return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}

bool hasControl(std::string_view t) {
  return std::any_of(t.begin(), t.end(), [](char c) {
    // Windows-1251 letters lie above 0x7F and are negative in a signed char; without the cast they
    // would compare below 0x20 and count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

}  // namespace

AtlasFields AtlasFieldsOf(std::string_view l) {
  AtlasFields f;
  f.name = TrimmedField(l, 0, 24);
  f.region = AtlasRegion(l);
  f.latDegrees = std::string(Field(l, 43, 2));
  f.latMinutes = std::string(Field(l, 46, 2));
  f.lonDegrees = std::string(Field(l, 53, 3));
  f.lonMinutes = std::string(Field(l, 57, 2));
  // A letter other than kNorth reads as south. A line too short to hold the letter leaves the side
  // unset, which AtlasFieldsProblem reports as a latitude not given.
  if (l.size() > 49) f.latSide = l[49] == kNorth ? kNorth : kSouth;
  if (l.size() > 60) f.lonSide = l[60] == kEast ? kEast : kWest;
  return f;
}

std::optional<Utf8Text> AtlasFieldsProblem(const AtlasFields& f) {
  const std::string name = Trim(f.name);
  if (name.empty()) return "Введите название населённого пункта.";
  // The region is checked with the name because both go into one line of the file: a line break
  // inside either would split the record.
  if (hasControl(f.name) || hasControl(f.region))
    return "Название содержит управляющие символы: исправьте его.";
  const int latD = number(f.latDegrees), latM = number(f.latMinutes);
  if (latD < 0 || latM < 0 || (f.latSide != kNorth && f.latSide != kSouth))
    return "Укажите широту населённого пункта.";
  // 90°00' passes, while 90°01' and 45°60' do not.
  if (latD > 90 || latM > 59 || (latD == 90 && latM != 0))
    return "Широта должна быть от 0°00' до 90°00'.";
  const int lonD = number(f.lonDegrees), lonM = number(f.lonMinutes);
  if (lonD < 0 || lonM < 0 || (f.lonSide != kEast && f.lonSide != kWest))
    return "Укажите долготу населённого пункта.";
  if (lonD > 180 || lonM > 59 || (lonD == 180 && lonM != 0))
    return "Долгота должна быть от 000°00' до 180°00'.";
  return std::nullopt;
}

// The widths must match the columns AtlasFieldsOf reads: 24 + 2 puts the region at 26, and 14 + 3
// more puts the latitude at 43. Incomplete fields would pass -1 from number() into the
// coordinates.
std::string ComposeAtlasLine(const AtlasFields& f) {
  return PadRight(Trim(f.name), 24) + "  " + PadRight(Trim(f.region), 14) + "   " +
         PlaceText(EarthPlace::fromHemispheres(number(f.latDegrees), number(f.latMinutes), f.latSide,
                                               number(f.lonDegrees), number(f.lonMinutes), f.lonSide),
                   "   ");
}

std::filesystem::path ShippedAtlasPath() { return ReserveAtlasPath(); }

std::optional<Lines> ReadShippedAtlas() { return ReadLines(ShippedAtlasPath()); }

// An exact comparison: a line that differs from a shipped one only in letter case is not shipped.
bool IsShippedLine(const Lines& shipped, std::string_view line) {
  return std::find(shipped.begin(), shipped.end(), line) != shipped.end();
}

// The whole line is compared, so places of one name with different coordinates or regions stay
// distinct.
bool SameAtlasLine(std::string_view a, std::string_view b) { return Cp1251Lower(a) == Cp1251Lower(b); }

namespace {
// Takes the atlas's lock against another copy of the program, reads cities.dat whole and
// lets the edit change it; the edit's result, or why it was not reached.
AtlasEdit editAtlas(const std::function<AtlasEdit(Lines&)>& edit, std::chrono::milliseconds lockWait) {
  // Held until this function returns, which is after the edit has written the file.
  const SharedFileLock lock(AtlasPath(), lockWait);
  if (!lock.held()) return AtlasEdit::Busy;
  LinesRead read = ReadLinesTellingWhy(AtlasPath());
  if (read.failure == ReadFailure::Missing) return AtlasEdit::AtlasMissing;
  if (!read) return AtlasEdit::AtlasUnreadable;
  return edit(read.lines);
}
}  // namespace

AtlasEdit ChangeAtlasLine(std::string_view current, std::string_view newLine, std::chrono::milliseconds lockWait) {
  if (current == newLine) return AtlasEdit::Unchanged;
  return editAtlas([&](Lines& atlas) {
    auto shipped = ReadShippedAtlas();
    if (shipped && IsShippedLine(*shipped, current)) return AtlasEdit::Protected;
    if (std::find(atlas.begin(), atlas.end(), current) == atlas.end()) return AtlasEdit::NoLine;
    // The current line is left out of the comparison, so correcting only its letter case is not
    // refused as a duplicate of itself.
    for (const auto& l : atlas)
      if (l != current && SameAtlasLine(l, newLine)) return AtlasEdit::Duplicate;
    // Every copy equal to the current line goes and one new line takes their place. Appending it
    // at the end is enough, since the write sorts.
    std::erase(atlas, std::string(current));
    atlas.emplace_back(newLine);
    return WriteAtlasSorted(std::move(atlas)) ? AtlasEdit::Done : AtlasEdit::WriteFailed;
  }, lockWait);
}

AtlasEdit DeleteAtlasLine(std::string_view current, std::chrono::milliseconds lockWait) {
  return editAtlas([&](Lines& atlas) {
    auto shipped = ReadShippedAtlas();
    if (shipped && IsShippedLine(*shipped, current)) return AtlasEdit::Protected;
    // The count of erased lines also tells whether the line was there. The others keep their
    // order, so the write needs no sorting.
    if (std::erase(atlas, std::string(current)) == 0) return AtlasEdit::NoLine;
    return WriteAtlasFile(ProgramFolder::root(), atlas) ? AtlasEdit::Done : AtlasEdit::WriteFailed;
  }, lockWait);
}

AtlasEdit AddNewAtlasLine(std::string_view line, std::chrono::milliseconds lockWait) {
  return editAtlas([&](Lines& atlas) {
    for (const auto& l : atlas)
      if (SameAtlasLine(l, line)) return AtlasEdit::Duplicate;
    atlas.emplace_back(line);
    return WriteAtlasSorted(std::move(atlas)) ? AtlasEdit::Done : AtlasEdit::WriteFailed;
  }, lockWait);
}

std::string AtlasKeptBeforeRestore() { return Ru("Reserve\\До удаления строк\\cities.dat"); }

Lines AtlasLinesNotInReserve() {
  const Lines atlas = ReadLinesOrDefaults(AtlasPath());
  const Lines reserve = ReadLinesOrDefaults(ReserveAtlasPath());
  const std::set<std::string> kept(reserve.begin(), reserve.end());
  Lines removed;
  // Repeated lines are listed each time they occur, so the size is the number of lines that go,
  // not of distinct places.
  for (const std::string& line : atlas)
    if (!kept.count(line)) removed.push_back(line);
  return removed;
}

Utf8Text RestoreShippedAtlasQuestion(const Lines& removed) {
  Utf8Text names;
  for (size_t i = 0; i < removed.size() && i < 3; ++i)
    names += (i > 0 ? Utf8Text(", ") : Utf8Text()) + Utf8FromCp1251(Trim(Field(removed[i], 0, 24)));
  if (removed.size() > 3) names += ", …";
  return "Удалить все добавленные строки из списка? Будет удалено строк: " + Utf8Text(std::to_string(removed.size())) +
         (removed.empty() ? Utf8Text() : " (" + names + ")") + ". Нынешний список будет сохранён в файле " +
         Utf8FromCp1251(AtlasKeptBeforeRestore()) + ".";
}

AtlasEdit RestoreShippedAtlas(std::chrono::milliseconds lockWait) {
  const SharedFileLock lock(AtlasPath(), lockWait);
  if (!lock.held()) return AtlasEdit::Busy;
  const ReserveAtlas reserve = ReadReserveAtlas(ProgramFolder::root());
  if (reserve.read.failure == ReadFailure::Missing) return AtlasEdit::ReserveMissing;
  if (!reserve.read) return AtlasEdit::ReserveUnreadable;
  // A damaged copy never replaces the atlas: its places would be lost for lines of nothing.
  if (!reserve.usable()) return AtlasEdit::ReserveDamaged;
  // The list as it is goes to Reserve first: a copy cut short would otherwise take the
  // places it lacks with it.
  if (const auto present = ReadFileBytes(AtlasPath())) {
    // The path is the same each time, so a later restore replaces the copy kept by an earlier one.
    const std::filesystem::path kept = ProgramFolder::path(AtlasKeptBeforeRestore());
    std::error_code ec;
    // The error code is not examined: without the folder the write below fails and ends the
    // restore before cities.dat is touched.
    std::filesystem::create_directories(kept.parent_path(), ec);
    if (!WriteFileAtomic(kept, *present)) return AtlasEdit::WriteFailed;
  }
  return WriteAtlasFile(ProgramFolder::root(), reserve.read.lines) ? AtlasEdit::Done : AtlasEdit::WriteFailed;
}

bool AtlasRegionChanged(std::string_view oldLine, std::string_view newLine) {
  // The fields are compared trimmed, so a difference in padding alone is no change of region.
  return TrimmedField(oldLine, 26, 14) != TrimmedField(newLine, 26, 14);
}

}  // namespace vm
