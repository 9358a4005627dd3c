#pragma once
// The house-system files: Z for ordinary charts and ZH for horary charts, line 1 the house
// system, line 2 the polar house system used above 66.56° of latitude. Every chart, window
// and search that needs them reads them here, so a damaged file means the same everywhere.
#include "chartdata/modecodes.h"
#include "core/earthplace.h"
#include "core/housesystems.h"
#include "core/textfile.h"

#include <cstdint>
#include <string_view>

namespace vm {

struct HouseSystemChoice {
  HouseSystem system = HouseSystem::NoHouses;       // line 1
  HouseSystem polarSystem = HouseSystem::NoHouses;  // line 2: a polar choice (not the cosmogram in ZH)
};

// The shipped choice: Placidus and М-Дома for Z, Regiomontanus and М-Дома for ZH.
HouseSystemChoice StandardHouseSystems(std::string_view name);

// Both house-system files as a chart opening takes them: the chart takes the one of its kind.
struct HouseSystemFiles {
  HouseSystemChoice chart = StandardHouseSystems("Z");     // Z
  HouseSystemChoice horary = StandardHouseSystems("ZH");   // ZH
  // The choice of the kind's file (HouseSystemFileFor).
  const HouseSystemChoice& forKind(ChartKind kind) const;
};

// The file read and mended as every settings file is: missing, it is restored from its
// reserve copy in RESERVE; a line that is no number or names no system of the file takes
// the copy's line; too short, the copy's further lines. When no usable copy stands in, the
// standard choice is taken and the user is told once for each version of the file; the
// notices wait in TakeSettingsNotices like the other repairs.
[[nodiscard]] HouseSystemChoice ReadHouseSystemFile(std::string_view name);
// How many times ReadHouseSystemFile has read a file so far: the settings values read each
// file once, and a command reads none back.
std::uint64_t HouseSystemFileReads();

// The two lines of the file, as the codes it stores.
Lines HouseSystemFileLines(const HouseSystemChoice& choice);

// The system a chart at the place and moment T is drawn with: CuspSystemAtLatitude, the one
// polar rule of every page (within the polar circle of the date, where the ephemeris library
// refuses Placidus and Koch, a system that fails there gives way to the polar system).
HouseSystem HouseSystemAtLatitude(const HouseSystemChoice& choice, const EarthPlace& place, double chartT);
// The house-system file of a chart kind: ZH for a horary chart, Z otherwise.
const char* HouseSystemFileFor(ChartKind kind);

}  // namespace vm
