#pragma once
// The horary and search settings files, apart from their windows: HORSET (the judgement's
// check boxes), FINDSET (the search chart's options), XH and ZH (orbs, options and house
// systems of horary charts), STRENGTH (planet-strength points) and the lunar-node line 393
// of XD. One integer a line; a box is ticked only when its line holds exactly 1; a line
// missing at the end reads as 0; a line that is not an integer is an error.
#include "chart/housesystemfile.h"
#include "core/utf8text.h"
#include "core/textfile.h"
#include "horary/horaryoptions.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vm::horary {

// HORSET: line n is box n.
HoraryOptions ReadHorarySettings(const Lines& lines);
// The same without failing: a line that is not a whole number keeps its box as the earlier
// options have it, and the problem names the file and the line (Russian; empty when every
// line was read).
struct HorarySettingsReading {
  HoraryOptions options;
  Utf8Text problem;
  bool read = true;  // false: neither HORSET nor its reserve copy gave lines (HorarySettingsValue)
};
HorarySettingsReading ReadHorarySettings(const Lines& lines, const HoraryOptions& earlier);
Lines HorarySettingsLines(const HoraryOptions& options);

// FINDSET as the search settings window holds it.
struct SearchSettings {
  std::array<bool, 16> checks{};  // lines 1..16
  int planetsIndex = -1;          // " Планеты ": 0 in motion, 1 fixed, -1 none chosen
  std::array<int, 5> spins{};     // lines 19..23, the significators' points 0..9
};
SearchSettings ReadSearchSettings(const Lines& lines);
// 23 lines; the planets' index stands on lines 17 and 18 alike.
Lines SearchSettingsLines(const SearchSettings& s);

inline constexpr int kSearchNodeLine = 393;  // the lunar-node line of XD
// XD with line 393 set to the node index (0 mean, 1 true); a shorter file is filled with 0
// up to it. False, and nothing changed, when a line of XD is not an integer.
bool WithNodeLine(Lines& xd, int nodeIndex);

// XH and ZH as the horary orbs window holds them.
struct HoraryOrbSettings {
  // Orbs in arc minutes in file order: Sun .. Pluto, North Node, Ascendant, Midheaven,
  // the house's start before its cusp, fixed stars.
  std::array<int, 15> orbMinutes{};
  int nightPartOfFortune = 0;         // 0 "Asc + Луна - Солнце", 1 "Asc + Солнце - Луна"
  int northNode = 1;                  // 0 mean, 1 true
  std::array<bool, 8> options{};      // lines 18..25
  int rulershipSystem = 0;            // 0 traditional, 1 modern, 2 with co-rulers
  bool signsForMajorAspects = false;  // line 27
  HouseSystem houseSystem = HouseSystem::Placidus;     // ZH line 1
  HouseSystem polarHouseSystem = HouseSystem::Zariel;  // ZH line 2, above the polar circle
};
// The systems of the two house-system boxes, in list order: every system with houses, and
// the polar ones among them.
const std::vector<HouseSystem>& HorarySystems();
const std::vector<HouseSystem>& HoraryPolarSystems();

// XH as its lines hold it, ZH as every horary chart reads it (ReadHouseSystemFile).
HoraryOrbSettings ReadHoraryOrbSettings(const Lines& xh, const HouseSystemChoice& zh);
Lines HoraryOrbLines(const HoraryOrbSettings& s);    // XH, 27 lines
// ZH's choice of the values; a system not of its box: Placidus, Zariel.
HouseSystemChoice HoraryHouseSystems(const HoraryOrbSettings& s);
Lines HouseSystemLines(const HoraryOrbSettings& s);  // ZH, the lines of that choice

// STRENGTH: 63 points in line order and the essential-status rule.
struct StrengthSettings {
  std::array<int, 63> points{};
  int essentialRule = 1;  // 0 dignities only, 1 dignities and debilities
};
StrengthSettings ReadStrengthSettings(const Lines& lines);
Lines StrengthLines(const StrengthSettings& s);

// Degrees and minutes of an orb kept in arc minutes, and back.
struct DegreesMinutes {
  int degrees = 0, minutes = 0;
  bool operator==(const DegreesMinutes&) const = default;
};
DegreesMinutes SplitOrb(int arcMinutes);
int JoinOrb(DegreesMinutes dm);

}  // namespace vm::horary

namespace vm::horary {

// After XH and ZH are saved the current chart is read back from the archive so that the
// new house systems take effect; an unsaved chart (the scratch id, or an id the archive
// does not hold) is only recomputed, never replaced by another chart of the archive.
bool ReloadsFromArchive(const std::string& archiveId, const Lines& archive);

}  // namespace vm::horary
