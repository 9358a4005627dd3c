#include "chart/techniquehousesystems.h"

#include "core/cp1251.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>

namespace vm {

const std::array<std::string, 10>& TechniqueHouseSystemItems() {
  static const std::array<std::string, 10> kItems = {
      Ru("Плацидус"), Ru("Кох"), Ru("Региомонтан"), Ru("Кампанус"), Ru("Порфирий"),
      Ru("Птолемей"), Ru("М-Дома"), Ru("Моринус"), Ru("Зариэль"), Ru("космограмма")};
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

std::optional<int> HouseSystemOfText(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  for (int code = 0; code <= 9; ++code) {
    std::string name;
    HouseSystemName(code, name);
    if (name.compare(0, 3, text.substr(0, 3)) == 0) return code;
  }
  return std::nullopt;
}

bool HouseSystemLinesWhole(const Lines& lines) {
  return lines.size() >= kHouseTechniques &&
         std::all_of(lines.begin(), lines.begin() + kHouseTechniques,
                     [](const std::string& line) { return HouseSystemOfText(line).has_value(); });
}

int TechniqueHouseSystem(HouseTechnique technique, std::string_view line, double latitude,
                         int polarHouseSystem, int unchanged) {
  const auto chosen = HouseSystemOfText(line);
  if (!chosen) return unchanged;
  if (technique != HouseTechnique::SolarArcs && std::fabs(latitude) > 66.56 && *chosen >= 1 &&
      *chosen <= 6)
    return polarHouseSystem;
  return *chosen;
}

}  // namespace vm
