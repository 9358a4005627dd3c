#pragma once
// Start-up care of the place atlas cities.dat: the atlas additions of ORR are merged in,
// the atlas is sorted in the one order of names, and lines of the reserve atlas that the
// atlas lost are added back.
#include <filesystem>
#include <string_view>

#include "core/textfile.h"
#include "core/utf8text.h"

namespace vm {

// The atlas lines of an ORR file: the lines after the header (up to and including the first
// line holding the marker of its last header line), each turned into a 61-character atlas
// line with the name, an empty time region and the coordinates. Blank lines and the one
// line the additions repeat from the atlas add nothing.
Lines AtlasLinesFromAdditions(const Lines& additions);

// Sorts the atlas and adds the reserve lines that no atlas line equals.
Lines MergeAtlas(Lines atlas, const Lines& reserve);

// What the start-up step did with the atlas.
enum class AtlasPreparation {
  Unchanged,    // already sorted and complete: the file was not touched
  Written,      // restored, merged, sorted or completed, and written back
  Missing,      // no cities.dat and no reserve copy to restore it from
  Busy,         // another copy of the program held cities.dat: left for the next start
  Unreadable,   // cities.dat is there but cannot be read: left exactly as it is
  WriteFailed,  // the new atlas could not be written; the old file stands
};

// The whole start-up step over the program folder: restores a missing cities.dat from
// RESERVE, merges and deletes ORR, sorts and completes the atlas and writes it back only
// when that changed it. An atlas that cannot be read is never rebuilt from the reserve, and
// a reserve copy that is not whole (chartdata/atlas.h ReserveAtlas) is never used.
AtlasPreparation PrepareAtlas(const std::filesystem::path& folder);
// The same; `restored` gets the lines of the reserve copy and of the record of the user's own
// lines (AtlasAdditionsFile) that the atlas lacked and that were put back, for start-up to name.
// A reserve copy of an older folder, whole by its format, gets its mark here, and the record
// is first made from the atlas as it stands.
AtlasPreparation PrepareAtlas(const std::filesystem::path& folder, Lines& restored);
// What start-up says of lines put back into the atlas: how many, the first three places, and
// from where; "" for none.
Utf8Text RestoredAtlasLinesNotice(const Lines& restored);

}  // namespace vm
