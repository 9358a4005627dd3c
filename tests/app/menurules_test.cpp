/*
 * Checks the menu rules as functions from input to output, with no window built. Most tests build
 * a MenuRuleInput with chart(), change the fields under test, run MenuRules or
 * FirstBlockMenuRules, and compare item states with a table. An output field without a value means
 * the rule does not speak about that item, which the tests keep apart from false. The rules carry
 * flags between ticks through input and output, so the test of successive ticks copies a flag back
 * by hand. The text naming the aspect filters in force is checked separately at the end.
 */
#include "app/menurules.h"
#include "tests/support/modetext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vm {
namespace {

using M = MenuItemId;

// The mode text goes through KindOfModeText, so the cases below depend on that mapping as well as
// on the rules. Fields not set here keep the defaults of MenuRuleInput; changing a default can
// therefore change what a case tests.
MenuRuleInput chart(const std::string& mode, int twoChartView = 1) {
  MenuRuleInput in;
  in.kind = KindOfModeText(mode);
  in.twoChartView = twoChartView;
  return in;
}

// The state an item must have; an empty side is not checked.
struct Expectation {
  M item;
  // The cases fill these by position: {M::Pause, true} checks only enabled, while
  // {M::MutualReception, {}, true} skips enabled and checks only visible. Swapping the two fields
  // would still compile and silently change the meaning of the tables.
  std::optional<bool> enabled = std::nullopt;
  std::optional<bool> visible = std::nullopt;
};

// Each case lists only the items that tell its chart kind from the others, so an item missing from
// a list is simply not checked.
TEST(MenuRules, ItemsFollowTheChartKind) {
  struct Case {
    const char* name;
    MenuRuleInput in;
    std::vector<Expectation> expect;
  };
  MenuRuleInput transits = chart("XR");
  transits.secondChartKind = SecondChartKind::Transits;
  // Sets both the view and the flag. The solar return with its radix below has view 2 without the
  // flag, and there ArabicParts stays enabled; here it must be off.
  MenuRuleInput combined = chart("XC", 2);
  combined.twoChartFlag = 1;
  // Differs from the "solar return alone" case by this flag only, so the flag alone must turn
  // ReturnInterpretation from enabled to disabled.
  MenuRuleInput steReturn = chart("XS");
  steReturn.steConjunctionFlag = 1;

  // Enabled and visible are independent. On a horary chart the NoHouses house item is expected
  // enabled yet hidden, while on a relocation chart the same item is expected disabled and its
  // visibility is left unchecked.
  const Case cases[] = {
      {"live chart", chart("XA"), {{M::Pause, true}, {M::SaveAsSearch, true}, {M::SaveAsHorary, true}, {M::LiveCoordinates, true}, {M::RadixInterpretation, false}, {M::RelocationMenu, false}, {M::Transits, false}, {M::TimeDynamics, false}, {M::CancelMovingChart, false}, {M::MutualReception, {}, true}, {M::NewSolarReturn, {}, false}, {M::ThematicChart, true, true}}},
      {"natal chart", chart("XR"), {{M::Pause, false}, {M::RadixInterpretation, true}, {M::RadixNotes, true}, {M::RadixDescription, true}, {M::RelocationMenu, true}, {M::NewCoordinates, true}, {M::DynamicsMenu, true}, {M::RectificationMenu, true}, {M::Transits, true}, {M::DirectionsOneDegree, true}, {M::RadixEdit, true}, {M::ReturnRelocation, false}, {M::HoraryEdit, false}}},
      {"event chart", chart("XE"), {{M::RadixNotes, true}, {M::RadixInterpretation, false}, {M::DynamicsMenu, false}, {M::RectificationMenu, false}, {M::Profections, true}, {M::TimeDynamics, true}}},
      {"horary chart", chart("XH"), {{M::HoraryEdit, true}, {M::PlanetStrength, true}, {M::HorarySettings, true}, {M::HoraryNotes, true}, {M::HoraryDescription, true}, {M::SearchEdit, false}, {HouseSystemItem(HouseSystem::NoHouses), true, false}, {PolarSystemItem(HouseSystem::NoHouses), {}, false}, {M::Exact, {}, false}, {M::Septiles, {}, false}, {M::HousesSeparator, {}, false}, {M::ThematicChart, true, false}, {M::MutualReception, {}, true}, {M::Harmonious, true, {}}}},
      {"search chart", chart("XD"), {{M::SearchEdit, true}, {M::SearchSettings, true}, {M::SearchDerivedHouses, true}, {M::SearchDescription, true}, {M::HoraryDerivedHouses, false}}},
      {"election chart", chart("XI"), {{M::ElectionAnalysisMenu, true}, {M::ElectionAspectsInterpretation, true}, {M::ElectionNotes, true}, {M::RadixNotes, false}}},
      {"relocation chart", chart("XO"), {{HouseSystemItem(HouseSystem::NoHouses), false}, {PolarSystemItem(HouseSystem::NoHouses), false}, {M::RelocationInterpretation, true}, {M::RelocationMenu, true}, {M::RadixDescription, false}, {M::ThematicChart, true}}},
      {"solar return alone", chart("XS", 1), {{M::NewSolarReturn, {}, true}, {M::NewLunarReturn, {}, false}, {M::Exact, true}, {M::MutualReception, {}, true}, {M::ReturnRelocation, true}, {M::ReturnInterpretation, true}, {M::ThematicChart, true}}},
      {"solar return with its radix", chart("XS", 2), {{M::Exact, false}, {M::Applying, false}, {M::Harmonious, false}, {M::Partile, false}, {M::MutualReception, {}, false}, {M::ThematicChart, false}, {M::ArabicParts, true}}},
      {"СТЭ-conjunction return", steReturn, {{M::ReturnInterpretation, false}}},
      {"lunar return", chart("XU", 1), {{M::NewLunarReturn, {}, true}, {M::NewSolarReturn, {}, false}}},
      {"combined charts", combined, {{M::Palette, false}, {M::Exact, false}, {M::ArabicParts, false}, {M::FixedStars, false}, {M::MidpointsByDeclination, false}, {M::MutualReception, {}, false}, {M::ThematicChart, false}}},
      {"transits over a natal chart", transits, {{M::CancelMovingChart, true}, {M::Palette, true}}},
  };
  for (const Case& c : cases) {
    const MenuRuleOutput out = MenuRules(c.in);
    for (const Expectation& e : c.expect) {
      const MenuItemState& s = out[e.item];
      const std::string where = std::string(c.name) + ": " + MenuEntryOf(e.item).caption;
      // Both sides are optionals, so an item the rules leave unset fails here even when the table
      // expects false.
      if (e.enabled) { EXPECT_EQ(s.enabled, e.enabled) << where; }
      if (e.visible) { EXPECT_EQ(s.visible, e.visible) << where; }
    }
  }
}

// The second chart's letter changes only the AspectTable caption; PictureAspectTable keeps its
// own. With twoChartFlag 1 both get the combination's caption, whatever the moving chart: 'T'
// gives "Список транзитов" with flag 0 and "Таблицы совмещения" with flag 1.
TEST(MenuRules, CaptionsFollowTheMovingChartAndTheCombination) {
  struct Case {
    char second;
    int twoChartFlag;
    const char* aspects;
    const char* picture;
  };
  const Case cases[] = {
      {'N', 0, "Таблица аспектов", "Таблица аспектов"},
      {'T', 0, "Список транзитов", "Таблица аспектов"},
      {'P', 0, "Список прогрессий", "Таблица аспектов"},
      {'G', 0, "Список дирекций", "Таблица аспектов"},
      {'S', 0, "Список дирекций", "Таблица аспектов"},
      {'F', 0, "Список префекций", "Таблица аспектов"},
      {'T', 1, "Таблицы совмещения", "Таблицы совмещения"},
  };
  for (const Case& c : cases) {
    MenuRuleInput in = chart("XR");
    in.secondChartKind = SecondChartKindOfLetter(c.second);
    in.twoChartFlag = c.twoChartFlag;
    const MenuRuleOutput out = MenuRules(in);
    // The rules must set a caption in every case, also the ordinary one: value() throws on an
    // empty optional, which fails the test.
    EXPECT_EQ(out[M::AspectTable].caption.value().view(), c.aspects) << c.second;
    EXPECT_EQ(out[M::PictureAspectTable].caption.value().view(), c.picture) << c.second;
  }
  MenuRuleInput paused = chart("XA");
  paused.clockPaused = true;
  EXPECT_EQ(MenuRules(paused)[M::Pause].caption.value().view(), "Таймер");
  // clockPaused stays true here, so this shows that the pause changes the caption on a live chart
  // only.
  paused.kind = ChartKind::Natal;
  EXPECT_EQ(MenuRules(paused)[M::Pause].caption.value().view(), "Пауза");
}

// Plays successive ticks on one input. The order matters: each step changes a field or two of `in`
// and relies on what the earlier steps left there.
TEST(MenuRules, MainMenusFollowTimeDynamicsAndRectification) {
  const M main[] = {M::Radix, M::Horary, M::Election, M::Search, M::Forecast, M::Live};
  // Time dynamics opened in its plain mode: the flag was cleared by the command.
  MenuRuleInput in = chart("XR");
  in.archiveWriteFlag = 0;
  in.mainMenusEnabledFlag = 1;
  in.timeDynamicsVisible = true;
  // The window is open while the flag is still 1, so this tick switches the main menus off and
  // returns the flag as 0. Aspects gets no value, so its state is left as it was.
  MenuRuleOutput out = FirstBlockMenuRules(in);
  for (M m : main) EXPECT_EQ(out[m].enabled, false);
  EXPECT_EQ(out.archiveWriteFlag, 0);
  EXPECT_EQ(out.mainMenusEnabledFlag, 0);
  EXPECT_FALSE(out[M::Aspects].enabled.has_value());

  // The next tick with the window still open leaves them off.
  in.mainMenusEnabledFlag = out.mainMenusEnabledFlag;
  out = FirstBlockMenuRules(in);
  // Not equal to true accepts both false and no value, since either leaves menus that are already
  // off as they are.
  for (M m : main) EXPECT_NE(out[m].enabled, std::optional<bool>(true));

  // The tick after the window closed enables them again.
  in.timeDynamicsVisible = false;
  // With the flag at 0 and no window open, the menus come back, and Aspects and PrintMenu with
  // them. The archive flag goes from 0 to 1 in the same tick.
  out = FirstBlockMenuRules(in);
  for (M m : main) EXPECT_EQ(out[m].enabled, true);
  EXPECT_EQ(out.archiveWriteFlag, 1);
  EXPECT_EQ(out[M::Aspects].enabled, true);
  EXPECT_EQ(out[M::PrintMenu].enabled, true);

  // A moving chart keeps them on while the window is open.
  in.timeDynamicsVisible = true;
  // The last output was not copied back, so mainMenusEnabledFlag is still 0 here. The input equals
  // that of the second tick but for the second chart, which alone must make the difference.
  in.secondChartKind = SecondChartKind::Progressions;
  EXPECT_EQ(FirstBlockMenuRules(in)[M::Radix].enabled, true);

  // A rectification window turns them off.
  in = chart("XR");
  // Starts from a fresh input, so neither the time dynamics window nor the moving chart of the
  // steps above takes part. Unlike time dynamics, rectification has Aspects explicitly enabled.
  in.mainMenusEnabledFlag = 1;
  in.rectificationWindowVisible = true;
  out = FirstBlockMenuRules(in);
  for (M m : main) EXPECT_EQ(out[m].enabled, false);
  EXPECT_EQ(out[M::Aspects].enabled, true);
}

// Each case expects three marks: one for the house system, one for the polar system and one for
// the position.
TEST(MenuRules, HouseSystemAndPositionMarks) {
  struct Case {
    HouseSystem system, polar;
    int position;
    double latitude;
    M house, polarItem, positionItem;
    bool ascItemsEnabled;
  };
  // At latitudes 70 and -66.57 the mark moves from the system's own item to PolarMenu, so southern
  // latitudes count by their size. The polar system's item is marked at every latitude, also at
  // 10. Positions 1 and 2 mean the Asc items, 3 and 4 the Aries ones; with NoHouses, 1 and 2 mark
  // the Aries items instead and AscClockwise is disabled.
  const Case cases[] = {
      {HouseSystem::Placidus, HouseSystem::EqualMc, 1, 55.75, HouseSystemItem(HouseSystem::Placidus), PolarSystemItem(HouseSystem::EqualMc), M::AscClockwise, true},
      {HouseSystem::Placidus, HouseSystem::Zariel, 2, 70.0, M::PolarMenu, PolarSystemItem(HouseSystem::Zariel), M::AscCounterClockwise, true},
      {HouseSystem::Placidus, HouseSystem::NoHouses, 1, -66.57, M::PolarMenu, PolarSystemItem(HouseSystem::NoHouses), M::AscClockwise, true},
      {HouseSystem::NoHouses, HouseSystem::Morinus, 1, 10, HouseSystemItem(HouseSystem::NoHouses), PolarSystemItem(HouseSystem::Morinus), M::AriesClockwise, false},
      {HouseSystem::NoHouses, HouseSystem::Morinus, 2, 10, HouseSystemItem(HouseSystem::NoHouses), PolarSystemItem(HouseSystem::Morinus), M::AriesCounterClockwise, false},
      {HouseSystem::Zariel, HouseSystem::EqualMc, 3, 10, HouseSystemItem(HouseSystem::Zariel), PolarSystemItem(HouseSystem::EqualMc), M::AriesClockwise, true},
      {HouseSystem::Campanus, HouseSystem::EqualMc, 4, 10, HouseSystemItem(HouseSystem::Campanus), PolarSystemItem(HouseSystem::EqualMc), M::AriesCounterClockwise, true},
  };
  // The items that must carry no mark unless the case names them. An item left out of this list
  // could keep a stale mark without failing the test.
  const M houses[] = {HouseSystemItem(HouseSystem::Placidus), HouseSystemItem(HouseSystem::Koch), HouseSystemItem(HouseSystem::Regiomontanus), HouseSystemItem(HouseSystem::Campanus), HouseSystemItem(HouseSystem::Porphyry),
                      HouseSystemItem(HouseSystem::EqualAsc), HouseSystemItem(HouseSystem::EqualMc), HouseSystemItem(HouseSystem::Morinus), HouseSystemItem(HouseSystem::Zariel), HouseSystemItem(HouseSystem::NoHouses),
                      M::PolarMenu, PolarSystemItem(HouseSystem::EqualMc), PolarSystemItem(HouseSystem::Morinus), PolarSystemItem(HouseSystem::Zariel),
                      PolarSystemItem(HouseSystem::NoHouses), M::AscClockwise, M::AscCounterClockwise,
                      M::AriesClockwise, M::AriesCounterClockwise};
  for (const Case& c : cases) {
    MenuRuleInput in = chart("XR");
    in.houseSystemInUse = c.system;
    in.polarHouseSystem = c.polar;
    in.chartPosition = c.position;
    in.latitude = c.latitude;
    const MenuRuleOutput out = MenuRules(in);
    for (M m : houses) {
      const bool expected = m == c.house || m == c.polarItem || m == c.positionItem;
      EXPECT_EQ(out[m].checked, expected) << MenuEntryOf(m).caption << " system " << c.system;
    }
    EXPECT_EQ(out[M::AscClockwise].enabled, c.ascItemsEnabled);
  }
}

TEST(MenuRules, SwitchesAndTheDerivedHouseSpin) {
  MenuRuleInput in = chart("XH");
  in.horaryDerivedHousesTicked = true;
  EXPECT_EQ(MenuRules(in).derivedHouseSpinVisible, true);
  // The horary tick is still on, yet the spin must hide: each kind follows its own tick, and a
  // search chart waits for searchDerivedHousesTicked.
  in.kind = ChartKind::SearchHorary;
  EXPECT_EQ(MenuRules(in).derivedHouseSpinVisible, false);
  in.searchDerivedHousesTicked = true;
  EXPECT_EQ(MenuRules(in).derivedHouseSpinVisible, true);
  EXPECT_EQ(MenuRules(in).combinationSwitchVisible, false);
  EXPECT_EQ(MenuRules(chart("XO")).backToRadixVisible, true);

  in = chart("XR");
  // For a natal chart the rules say nothing about either switch. Once the combination switch is
  // shown, the return switch gets an explicit false instead of no value.
  EXPECT_FALSE(MenuRules(in).combinationSwitchVisible.has_value());
  EXPECT_FALSE(MenuRules(in).returnSwitchVisible.has_value());
  in.combinationSwitchShown = true;
  EXPECT_EQ(MenuRules(in).returnSwitchVisible, false);
}

TEST(AspectFilterLabel, NamesTheFiltersInForce) {
  struct Case {
    AspectFilterTicks ticks;
    Utf8Text text;
  };
  // Each variable is named after the ticks set on it below, except `reception`, which also ticks
  // exact.
  AspectFilterTicks none, tense, applyingExact, harmoniousSeparatingPartile, reception, parallels;
  tense.tense = true;
  applyingExact.applying = applyingExact.exact = true;
  harmoniousSeparatingPartile.harmonious = harmoniousSeparatingPartile.separating =
      harmoniousSeparatingPartile.partile = true;
  // Exact is ticked too but must not appear in the text: mutual reception is named alone.
  reception.mutualReception = reception.exact = true;
  parallels.parallels = true;
  // Several filters are joined by " - " with one space at either end, so applying and exact give "
  // сходящиеся - точные ".
  const Case cases[] = {
      {none, ""},
      {tense, " напряженные "},
      {applyingExact, " сходящиеся - точные "},
      {harmoniousSeparatingPartile, " гармоничные - расходящиеся - партильные "},
      {reception, " взаимная рецепция "},
      {parallels, " параллели, контрапараллели "},
  };
  for (const Case& c : cases) EXPECT_EQ(AspectFilterLabel(c.ticks), c.text);
}

}  // namespace
}  // namespace vm
