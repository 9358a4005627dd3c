// Every list of house systems the program shows, every check of a stored code and every
// polar choice agrees with the one catalogue (core/housesystems.h): the same systems, in the
// order each list keeps, under the catalogue's names.
#include "app/menuitems.h"
#include "app/menurules.h"
#include "chart/chartresults.h"
#include "chart/housesystemfile.h"
#include "chart/settingsfiles.h"
#include "chart/techniquehousesystems.h"
#include "core/cp1251.h"
#include "core/houses.h"
#include "core/housesystems.h"
#include "core/timebase.h"
#include "core/utf8text.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/forecastdate.h"
#include "forecast/longterm/longtermrun.h"
#include "horary/horarysettingsfiles.h"
#include "rectify/arcwriters.h"

#include <QString>
#include <gtest/gtest.h>
#include <swephexp.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm {
namespace {

// The year 2000, Julian centuries of ephemeris time.
constexpr double kT2000 = 1.0;

// Whether the ephemeris library refuses the Placidus houses at a latitude on a universal date,
// with its own true obliquity of that date.
bool libraryRefusesPlacidus(double latitude, const CivilDateTime& m) {
  const double jd = swe_julday(m.year, m.month, m.day, m.hour + m.minute / 60.0, SE_GREG_CAL);
  double x[6], cusps[13], angles[10];
  char error[AS_MAXCH];
  swe_calc(jd + swe_deltat(jd), SE_ECL_NUT, 0, x, error);
  return swe_houses_armc(123.4, latitude, x[0], 'P', cusps, angles) == ERR;
}

std::vector<std::string> utf8(const std::vector<std::string>& cp1251) {
  std::vector<std::string> out;
  for (const std::string& s : cp1251) out.push_back(Utf8FromCp1251(s).utf8());
  return out;
}

std::string trimmed(std::string s) { return s.erase(0, s.find_first_not_of(' ')); }

// The catalogue's names of the systems, in the order given.
std::vector<std::string> namesOf(const std::vector<HouseSystem>& systems) {
  std::vector<std::string> out;
  for (HouseSystem system : systems) out.emplace_back(HouseSystemRowOf(system).name);
  return out;
}

// Codes 1 .. last (the systems with houses), then `then` when given.
std::vector<HouseSystem> housedSystems(std::optional<HouseSystem> then = std::nullopt) {
  std::vector<HouseSystem> out;
  for (int code = HouseSystemCode(HouseSystem::Placidus); code <= kLastHouseSystem; ++code)
    out.push_back(kHouseSystems[code].system);
  if (then) out.push_back(*then);
  return out;
}

std::vector<HouseSystem> polarHousedSystems() {
  std::vector<HouseSystem> out;
  for (HouseSystem system : housedSystems())
    if (HouseSystemRowOf(system).polar) out.push_back(system);
  return out;
}

// The captions of the check items under one menu, in menu order.
std::vector<std::string> menuChecks(MenuItemId parent) {
  std::vector<std::string> out;
  for (const MenuEntry& e : MenuLayout())
    if (e.parent == parent && e.kind == MenuEntryKind::Check) out.emplace_back(e.caption);
  return out;
}

std::vector<std::string> byCode(const std::function<std::string(HouseSystem)>& text) {
  std::vector<std::string> out;
  for (int code = 0; code <= kLastHouseSystem; ++code) out.push_back(text(kHouseSystems[code].system));
  return out;
}

TEST(HouseSystemLists, EveryListShowsTheCatalogueInItsOrder) {
  std::vector<HouseSystem> allSystems;
  for (const HouseSystemRow& row : kHouseSystems) allSystems.push_back(row.system);
  std::vector<HouseSystem> polarMenu = polarHousedSystems();
  polarMenu.push_back(HouseSystem::NoHouses);

  const struct {
    const char* list;
    std::vector<std::string> shown;  // UTF-8
    std::vector<HouseSystem> systems;
  } kCases[] = {
      {"HouseSystemText", byCode([](HouseSystem s) { return Utf8FromCp1251(HouseSystemText(s)).utf8(); }), allSystems},
      {"the test messages (operator<<)", byCode([](HouseSystem s) { return ::testing::PrintToString(s); }),
       allSystems},
      {"the house table's caption",
       byCode([](HouseSystem s) { return trimmed(Utf8FromCp1251(HouseSystemCaption(s)).utf8()); }), allSystems},
      {"the menu item of a system",
       byCode([](HouseSystem s) { return std::string(MenuEntryOf(HouseSystemItem(s)).caption); }),
       allSystems},
      {"the menu \"Дома\"", menuChecks(MenuItemId::Houses), housedSystems(HouseSystem::NoHouses)},
      {"the menu \"Заполярные\"", menuChecks(MenuItemId::PolarMenu), polarMenu},
      {"the polar menu item of a system", [&] {
         std::vector<std::string> out;
         for (HouseSystem s : polarMenu) out.emplace_back(MenuEntryOf(PolarSystemItem(s)).caption);
         return out;
       }(),
       polarMenu},
      {"the lists of HOUSES-S", utf8(TechniqueHouseSystemItems()), housedSystems(HouseSystem::NoHouses)},
      {"the lists of HOUSES", utf8(DailyHouseSystemNames()), housedSystems()},
      {"the horary systems", namesOf(horary::HorarySystems()), housedSystems()},
      {"the horary polar systems", namesOf(horary::HoraryPolarSystems()), polarHousedSystems()},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.shown, namesOf(c.systems)) << c.list;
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
  // A stored code names a system only within the catalogue, each code its own row.
  EXPECT_EQ(HouseSystemOfCode(-1), std::nullopt);
  EXPECT_EQ(HouseSystemOfCode(last + 1), std::nullopt);
  for (int code = 0; code <= last; ++code) {
    ASSERT_TRUE(HouseSystemOfCode(code)) << code;
    EXPECT_EQ(HouseSystemCode(*HouseSystemOfCode(code)), code);
    EXPECT_EQ(HouseSystemCode(kHouseSystems[code].system), code);
  }
  for (const HouseSystemRow& row : kHouseSystems) {
    // A line of HOUSES or HOUSES-S names the system by its first three letters.
    EXPECT_EQ(HouseSystemOfText(Ru(row.name)), row.system) << row.name;
    // The synastry sheet heads its column with the same system.
    if (row.system != HouseSystem::NoHouses) {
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
    const bool replaced = row.system != HouseSystem::NoHouses && !row.polar;
    // The line names a system, so the fallback (Campanus here) never shows.
    const HouseSystem unchanged = HouseSystem::Campanus;
    EXPECT_EQ(TechniqueHouseSystem(HouseTechnique::NatalArcs, line, 70.0, kT2000, HouseSystem::Morinus, unchanged),
              replaced ? HouseSystem::Morinus : row.system)
        << row.name;
    EXPECT_EQ(TechniqueHouseSystem(HouseTechnique::SolarArcs, line, 70.0, kT2000, HouseSystem::Morinus, unchanged),
              row.system)
        << row.name;
    EXPECT_EQ(TechniqueHouseSystem(HouseTechnique::PlanetsInHouses, line, 60.0, kT2000, HouseSystem::Morinus,
                                   unchanged),
              row.system)
        << row.name;
    // The rectification needs cusps: a chart without houses takes Zariel there too.
    const HouseSystem rectified =
        row.system == HouseSystem::NoHouses || replaced ? HouseSystem::Zariel : row.system;
    EXPECT_EQ(RectificationSystemAtLatitude(row.system, north, kT2000, HouseSystem::Zariel), rectified) << row.name;
    EXPECT_EQ(RectificationSystemAtLatitude(row.system, south, kT2000, HouseSystem::Zariel), rectified) << row.name;
    EXPECT_EQ(RectificationSystemAtLatitude(row.system, moscow, kT2000, HouseSystem::Zariel), row.system) << row.name;
    EXPECT_EQ(CuspSystemAtLatitude(row.system, 70.0, kT2000, HouseSystem::Zariel), rectified) << row.name;
    EXPECT_EQ(CuspSystemAtLatitude(row.system, 55.0, kT2000, HouseSystem::Zariel), row.system) << row.name;
  }
}

// One polar rule, one answer on every page: for every house system of Z and every polar system
// with cusps, at 70 degrees north and south, on both sides of the polar circle in the years 1,
// 2000 and 3000 and well below it, the wheel, the menus, the archive selection (through the
// wheel's rule), the forecasts, the daily forecast's HOUSES lines, the long-term forecast, the
// techniques of HOUSES-S and the rectification take the same system: within the polar circle
// of the date, where the ephemeris library refuses Placidus (asked here directly), a system
// that fails there gives way to the polar one, and Equal-MC, Morinus and Zariel, which hold
// there, stay, and the menu ticks that system. (With Morinus in Z and Zariel as the polar
// system the wheel took Zariel and the forecasts Morinus, and the menu ticked "Заполярные" for
// a Morinus that kept its own houses; 66°25' in the year 1, inside the library's circle, took
// Placidus, and 66°38' in 3000, outside it, the polar system.)
TEST(HouseSystemLists, OnePolarRuleOnEveryPage) {
  struct Place {
    EarthPlace place;
    CivilDateTime moment;
  };
  constexpr CivilDateTime kYear1{1, 7, 1, 12, 0, 0}, kYear2000{1, 1, 2000, 12, 0, 0}, kYear3000{1, 7, 3000, 12, 0, 0};
  const Place places[] = {{{70, 0}, kYear2000},  {{-70, 0}, kYear2000},     {{66, 34}, kYear2000},
                          {{66, 33, 37, 0}, kYear2000}, {{55, 45}, kYear2000}, {{-66, -34}, kYear2000},
                          {{66, 25}, kYear1},    {{-66, -15}, kYear1},      {{66, 38}, kYear3000},
                          {{-66, -44}, kYear3000}};
  int cases = 0;
  for (const HouseSystemRow& row : kHouseSystems) {
    if (!HasHouses(row.system)) continue;
    for (const HouseSystemRow& polarRow : kHouseSystems) {
      if (!polarRow.polar || !HasHouses(polarRow.system)) continue;
      const HouseSystem polar = polarRow.system;
      for (const Place& p : places) {
        SCOPED_TRACE(testing::Message() << row.name << " / " << polarRow.name << " at " << p.place.latitude()
                                        << " in " << p.moment.year);
        const double T = JulianCenturiesET(p.moment);
        // The rule, worked out from the catalogue's column and the library's answer alone.
        const HouseSystem expected = libraryRefusesPlacidus(p.place.latitude(), p.moment) && !row.polar ? polar : row.system;
        EXPECT_EQ(HouseSystemAtLatitude({row.system, polar}, p.place, T), expected);
        EXPECT_EQ(CuspSystemAtLatitude(row.system, p.place.latitude(), T, polar), expected);
        EXPECT_EQ(PolarAdjustedSystem(row.system, p.place, T, polar), expected);
        EXPECT_EQ(TechniqueHouseSystem(HouseTechnique::NatalArcs, Ru(row.name), p.place.latitude(), T, polar,
                                       HouseSystem::Campanus),
                  expected);
        EXPECT_EQ(RectificationSystemAtLatitude(row.system, p.place, T, polar), expected);
        HouseSystem daily[4] = {};
        const Lines houses(4, Ru(row.name));
        ReadHousesFileSystems(houses, p.place, T, polar, {&daily[0], &daily[1], &daily[2], &daily[3]});
        for (int i = 0; i < 3; ++i) EXPECT_EQ(daily[i], expected) << "HOUSES line " << i + 1;
        // The menu ticks the system the wheel is drawn with: "Заполярные" where the polar system
        // stands in, else the chosen system's own item of "Дома"; the polar choice stays ticked.
        MenuRuleInput in;
        in.houseSystem = row.system;
        in.polarHouseSystem = polar;
        in.houseSystemInUse = expected;
        in.latitude = p.place.latitude();
        in.chartT = T;
        const MenuRuleOutput marks = SettingsMarks(in);
        const bool standIn = expected != row.system;
        EXPECT_EQ(marks[MenuItemId::PolarMenu].checked, standIn);
        for (const HouseSystemRow& item : kHouseSystems)
          EXPECT_EQ(marks[HouseSystemItem(item.system)].checked, !standIn && item.system == row.system)
              << "«Дома – " << item.name << "»";
        EXPECT_EQ(marks[PolarSystemItem(polar)].checked, true);
        ++cases;
      }
    }
  }
  EXPECT_EQ(cases, 9 * 3 * 10);
}

}  // namespace
}  // namespace vm
