#include "chart/techniquehousesystems.h"

#include "core/housesystems.h"

#include <algorithm>
#include <cmath>

namespace vm {

const std::vector<std::string>& TechniqueHouseSystemItems() {
  static const std::vector<std::string> kItems = [] {
    std::vector<std::string> out;
    for (const HouseSystemRow& row : kHouseSystems)
      if (HasHouses(row.system)) out.push_back(HouseSystemText(row.system));
    out.push_back(HouseSystemText(HouseSystem::NoHouses));
    return out;
  }();
  return kItems;
}

std::string CheckedHouseSystemItem(const std::string& text) {
  for (const std::string& item : TechniqueHouseSystemItems())
    if (text == item) return text;
  return TechniqueHouseSystemItems()[0];
}

std::array<std::string, kHouseTechniques> TechniqueHouseSystemTexts(const Lines& housesS) {
  std::array<std::string, kHouseTechniques> texts;
  for (int i = 0; i < kHouseTechniques && i < static_cast<int>(housesS.size()); ++i) texts[i] = housesS[i];
  return texts;
}

Lines TechniqueHouseSystemLines(const std::array<std::string, kHouseTechniques>& texts) {
  return Lines(texts.begin(), texts.end());
}

std::optional<HouseSystem> HouseSystemOfText(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  for (const HouseSystemRow& row : kHouseSystems)
    if (HouseSystemText(row.system).compare(0, 3, text.substr(0, 3)) == 0) return row.system;
  return std::nullopt;
}

bool HouseSystemLinesWhole(const Lines& lines) {
  return lines.size() >= kHouseTechniques &&
         std::all_of(lines.begin(), lines.begin() + kHouseTechniques,
                     [](const std::string& line) { return HouseSystemOfText(line).has_value(); });
}

HouseSystem TechniqueHouseSystem(HouseTechnique technique, std::string_view line, double latitude,
                                 HouseSystem polarHouseSystem, HouseSystem unchanged) {
  const auto chosen = HouseSystemOfText(line);
  if (!chosen) return unchanged;
  if (technique != HouseTechnique::SolarArcs && std::fabs(latitude) > kPolarLatitude &&
      FailsBeyondPolarCircle(*chosen))
    return polarHouseSystem;
  return *chosen;
}

}  // namespace vm
