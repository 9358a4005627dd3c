/*
 * Converts settings between numbered text lines and structures, by position alone, so each reader
 * and its writer must keep the same line order. Most readers pass every line through SettingsLine
 * and leave bad input to it; the HORSET reader that takes earlier options repairs line by line
 * instead. The house systems travel in their own lines, apart from the orbs, and are checked
 * against the offered lists before being written.
 */
#include "horary/horarysettingsfiles.h"

#include "chart/kindfiles.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "core/fields.h"
#include "core/housesystems.h"

#include <algorithm>
#include <optional>

namespace vm::horary {
namespace {

int lineValue(const Lines& lines, int n, const char* file) { return SettingsLine(lines, n, file); }

std::string number(int v) { return std::to_string(v); }

}  // namespace

HoraryOptions ReadHorarySettings(const Lines& lines) {
  HoraryOptions o;
  // Only the value 1 ticks a box; any other accepted number leaves it clear.
  for (int n = 1; n <= 35; ++n) o.set(n, lineValue(lines, n, "HORSET") == 1);
  return o;
}

HorarySettingsReading ReadHorarySettings(const Lines& lines, const HoraryOptions& earlier) {
  HorarySettingsReading r;
  for (int n = 1; n <= 35; ++n) {
    // This must precede the access to lines[n - 1], which a short file would overrun.
    if (n > static_cast<int>(lines.size())) {
      r.options.set(n, false);
      continue;
    }
    if (const std::optional<int> v = ParseSettingsInteger(lines[n - 1])) {
      r.options.set(n, *v == 1);
      continue;
    }
    r.options.set(n, earlier.ticked(n));
    if (r.problem.empty())
      r.problem = BadSettingsLineMessage("HORSET", n, lines[n - 1]) +
                  " Настройка этой строки осталась прежней; исправьте ее в окне настроек хорара.";
  }
  return r;
}

Lines HorarySettingsLines(const HoraryOptions& options) {
  Lines out;
  for (int n = 1; n <= 35; ++n) out.push_back(options.ticked(n) ? "1" : "0");
  return out;
}

SearchSettings ReadSearchSettings(const Lines& lines) {
  SearchSettings s;
  for (int i = 0; i < 16; ++i) s.checks[i] = lineValue(lines, i + 1, "FINDSET") == 1;
  lineValue(lines, 17, "FINDSET");  // checked, then overridden by line 18 as the window loads
  s.planetsIndex = lineValue(lines, 18, "FINDSET");
  for (int i = 0; i < 5; ++i) s.spins[i] = lineValue(lines, 19 + i, "FINDSET");
  return s;
}

Lines SearchSettingsLines(const SearchSettings& s) {
  Lines out;
  for (bool c : s.checks) out.push_back(c ? "1" : "0");
  out.push_back(number(s.planetsIndex));
  out.push_back(number(s.planetsIndex));
  for (int v : s.spins) out.push_back(number(v));
  return out;
}

bool WithNodeLine(Lines& xd, int nodeIndex) {
  try {
    // All existing lines are checked before any change, so a refusal leaves xd as it was. A short
    // file is then padded with "0" up to the node line; lines beyond it are kept.
    for (int n = 1; n <= static_cast<int>(xd.size()); ++n) SettingsLine(xd, n, kAnyInteger, KindFileName(ChartKind::SearchHorary));
  } catch (const SettingsFileError&) {
    return false;
  }
  while (static_cast<int>(xd.size()) < kSearchNodeLine) xd.push_back("0");
  xd[kSearchNodeLine - 1] = number(nodeIndex);
  return true;
}

const std::vector<HouseSystem>& HorarySystems() {
  // Built on first use and kept for the program's life, so callers may hold the reference.
  static const std::vector<HouseSystem> systems = [] {
    std::vector<HouseSystem> out;
    for (const HouseSystemRow& row : kHouseSystems)
      if (HasHouses(row.system)) out.push_back(row.system);
    return out;
  }();
  return systems;
}

const std::vector<HouseSystem>& HoraryPolarSystems() {
  static const std::vector<HouseSystem> systems = [] {
    std::vector<HouseSystem> out;
    // Filtering the horary list keeps the polar choices a subset of it, in the same order.
    for (HouseSystem system : HorarySystems())
      if (IsPolarChoice(system)) out.push_back(system);
    return out;
  }();
  return systems;
}

HoraryOrbSettings ReadHoraryOrbSettings(const Lines& xh, const HouseSystemChoice& zh) {
  HoraryOrbSettings s;
  // The string must stay alive as long as name, which points into it.
  const std::string file = KindFileName(ChartKind::Horary);
  const char* name = file.c_str();
  for (int n = 1; n <= 15; ++n) s.orbMinutes[n - 1] = lineValue(xh, n, name);
  s.nightPartOfFortune = lineValue(xh, 16, name);
  s.northNode = lineValue(xh, 17, name);
  for (int i = 0; i < 8; ++i) s.options[i] = lineValue(xh, 18 + i, name) == 1;
  s.rulershipSystem = lineValue(xh, 26, name);
  s.signsForMajorAspects = SettingsLineOr(xh, 27, 0, name) == 1;
  s.houseSystem = zh.system;
  s.polarHouseSystem = zh.polarSystem;
  return s;
}

Lines HoraryOrbLines(const HoraryOrbSettings& s) {
  Lines out;
  for (int v : s.orbMinutes) out.push_back(number(v));
  out.push_back(number(s.nightPartOfFortune));
  out.push_back(number(s.northNode));
  for (bool b : s.options) out.push_back(b ? "1" : "0");
  out.push_back(number(s.rulershipSystem));
  out.push_back(s.signsForMajorAspects ? "1" : "0");
  return out;
}

// A system that its list does not offer is replaced: Placidus for the main choice, Zariel for the
// polar one.
HouseSystemChoice HoraryHouseSystems(const HoraryOrbSettings& s) {
  const auto among = [](const std::vector<HouseSystem>& box, HouseSystem system, HouseSystem otherwise) {
    return std::find(box.begin(), box.end(), system) != box.end() ? system : otherwise;
  };
  return {among(HorarySystems(), s.houseSystem, HouseSystem::Placidus),
          among(HoraryPolarSystems(), s.polarHouseSystem, HouseSystem::Zariel)};
}

Lines HouseSystemLines(const HoraryOrbSettings& s) { return HouseSystemFileLines(HoraryHouseSystems(s)); }

StrengthSettings ReadStrengthSettings(const Lines& lines) {
  StrengthSettings s;
  for (int n = 1; n <= 63; ++n) s.points[n - 1] = lineValue(lines, n, "STRENGTH");
  s.essentialRule = lineValue(lines, 64, "STRENGTH");
  return s;
}

Lines StrengthLines(const StrengthSettings& s) {
  Lines out;
  for (int v : s.points) out.push_back(number(v));
  out.push_back(number(s.essentialRule));
  return out;
}

// 125 minutes split into 2 degrees 5 minutes, and JoinOrb restores 125. Division truncates toward
// zero, so -125 gives -2 and -5, which also joins back.
DegreesMinutes SplitOrb(int arcMinutes) { return {arcMinutes / 60, arcMinutes - 60 * (arcMinutes / 60)}; }
int JoinOrb(DegreesMinutes dm) { return dm.degrees * 60 + dm.minutes; }

}  // namespace vm::horary

#include "chartdata/archive.h"

namespace vm::horary {

bool ReloadsFromArchive(const std::string& archiveId, const Lines& archive) {
  // An empty or scratch id is refused even if the archive holds a matching line.
  if (archiveId.empty() || archiveId == kScratchArchiveId) return false;
  return FindArchiveLine(archive, archiveId).has_value();
}

}  // namespace vm::horary
