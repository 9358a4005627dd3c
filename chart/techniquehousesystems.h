#pragma once
// HOUSES-S: the house system of each of the four techniques that compare two charts
// (planets as elements of the houses, the cusps in synastry, natal arcs, solar arcs), one
// a line, stored as its code; a file of older copies names it as the window's lists show it.
#include "core/housesystems.h"
#include "core/textfile.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

enum class HouseTechnique {
  PlanetsInHouses,  // line 1, "Планеты как элементы домов"
  SynastryCusps,    // line 2, "Куспиды в синастрии"
  NatalArcs,        // line 3, "Натальные дуги"
  SolarArcs,        // line 4, "Солярные дуги"
};
inline constexpr int kHouseTechniques = 4;

// The names of each list, in list order (Windows-1251): the systems from "Плацидус" on, then
// "космограмма" last.
const std::vector<std::string>& TechniqueHouseSystemItems();
// A typed text that is none of the items becomes "Плацидус" (Windows-1251 in and out).
std::string CheckedHouseSystemItem(const std::string& text);

// The four lines of HOUSES-S as the lists name them (a stored code as its system's name, any
// other line as it is); missing lines read as empty.
std::array<std::string, kHouseTechniques> TechniqueHouseSystemTexts(const Lines& housesS);
// The lines that store the four lists' texts: a system's name as its code, any other text as
// it is.
Lines TechniqueHouseSystemLines(const std::array<std::string, kHouseTechniques>& texts);

// The HouseSystem a line stores: its code, or in a file of older copies its name, matched by
// its first three characters against the names of the codes; nothing when it holds neither.
std::optional<HouseSystem> HouseSystemOfText(std::string_view text);
// HOUSES and HOUSES-S read without a default: four lines, each naming a system.
bool HouseSystemLinesWhole(const Lines& lines);

// The system a technique uses for one chart: the line's system, or `unchanged` when the
// line names none; for all but the solar arcs, the polar house system within the polar circle
// of the chart's date (WithinPolarCircle at its T) when the chosen one fails there
// (FailsBeyondPolarCircle).
HouseSystem TechniqueHouseSystem(HouseTechnique technique, std::string_view line, double latitude, double chartT,
                                 HouseSystem polarHouseSystem, HouseSystem unchanged);

}  // namespace vm
