#include "chart/techniquehousesystems.h"

#include "core/cp1251.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>

namespace vm {

const std::array<std::string, 10>& techniqueHouseSystemItems() {
  static const std::array<std::string, 10> kItems = {
      ru("Плацидус"), ru("Кох"), ru("Региомонтан"), ru("Кампанус"), ru("Порфирий"),
      ru("Птолемей"), ru("М-Дома"), ru("Моринус"), ru("Зариэль"), ru("космограмма")};
  return kItems;
}

std::string checkedHouseSystemItem(const std::string& text) {
  for (const std::string& item : techniqueHouseSystemItems())
    if (text == item) return text;
  return techniqueHouseSystemItems()[0];
}

std::array<std::string, kHouseTechniques> techniqueHouseSystemTexts(const Lines& housesS) {
  std::array<std::string, kHouseTechniques> texts;
  for (int i = 0; i < kHouseTechniques && i < static_cast<int>(housesS.size()); ++i) texts[i] = housesS[i];
  return texts;
}

Lines techniqueHouseSystemLines(const std::array<std::string, kHouseTechniques>& texts) {
  return Lines(texts.begin(), texts.end());
}

std::optional<int> houseSystemOfText(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  for (int code = 0; code <= 9; ++code) {
    std::string name;
    HouseSystemName(code, name);
    if (name.compare(0, 3, text.substr(0, 3)) == 0) return code;
  }
  return std::nullopt;
}

bool houseSystemLinesWhole(const Lines& lines) {
  return lines.size() >= kHouseTechniques &&
         std::all_of(lines.begin(), lines.begin() + kHouseTechniques,
                     [](const std::string& line) { return houseSystemOfText(line).has_value(); });
}

int techniqueHouseSystem(HouseTechnique technique, std::string_view line, double latitude,
                         int polarHouseSystem, int unchanged) {
  const auto chosen = houseSystemOfText(line);
  if (!chosen) return unchanged;
  if (technique != HouseTechnique::SolarArcs && std::fabs(latitude) > 66.56 && *chosen >= 1 &&
      *chosen <= 6)
    return polarHouseSystem;
  return *chosen;
}

}  // namespace vm
