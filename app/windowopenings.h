#pragma once
// What the main window's commands hand to the windows they open: plain values, so the
// commands can be run and checked without windows. Texts are Windows-1251 unless said.
#include "chartdata/chartdataopenings.h"
#include "core/housesystems.h"
#include "core/utf8text.h"
#include "horary/planetaryhours.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// The page windows of other charts that the chart-opening commands hide.
enum ChartWindow : unsigned {
  kSynastrySheet = 1u << 0,  // synastry and combination sheet
  kDailyForecastPage = 1u << 1,
  kLongTermTable = 1u << 2,
  kMonthForecastPage = 1u << 3,
  kMonthThemesTable = 1u << 4,     // the month interpretation
  kRectificationTables = 1u << 5,  // the offset tables
  kAllChartWindows = (1u << 6) - 1,
};

// FINDSET and line 393 of XD as the search settings window shows them.
struct SearchSettingsValues {
  std::array<bool, 16> checks{};
  int planetsIndex = 0;
  std::array<int, 5> spins{};
  int lunarNodesIndex = 0;  // 0 mean, 1 true
};

// XH and ZH as the horary orbs window shows them.
struct HoraryOrbsValues {
  struct DegreesMinutes {
    int degrees = 0, minutes = 0;
    bool operator==(const DegreesMinutes&) const = default;
  };
  std::array<DegreesMinutes, 15> orbPairs{};  // spin-edit pairs 1..15 in window order
  int nightPartOfFortune = 0;                 // " Ночной Парс Фортуны "
  int northNode = 0;                          // " Северный Лунный Узел "
  std::array<bool, 8> options{};              // "аспекты к Асценденту" ... "параллели, контрпараллели"
  int rulerSystem = 0;                        // " Система управителей "
  bool signsForMajorAspects = false;
  HouseSystem houseSystem = HouseSystem::Placidus;     // ZH line 1
  HouseSystem polarHouseSystem = HouseSystem::EqualMc;  // ZH line 2
};

// How the orbs window is opened on an orb set of KindSettings.
struct OrbWindowOpening {
  std::vector<Utf8Text> menuItems;     // captions of the items run, in order
  std::string setName;                 // loaded: "R", "SR", "T" ...
  std::optional<int> width, height;    // narrowed to the screen
  bool placeAtTopLeft = false;         // left 4, top 4, 1158 × 894, normal state
  Utf8Text caption;                    // empty: the caption of the set's item
  // The window scrolls to its top-left corner 10 ms after it is shown.
};

// The long-term HTML window's boxes.
struct LongTermHtmlOpening {
  std::vector<int> years;  // the current year - 1 to + 6
  int selectedYear = 0;
  int monthIndex = 0;  // January
  int months = 12;
};

// The planet-strength window on STRENGTH: its 63 points in file order and the index of
// " Учитывать при расчете эссенциального статуса планет " (unread values are 0).
struct PlanetStrengthOpening {
  std::array<int, 63> points{};
  int essentialRuleIndex = 0;
  int height = 0;  // the screen height - 100
};

// The planetary-hours window on the current week.
using horary::PlanetaryHoursOpening;

// The offset tables of the rectification on a chart's rectification list, which the
// command reads and completes in memory (the user's file stays as it is).
struct RectificationTablesOpening {
  std::vector<std::string> events;  // the list's lines, ending with "$" and "!"
};

// The event window of the rectification on a chart's two event lists.
struct RectificationEventsOpening {
  std::string captionName;  // the chart's name (Windows-1251)
  std::vector<std::string> equatorialArcEvents, secondaryArcEvents;
  std::string natalHouseSystem, solarHouseSystem;  // lines 3 and 4 of HOUSES
};

}  // namespace vm
