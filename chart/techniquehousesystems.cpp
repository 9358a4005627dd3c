/*
 * Translates between the stored lines of house systems and the names the lists show, and picks the
 * system a technique computes with. Reading a line tries the code first and the name second;
 * writing goes from name to code. A text that fits neither passes through the two list conversions
 * unchanged, while TechniqueHouseSystem answers it with the caller's `unchanged`.
 */
#include "chart/techniquehousesystems.h"

#include "core/houses.h"
#include "core/housesystems.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vm {
namespace {

// The system whose code a line holds (digits alone), none for any other line.
std::optional<HouseSystem> houseSystemOfCodeText(std::string_view text) {
  // Two digits at most keep the sum below 100: "12" gives 1 * 10 + 2 = 12. An empty text would
  // otherwise pass as code 0.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int code = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + (c - '0');
  }
  return HouseSystemOfCode(code);
}

}  // namespace

const std::vector<std::string>& TechniqueHouseSystemItems() {
  static const std::vector<std::string> kItems = [] {
    std::vector<std::string> out;
    for (const HouseSystemRow& row : kHouseSystems)
      if (HasHouses(row.system)) out.push_back(HouseSystemText(row.system));
    // This entry is added unconditionally, so the list is never empty and CheckedHouseSystemItem
    // can fall back on item 0.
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
  // Both limits are needed: lines past the fourth are ignored, and a short file leaves the
  // remaining texts empty.
  for (int i = 0; i < kHouseTechniques && i < static_cast<int>(housesS.size()); ++i) {
    const std::optional<HouseSystem> stored = houseSystemOfCodeText(housesS[i]);
    texts[i] = stored ? HouseSystemText(*stored) : housesS[i];
  }
  return texts;
}

Lines TechniqueHouseSystemLines(const std::array<std::string, kHouseTechniques>& texts) {
  Lines lines;
  for (const std::string& text : texts) {
    const auto named =
        std::find_if(std::begin(kHouseSystems), std::end(kHouseSystems),
                     [&](const HouseSystemRow& row) { return HouseSystemText(row.system) == text; });
    lines.push_back(named != std::end(kHouseSystems) ? std::to_string(HouseSystemCode(named->system)) : text);
  }
  return lines;
}

std::optional<HouseSystem> HouseSystemOfText(std::string_view text) {
  if (const std::optional<HouseSystem> stored = houseSystemOfCodeText(text)) return stored;
  // A file written before the codes were stored names the system.
  if (text.size() < 3) return std::nullopt;
  // The first row in table order wins when several names share their first three characters.
  for (const HouseSystemRow& row : kHouseSystems)
    if (HouseSystemText(row.system).compare(0, 3, text.substr(0, 3)) == 0) return row.system;
  return std::nullopt;
}

bool HouseSystemLinesWhole(const Lines& lines) {
  // The size is tested first, because the range below needs at least four lines.
  return lines.size() >= kHouseTechniques &&
         std::all_of(lines.begin(), lines.begin() + kHouseTechniques,
                     [](const std::string& line) { return HouseSystemOfText(line).has_value(); });
}

HouseSystem TechniqueHouseSystem(HouseTechnique technique, std::string_view line, double latitude, double chartT,
                                 HouseSystem polarHouseSystem, HouseSystem unchanged) {
  const auto chosen = HouseSystemOfText(line);
  if (!chosen) return unchanged;
  // The obliquity is computed only for a system that can fail near the poles.
  if (technique != HouseTechnique::SolarArcs && FailsBeyondPolarCircle(*chosen) &&
      WithinPolarCircle(ChartObliquity(chartT), latitude))
    return polarHouseSystem;
  return *chosen;
}

}  // namespace vm
