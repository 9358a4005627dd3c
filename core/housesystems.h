#pragma once
// The house systems the program offers, one row each, in the order of their codes. Every
// list of systems, every check of a stored code and every polar choice reads this table: a
// new system is a new value and row here, its cusps a row of houses.cpp's formula table.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// A house system; its number is the code the settings files Z, ZH and the saved forecasts
// store, and the order of the "Дома" menu.
enum class HouseSystem : int {
  NoHouses = 0,       // "космограмма": a chart without cusps
  Placidus = 1,       // the library's P
  Koch = 2,           // the library's K
  Regiomontanus = 3,  // the library's R
  Campanus = 4,       // the library's C
  Porphyry = 5,       // trisected quadrants
  EqualAsc = 6,       // "Птолемей": equal houses from the Ascendant
  EqualMc = 7,        // "М-Дома": equal houses from the Midheaven
  Morinus = 8,        // equal divisions of the equator from the ARMC
  Zariel = 9,         // equal divisions of the ecliptic from the Midheaven, cusp I on the east point
};

struct HouseSystemRow {
  HouseSystem system;
  std::string_view name;          // UTF-8, as the menus, the lists and the texts name it
  int captionBlanks;              // blanks that centre the name in the house table's caption
  std::string_view sheetCaption;  // UTF-8 heading of the synastry sheet ("" for no houses)
  bool polar;                     // its cusps stand beyond the polar circle
};

inline constexpr HouseSystemRow kHouseSystems[] = {
    {HouseSystem::NoHouses, "космограмма", 0, "", true},
    {HouseSystem::Placidus, "Плацидус", 2, " Плацидус", false},
    {HouseSystem::Koch, "Кох", 4, "   Кох", false},
    {HouseSystem::Regiomontanus, "Региомонтан", 0, "Региомонтан", false},
    {HouseSystem::Campanus, "Кампанус", 2, " Кампанус", false},
    {HouseSystem::Porphyry, "Порфирий", 2, " Порфирий", false},
    {HouseSystem::EqualAsc, "Птолемей", 2, " Птолемей", false},
    {HouseSystem::EqualMc, "М-Дома", 3, "  М-дома", true},
    {HouseSystem::Morinus, "Моринус", 2, "  Моринус", true},
    {HouseSystem::Zariel, "Зариэль", 2, "  Зариэль", true},
};

// Codes run 0 .. kLastHouseSystem without a gap.
inline constexpr int kHouseSystemCount = static_cast<int>(std::size(kHouseSystems));
inline constexpr int kLastHouseSystem = kHouseSystemCount - 1;

constexpr int HouseSystemCode(HouseSystem system) { return static_cast<int>(system); }
// The polar systems with cusps, whose codes run from the first to the last without a gap
// (checked in the .cpp): ZH stores one of them.
inline constexpr int kFirstPolarSystemCode = [] {
  for (const HouseSystemRow& row : kHouseSystems)
    if (row.system != HouseSystem::NoHouses && row.polar) return HouseSystemCode(row.system);
  return kHouseSystemCount;
}();
inline constexpr int kLastPolarSystemCode = [] {
  int last = kFirstPolarSystemCode;
  for (const HouseSystemRow& row : kHouseSystems)
    if (row.system != HouseSystem::NoHouses && row.polar) last = HouseSystemCode(row.system);
  return last;
}();
constexpr bool IsHouseSystemCode(int code) { return code >= 0 && code <= kLastHouseSystem; }
// The system a stored code names; none for a code of no system.
constexpr std::optional<HouseSystem> HouseSystemOfCode(int code) {
  if (!IsHouseSystemCode(code)) return std::nullopt;
  return kHouseSystems[code].system;
}
constexpr const HouseSystemRow& HouseSystemRowOf(HouseSystem system) {
  return kHouseSystems[HouseSystemCode(system)];
}

// A chart of this system has cusps.
constexpr bool HasHouses(HouseSystem system) { return system != HouseSystem::NoHouses; }
// A system that may stand in for the others beyond the polar circle (the cosmogram too).
constexpr bool IsPolarChoice(HouseSystem system) { return HouseSystemRowOf(system).polar; }
// A system with cusps that fails beyond the polar circle; callers put the polar house system
// in its place there.
constexpr bool FailsBeyondPolarCircle(HouseSystem system) { return !IsPolarChoice(system); }

// Beyond the polar circle a technique that needs cusps (the forecasts, rectification) takes
// the polar system in place of this one: the cosmogram and every system that fails there.
constexpr bool NeedsPolarStandIn(HouseSystem system) {
  return !HasHouses(system) || FailsBeyondPolarCircle(system);
}

// The Windows-1251 name.
std::string HouseSystemText(HouseSystem system);
// The system with houses whose Windows-1251 name the text is, as the lists show them; none for
// any other text.
std::optional<HouseSystem> HousedSystemNamed(std::string_view cp1251Name);

// For test messages: the UTF-8 name.
std::ostream& operator<<(std::ostream& out, HouseSystem system);

}  // namespace vm
