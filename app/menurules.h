#pragma once
// The rules that bring the main menu in line with the chart shown: a pure function of the
// mode state, evaluated by the dispatcher on every tick. An empty optional leaves that
// property of the item as it is.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "app/menuitems.h"
#include "app/modestate.h"
#include "core/utf8text.h"

namespace vm {

// The chart's mode (kind, second chart, views, polar house system) and what the tick reads
// beside it.
struct MenuRuleInput : ChartKindMode {
  bool horaryDerivedHousesTicked = false;
  bool searchDerivedHousesTicked = false;
  bool rectificationWindowVisible = false;  // offset tables, results or manual offsets
  bool timeDynamicsVisible = false;
  std::uint8_t archiveWriteFlag = 1;  // as the tick found it
  std::uint8_t mainMenusEnabledFlag = 0;
  bool clockPaused = false;  // "Пауза" reads "Таймер"
  HouseSystem houseSystemInUse = HouseSystem::NoHouses;  // the chart store's
  int chartPosition = 1;
  double latitude = 0;  // degrees + minutes / 60 of the current chart
  double chartT = 0;    // the current chart's moment, Julian centuries of ephemeris time
  AspectFilterTicks aspectFilters;
  bool combinationSwitchShown = false;  // the switch "гороскоп 1 / 2 / совмещение" is shown
};

struct MenuItemState {
  std::optional<bool> enabled, visible, checked;
  std::optional<Utf8Literal> caption;  // none leaves the caption
};

struct MenuRuleOutput {
  std::array<MenuItemState, kMenuItemCount> items{};
  MenuItemState& operator[](MenuItemId id) { return items[static_cast<int>(id)]; }
  const MenuItemState& operator[](MenuItemId id) const { return items[static_cast<int>(id)]; }

  // Controls of the main window beside the menus.
  std::optional<bool> derivedHouseSpinVisible;   // the first derived house
  std::optional<bool> backToRadixVisible;        // button "Вернуться к радиксу"
  std::optional<bool> combinationSwitchVisible;  // "гороскоп 1", "гороскоп 2", "совмещение"
  std::optional<bool> returnSwitchVisible;       // "радикс", "соляр", "совмещение"
  bool closeThematicChartWindow = false;

  std::uint8_t archiveWriteFlag = 1;  // recomputed
  std::uint8_t mainMenusEnabledFlag = 0;
};

// The first block of the tick: items by chart kind, the six main menus, the moving-chart
// items, the archive-write flag and the menus that it enables.
MenuRuleOutput FirstBlockMenuRules(const MenuRuleInput& in);
// The second block: live-chart items, further items, position and house-system marks.
MenuRuleOutput SecondBlockMenuRules(const MenuRuleInput& in);
// Both blocks, the second over the first, as one tick applies them.
MenuRuleOutput MenuRules(const MenuRuleInput& in);

// The marks the settings commands keep: the house-system, polar-system and position items
// and the aspect filters with their three "Все" items. Part of the second block.
MenuRuleOutput SettingsMarks(const MenuRuleInput& in);

// The same for the mode state and the current chart's latitude and moment T.
MenuRuleOutput SettingsMarksOf(const ModeState& state, HouseSystem houseSystemInUse, double latitude,
                               double chartT);

// The label over the chart that names the aspect filters in force (empty for none).
Utf8Text AspectFilterLabel(const AspectFilterTicks& ticks);

}  // namespace vm
