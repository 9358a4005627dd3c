#pragma once
// The house systems the program offers, one row each, in the order of their codes. Every
// list of systems, every check of a stored code and every polar choice reads this table: a
// new system is a new row here (and its cusps in houses.cpp).
#include "core/houses.h"

#include <iterator>
#include <string>
#include <string_view>

namespace vm {

struct HouseSystemRow {
  int code;                       // as Z, ZH, HOUSES and HOUSES-S store it; the row's index
  std::string_view name;          // UTF-8, as the menus, the lists and the texts name it
  int captionBlanks;              // blanks that centre the name in the house table's caption
  std::string_view sheetCaption;  // UTF-8 heading of the synastry sheet ("" for no houses)
  bool polar;                     // its cusps stand beyond the polar circle
};

inline constexpr HouseSystemRow kHouseSystems[] = {
    {kNoHouses, "космограмма", 0, "", true},
    {kPlacidus, "Плацидус", 2, " Плацидус", false},
    {kKoch, "Кох", 4, "   Кох", false},
    {kRegiomontanus, "Региомонтан", 0, "Региомонтан", false},
    {kCampanus, "Кампанус", 2, " Кампанус", false},
    {kPorphyry, "Порфирий", 2, " Порфирий", false},
    {kEqualAsc, "Птолемей", 2, " Птолемей", false},
    {kEqualMc, "М-Дома", 3, "  М-дома", true},
    {kMorinus, "Моринус", 2, "  Моринус", true},
    {kZariel, "Зариэль", 2, "  Зариэль", true},
};

// Codes run 0 .. kLastHouseSystem without a gap.
inline constexpr int kLastHouseSystem = static_cast<int>(std::size(kHouseSystems)) - 1;

constexpr bool IsHouseSystemCode(int code) { return code >= 0 && code <= kLastHouseSystem; }
// A system with cusps (not the cosmogram) that fails beyond the polar circle; callers put the
// polar house system in its place there.
constexpr bool FailsBeyondPolarCircle(int code) {
  return IsHouseSystemCode(code) && !kHouseSystems[code].polar;
}

// The Windows-1251 name of a code; empty for a code of no system.
std::string HouseSystemText(int code);

}  // namespace vm
