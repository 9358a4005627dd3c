#include "core/housesystems.h"

#include "core/cp1251.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>

namespace vm {
namespace {

// The codes the settings files and the saved forecasts store: each names its system for good,
// and a number past the catalogue names none.
TEST(HouseSystems, StoredCodesNameTheirSystemsAndNoOthers) {
  using enum HouseSystem;
  const HouseSystem byCode[] = {NoHouses, Placidus, Koch,    Regiomontanus, Campanus,
                                Porphyry, EqualAsc, EqualMc, Morinus,       Zariel};
  for (int code = 0; code < static_cast<int>(std::size(byCode)); ++code) {
    EXPECT_EQ(HouseSystemOfCode(code), byCode[code]) << code;
    EXPECT_EQ(HouseSystemCode(byCode[code]), code);
  }
  for (int code : {-1, kHouseSystemCount, 99, INT_MIN, INT_MAX}) EXPECT_EQ(HouseSystemOfCode(code), std::nullopt) << code;
}

// The Windows-1251 names of the texts and the files.
TEST(HouseSystems, NamesInWindows1251) {
  EXPECT_EQ(HouseSystemText(HouseSystem::NoHouses), Ru("космограмма"));
  EXPECT_EQ(HouseSystemText(HouseSystem::EqualMc), Ru("М-Дома"));
  EXPECT_EQ(HouseSystemText(HouseSystem::Zariel), Ru("Зариэль"));
  // Placidus in Cyrillic letters only (the last one is the Cyrillic с, 0xF1).
  const std::string placidus = HouseSystemText(HouseSystem::Placidus);
  EXPECT_EQ(placidus, Ru("Плацидус"));
  EXPECT_EQ(placidus.back(), '\xF1');
}

}  // namespace
}  // namespace vm
