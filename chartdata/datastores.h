#pragma once
// The state of the three data stores every chart depends on: the atlas cities.dat, the
// archive DataBase.dat and the folder TR of time-region files. A store that is missing or
// cannot be read is named to the user in Russian; it is never taken for an empty one, so
// nothing rewrites it from nothing.
#include "chartdata/timeregionoffset.h"
#include "core/utf8text.h"

#include <optional>
#include <string>
#include <vector>

namespace vm {

enum class StoreState {
  Ready,       // present and readable
  Missing,     // not in the program folder
  Unreadable,  // present, but cannot be read (no access, a folder in its place, ...)
};

enum class DataStore {
  Atlas,        // cities.dat
  Archive,      // DataBase.dat
  TimeRegions,  // the folder TR
};

StoreState DataStoreState(DataStore store);

// The Russian message for a store that is not ready; empty when it is.
Utf8Text DataStoreMessage(DataStore store, StoreState state);

// The time region of the live chart's place and its file's table, as the shell's settings
// values hold them.
struct LivePlaceRegion {
  std::string name;                      // "" none
  std::optional<TimeRegionTable> table;  // nothing when the region has no file
};

// The messages of every store that is not ready, in the order atlas, archive, regions; an
// archive that reads but is damaged or holds an id twice is named too, and so is a damaged
// file of the live chart's region, which would show local time equal to universal time.
std::vector<Utf8Text> DataStoreProblems(const LivePlaceRegion& live);

}  // namespace vm
