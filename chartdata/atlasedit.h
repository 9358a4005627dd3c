#pragma once
// The atlas editor without its window: the fields of a place made into an AtlasLine with
// their checks, and the changes of cities.dat (change, delete, add, restore the shipped
// atlas). The lines of RESERVE\cities.dat, the atlas as shipped, cannot be changed or
// deleted; two lines equal but for letter case are one place. Texts are Windows-1251,
// messages Utf8Text.
#include "core/textfile.h"
#include "core/sharedfilelock.h"
#include "core/utf8text.h"

#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The place as the editor's fields hold it.
struct AtlasFields {
  std::string name;                                            // at most 24 characters
  std::string region;                                          // a region of TR, or "" for none
  std::string latDegrees, latMinutes, lonDegrees, lonMinutes;  // as typed
  char latSide = 0;                                            // 'с' or 'ю'; 0 when not chosen
  char lonSide = 0;                                            // 'в' or 'з'; 0 when not chosen
};

// The fields of an atlas line (a line shorter than 61 characters fills what it holds).
AtlasFields AtlasFieldsOf(std::string_view line);
// What keeps the fields from making a line: no name (or one with control characters),
// an incomplete or out-of-range latitude or longitude. Nothing when they are sound.
std::optional<Utf8Text> AtlasFieldsProblem(const AtlasFields& f);
// The AtlasLine of sound fields: name to 24, two blanks, region to 14, three blanks,
// DD°MM'L, three blanks, DDD°MM'L.
std::string ComposeAtlasLine(const AtlasFields& f);

// RESERVE\cities.dat.
std::filesystem::path ShippedAtlasPath();
[[nodiscard]] std::optional<Lines> ReadShippedAtlas();
bool IsShippedLine(const Lines& shipped, std::string_view line);
// Equal ignoring letter case.
bool SameAtlasLine(std::string_view a, std::string_view b);

enum class AtlasEdit {
  Done,
  Unchanged,          // the new line equals the current one
  Duplicate,          // another line is the same place
  Protected,          // the current line is a shipped one
  NoLine,             // the current line is not in the atlas
  AtlasMissing,       // cities.dat is not in the program folder
  AtlasUnreadable,    // cities.dat stands there but cannot be read
  ReserveMissing,     // RESERVE\cities.dat, the copy to restore from, is not there
  ReserveUnreadable,  // RESERVE\cities.dat stands there but cannot be read
  ReserveDamaged,     // RESERVE\cities.dat is cut, is not the copy marked, or holds a line that is no AtlasLine
  WriteFailed,        // cities.dat cannot be written; the old one stays
  Busy,               // another copy of the program held cities.dat beyond the wait; unchanged
};

// The atlas with the current line replaced by the new one, re-sorted.
AtlasEdit ChangeAtlasLine(std::string_view current, std::string_view newLine, std::chrono::milliseconds lockWait = kSharedFileWait);
AtlasEdit DeleteAtlasLine(std::string_view current, std::chrono::milliseconds lockWait = kSharedFileWait);
// Appends a line that no line equals ignoring case, re-sorted.
AtlasEdit AddNewAtlasLine(std::string_view line, std::chrono::milliseconds lockWait = kSharedFileWait);
// RESERVE\cities.dat copied over cities.dat, when it is usable (ReserveAtlas); the atlas it replaces is kept
// first as AtlasKeptBeforeRestore() (nothing replaced when it cannot be kept).
AtlasEdit RestoreShippedAtlas(std::chrono::milliseconds lockWait = kSharedFileWait);
// The lines of cities.dat that RESERVE\cities.dat lacks: what RestoreShippedAtlas removes.
// A copy cut short shows here as thousands of lines, which the question before it names.
Lines AtlasLinesNotInReserve();
// Where the atlas replaced by RestoreShippedAtlas is kept (the path in Windows-1251).
std::string AtlasKeptBeforeRestore();
// The question before RestoreShippedAtlas: how many lines go, the first three by name, and
// where the present list is kept.
Utf8Text RestoreShippedAtlasQuestion(const Lines& removed);

// A change of the region field moves the stored offsets of the charts of the place.
bool AtlasRegionChanged(std::string_view oldLine, std::string_view newLine);

}  // namespace vm
