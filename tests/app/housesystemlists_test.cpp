// Every list of house systems the program shows, every check of a stored code and every
// polar choice agrees with the one catalogue (core/housesystems.h): the same systems, in the
// order each list keeps, under the catalogue's names.
#include "app/menuitems.h"
#include "app/menurules.h"
#include "chart/chartresults.h"
#include "chart/settingsfiles.h"
#include "chart/techniquehousesystems.h"
#include "core/cp1251.h"
#include "core/housesystems.h"
#include "core/utf8text.h"
#include "core/words.h"
#include "forecast/daily/forecastdate.h"
#include "horary/horarysettingsfiles.h"
#include "rectify/arcwriters.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm {
namespace {

std::vector<std::string> utf8(const std::vector<std::string>& cp1251) {
  std::vector<std::string> out;
  for (const std::string& s : cp1251) out.push_back(Utf8FromCp1251(s).utf8());
  return out;
}

std::string trimmed(std::string s) { return s.erase(0, s.find_first_not_of(' ')); }

// The catalogue's names of the codes, in the order given.
std::vector<std::string> namesOf(const std::vector<int>& codes) {
  std::vector<std::string> out;
  for (int code : codes) out.emplace_back(kHouseSystems[code].name);
  return out;
}

// Codes 1 .. last (the systems with houses), then `then` when given.
std::vector<int> housedCodes(std::optional<int> then = std::nullopt) {
  std::vector<int> out;
  for (int code = kPlacidus; code <= kLastHouseSystem; ++code) out.push_back(code);
  if (then) out.push_back(*then);
  return out;
}

std::vector<int> polarHousedCodes() {
  std::vector<int> out;
  for (int code : housedCodes())
    if (kHouseSystems[code].polar) out.push_back(code);
  return out;
}

// The captions of the check items under one menu, in menu order.
std::vector<std::string> menuChecks(MenuItemId parent) {
  std::vector<std::string> out;
  for (const MenuEntry& e : MenuLayout())
    if (e.parent == parent && e.kind == MenuEntryKind::Check) out.emplace_back(e.caption);
  return out;
}

std::vector<std::string> byCode(const std::function<std::string(int)>& text) {
  std::vector<std::string> out;
  for (int code = 0; code <= kLastHouseSystem; ++code) out.push_back(text(code));
  return out;
}

TEST(HouseSystemLists, EveryListShowsTheCatalogueInItsOrder) {
  std::vector<int> allCodes;
  for (const HouseSystemRow& row : kHouseSystems) allCodes.push_back(row.code);
  std::vector<int> polarMenu = polarHousedCodes();
  polarMenu.push_back(kNoHouses);

  const struct {
    const char* list;
    std::vector<std::string> shown;  // UTF-8
    std::vector<int> codes;
  } kCases[] = {
      {"the words (HouseSystemName)", byCode([](int c) {
         std::string s;
         HouseSystemName(c, s);
         return Utf8FromCp1251(s).utf8();
       }),
       allCodes},
      {"HouseSystemText", byCode([](int c) { return Utf8FromCp1251(HouseSystemText(c)).utf8(); }), allCodes},
      {"the house table's caption",
       byCode([](int c) { return trimmed(Utf8FromCp1251(HouseSystemCaption(c)).utf8()); }), allCodes},
      {"the menu item of a code",
       byCode([](int c) { return std::string(MenuEntryOf(HouseSystemItem(c)).caption); }), allCodes},
      {"the menu \"Дома\"", menuChecks(MenuItemId::Houses), housedCodes(kNoHouses)},
      {"the menu \"Заполярные\"", menuChecks(MenuItemId::PolarMenu), polarMenu},
      {"the polar menu item of a code", [&] {
         std::vector<std::string> out;
         for (int c : polarMenu) out.emplace_back(MenuEntryOf(PolarSystemItem(c)).caption);
         return out;
       }(),
       polarMenu},
      {"the lists of HOUSES-S", utf8(TechniqueHouseSystemItems()), housedCodes(kNoHouses)},
      {"the lists of HOUSES", utf8(DailyHouseSystemNames()), housedCodes()},
      {"the horary systems", horary::HorarySystemNames(), housedCodes()},
      {"the horary polar systems", horary::HoraryPolarSystemNames(), polarHousedCodes()},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.shown, namesOf(c.codes)) << c.list;
}

TEST(HouseSystemLists, EveryCodeCheckTakesTheCatalogueRange) {
  const int last = kLastHouseSystem;
  EXPECT_EQ(kHouseSystemRange.low, 0);
  EXPECT_EQ(kHouseSystemRange.high, last);
  for (const char* file : {"Z", "ZH"}) {
    EXPECT_FALSE(SettingsLineRange(file, 1).holds(-1)) << file;
    EXPECT_TRUE(SettingsLineRange(file, 1).holds(last)) << file;
    EXPECT_FALSE(SettingsLineRange(file, 1).holds(last + 1)) << file;
  }
  EXPECT_EQ(HouseSystemItem(last + 1), MenuItemId::None);
  EXPECT_EQ(HouseSystemCaption(last + 1), "");
  EXPECT_EQ(HouseSystemText(last + 1), "");
  for (const HouseSystemRow& row : kHouseSystems) {
    // A line of HOUSES or HOUSES-S names the system by its first three letters.
    EXPECT_EQ(HouseSystemOfText(Ru(row.name)), row.code) << row.name;
    // The synastry sheet heads its column with the same system.
    if (row.code != kNoHouses) {
      const std::string sheet = trimmed(std::string(row.sheetCaption));
      EXPECT_EQ(QString::fromUtf8(sheet).compare(QString::fromUtf8(row.name), Qt::CaseInsensitive), 0)
          << row.name;
    }
  }
}

TEST(HouseSystemLists, BeyondThePolarCircleEveryChoiceFollowsThePolarColumn) {
  const EarthPlace north{70, 0};
  const EarthPlace south{-70, 0};
  const EarthPlace moscow{55, 45};
  for (const HouseSystemRow& row : kHouseSystems) {
    const std::string line = Ru(row.name);
    const bool replaced = row.code != kNoHouses && !row.polar;
    EXPECT_EQ(TechniqueHouseSystem(HouseTechnique::NatalArcs, line, 70.0, kMorinus, -1),
              replaced ? kMorinus : row.code)
        << row.name;
    EXPECT_EQ(TechniqueHouseSystem(HouseTechnique::SolarArcs, line, 70.0, kMorinus, -1), row.code)
        << row.name;
    EXPECT_EQ(TechniqueHouseSystem(HouseTechnique::PlanetsInHouses, line, 60.0, kMorinus, -1),
              row.code)
        << row.name;
    // The rectification needs cusps: a chart without houses takes Zariel there too.
    const int rectified = row.code == kNoHouses || replaced ? kZariel : row.code;
    EXPECT_EQ(RectificationSystemAtLatitude(row.code, north), rectified) << row.name;
    EXPECT_EQ(RectificationSystemAtLatitude(row.code, south), rectified) << row.name;
    EXPECT_EQ(RectificationSystemAtLatitude(row.code, moscow), row.code) << row.name;
  }
}

}  // namespace
}  // namespace vm
