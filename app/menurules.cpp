/*
 * Turns the chart mode and window state into enable, show, tick and caption orders for menu items,
 * plus a few controls and flags beside them. Rules write into the optionals of a fresh
 * MenuRuleOutput, so a written false is an order while an untouched property stays empty.
 * SecondBlockMenuRules lays SettingsMarks over its own output, and MenuRules lays that over
 * FirstBlockMenuRules, the later value winning. Nothing is kept between calls: the two byte flags
 * arrive in the input, leave recomputed, and have to be fed back for the next evaluation.
 */
#include "app/menurules.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "app/modestate.h"
#include "core/houses.h"
#include "core/housesystems.h"

namespace vm {

namespace {

using M = MenuItemId;

void enable(MenuRuleOutput& out, std::initializer_list<M> ids, bool on) {
  for (M id : ids) out[id].enabled = on;
}
void show(MenuRuleOutput& out, std::initializer_list<M> ids, bool on) {
  for (M id : ids) out[id].visible = on;
}
void tick(MenuRuleOutput& out, std::initializer_list<M> ids, bool on) {
  for (M id : ids) out[id].checked = on;
}

constexpr std::initializer_list<M> kMainMenus = {M::Radix, M::Horary, M::Election,
                                                 M::Search, M::Forecast, M::Live};

// The two-chart flag outranks the second chart: flag 1 with Transits still gives "Таблицы
// совмещения", and the kind decides only at flag 0.
Utf8Literal aspectTableCaption(int twoChartFlag, SecondChartKind secondChartKind) {
  using SK = SecondChartKind;
  if (twoChartFlag != 0) return "Таблицы совмещения";
  switch (secondChartKind) {
    case SK::Transits: return "Список транзитов";
    case SK::Progressions: return "Список прогрессий";
    case SK::DegreeDirections:
    case SK::SolarArcDirections: return "Список дирекций";
    case SK::Profections: return "Список префекций";
    case SK::None: break;
  }
  return "Таблица аспектов";
}

// Positions 1 and 2 mean the Asc items only while the chart has houses; without them position 1
// ticks the same item as position 3. A position outside 1..4 gives None, which the caller has to
// test before indexing.
M positionItem(int position, bool housesOn) {
  switch (position) {
    case 1: return housesOn ? M::AscClockwise : M::AriesClockwise;
    case 2: return housesOn ? M::AscCounterClockwise : M::AriesCounterClockwise;
    case 3: return M::AriesClockwise;
    case 4: return M::AriesCounterClockwise;
    default: return M::None;
  }
}

// Tests whether an optional is engaged, not what it holds: an engaged false replaces an earlier
// true, while an empty property lets the earlier value through.
void merge(MenuItemState& into, const MenuItemState& from) {
  if (from.enabled) into.enabled = from.enabled;
  if (from.visible) into.visible = from.visible;
  if (from.checked) into.checked = from.checked;
  if (from.caption) into.caption = from.caption;
}

}  // namespace

MenuRuleOutput FirstBlockMenuRules(const MenuRuleInput& in) {
  MenuRuleOutput out;
  using K = ChartKind;
  const ChartKind kind = in.kind;
  const bool returnAlone = IsReturnKind(kind) && in.twoChartView == 1;
  const bool returnWithRadix = IsReturnKind(kind) && in.twoChartView == 2;

  const M cosmogram = HouseSystemItem(HouseSystem::NoHouses);
  const M polarCosmogram = PolarSystemItem(HouseSystem::NoHouses);
  enable(out, {polarCosmogram, cosmogram}, kind != K::Relocation);
  enable(out, {M::Palette}, in.twoChartFlag != 1);
  out.derivedHouseSpinVisible = (kind == K::Horary && in.horaryDerivedHousesTicked) ||
                                (kind == K::SearchHorary && in.searchDerivedHousesTicked);
  show(out, {polarCosmogram, M::ThematicChart, M::HousesSeparator, cosmogram, M::Exact, M::Creative, M::Karmic, M::Septiles},
       kind != ChartKind::Horary);
  show(out, {M::MutualReception}, KindViewOffered(ChartKindRowOf(kind).receptions, returnAlone));
  enable(out, {M::RadixNotes}, IsNatalOrEventKind(kind));
  enable(out, {M::HoraryNotes}, kind == K::Horary);
  enable(out, {M::SearchNotes}, kind == K::SearchHorary);
  enable(out, {M::ElectionNotes}, kind == K::Election);
  enable(out, {M::HoraryEdit, M::PlanetStrength, M::HoraryInterpretation}, kind == K::Horary);
  enable(out, {M::SaveAsSearch}, kind == K::Live);
  enable(out, {M::SearchEdit, M::SearchInterpretation}, kind == K::SearchHorary);
  show(out, {M::NewSolarReturn}, kind == ChartKind::SolarReturn);
  show(out, {M::NewLunarReturn}, kind == ChartKind::LunarReturn);
  out.backToRadixVisible = kind == K::Relocation;
  enable(out, {M::Exact, M::Applying, M::Separating, M::Harmonious, M::Tense, M::Creative, M::Karmic, M::Parallels, M::Septiles, M::Partile},
         !(returnWithRadix || IsCombinedKind(kind)));
  enable(out, {M::RelocationMenu}, IsNatalOrRelocationKind(kind));
  enable(out, {M::RadixDescription}, IsNatalOrEventKind(kind));
  enable(out, {M::ElectionAnalysisMenu, M::ElectionAspectsInterpretation}, kind == K::Election);
  enable(out, {M::RadixInterpretation}, kind == K::Natal);
  enable(out, {M::RelocationInterpretation}, kind == K::Relocation);
  enable(out, {M::HorarySettings}, kind == K::Horary);
  const bool thematic = KindViewOffered(ChartKindRowOf(kind).thematic, returnAlone);
  enable(out, {M::ThematicChart}, thematic);
  // A request raised whenever the view is not offered, whether or not the window is open, since
  // the input does not tell.
  out.closeThematicChartWindow = !thematic;
  enable(out, {M::ArabicParts, M::FixedStars, M::Asteroids, M::MidpointsByLongitude, M::MidpointsByDeclination},
         !IsCombinedKind(kind));
  enable(out, {M::SearchSettings, M::SearchDerivedHouses}, kind == K::SearchHorary);
  enable(out, {M::HoraryDerivedHouses}, kind == K::Horary);
  enable(out, {M::CancelMovingChart}, IsMovingChartKind(in.secondChartKind));
  out[M::AspectTable].caption = aspectTableCaption(in.twoChartFlag, in.secondChartKind);
  out[M::PictureAspectTable].caption =
      in.twoChartFlag == 0 ? Utf8Literal("Таблица аспектов") : Utf8Literal("Таблицы совмещения");
  // The two switches are only hidden here; the commands that need them show them.
  const bool ownMoment = ChartKindRowOf(kind).askedMoment;
  if (ownMoment) out.combinationSwitchVisible = false;
  if (!ownMoment && in.combinationSwitchShown) out.returnSwitchVisible = false;

  // The six main menus follow the rectification windows and the archive-write flag.
  out.mainMenusEnabledFlag = in.mainMenusEnabledFlag;
  // This is the flag the previous evaluation left; the new one is worked out further down. When
  // the time-dynamics window opens without a moving second chart, this call still enables the
  // menus and returns archiveWriteFlag 0, and the next call, given that 0, disables them.
  if (in.rectificationWindowVisible || in.archiveWriteFlag == 0) {
    // The disable order goes out once, as the flag drops from 1 to 0; later calls that find 0 do
    // not repeat it.
    if (in.mainMenusEnabledFlag == 1) {
      out.mainMenusEnabledFlag = 0;
      enable(out, kMainMenus, false);
    }
  } else {
    enable(out, kMainMenus, true);
    out.mainMenusEnabledFlag = 1;
  }

  enable(out, {M::Transits, M::Progressions, M::SolarArcDirections, M::Profections, M::DirectionsOneDegree},
         IsNatalOrEventKind(kind));

  out.archiveWriteFlag =
      (!in.timeDynamicsVisible || IsMovingChartKind(in.secondChartKind)) ? 1 : 0;
  // Has to follow the block above, because it overrides a disable written there: with an incoming
  // archiveWriteFlag of 0 and both windows hidden, the six menus end up enabled in the same
  // output. With the new flag at 0 the other menus are left as they are, not disabled.
  if (out.archiveWriteFlag == 1) {
    if (!in.rectificationWindowVisible) enable(out, kMainMenus, true);
    enable(out, {M::Aspects, M::Houses, M::Position, M::Tables, M::Picture, M::RadixSeparator, M::PrintMenu, M::Help},
           true);
  }
  return out;
}

MenuRuleOutput SecondBlockMenuRules(const MenuRuleInput& in) {
  MenuRuleOutput out;
  using K = ChartKind;
  const ChartKind kind = in.kind;

  out[M::Pause].caption = kind == ChartKind::Live && in.clockPaused ? Utf8Literal("Таймер") : Utf8Literal("Пауза");
  enable(out, {M::Pause, M::LiveCoordinates, M::SaveAsHorary, M::LiveDescription, M::SaveAsEvent, M::SaveAsElection},
         kind == ChartKind::Live);

  enable(out, {M::HoraryDescription}, kind == ChartKind::Horary);
  enable(out, {M::SearchDescription}, kind == ChartKind::SearchHorary);
  enable(out, {M::RadixEdit, M::TimeDynamics}, IsNatalOrEventKind(kind));
  enable(out, {M::RectificationMenu}, kind == ChartKind::Natal);
  enable(out, {M::ReturnRelocation}, IsReturnKind(kind));
  enable(out, {M::ReturnInterpretation}, IsReturnKind(kind) && in.steConjunctionFlag == 0);
  enable(out, {M::DynamicsMenu}, kind == K::Natal);
  enable(out, {M::NewCoordinates}, IsNatalOrRelocationKind(kind));

  enable(out, {M::AscClockwise, M::AscCounterClockwise}, HasHouses(in.houseSystemInUse));
  // The marks write checked states and the visibility of the three "Все" items, so they leave the
  // enabled states set above alone.
  const MenuRuleOutput marks = SettingsMarks(in);
  for (int i = 0; i < kMenuItemCount; ++i) merge(out.items[i], marks.items[i]);
  return out;
}

// Fills the seven fields that SettingsMarks reads and leaves the rest, the chart kind included, at
// their defaults. A further input read there must be copied here too, or the settings commands and
// the tick would mark the menu differently.
MenuRuleOutput SettingsMarksOf(const ModeState& s, HouseSystem houseSystemInUse, double latitude,
                               double chartT) {
  MenuRuleInput in;
  in.houseSystemInUse = houseSystemInUse;
  in.houseSystem = s.chart.houseSystem;
  in.polarHouseSystem = s.chart.polarHouseSystem;
  in.chartPosition = s.chart.chartPosition;
  in.latitude = latitude;
  in.chartT = chartT;
  in.aspectFilters = s.chart.aspectFilters;
  return SettingsMarks(in);
}

MenuRuleOutput SettingsMarks(const MenuRuleInput& in) {
  MenuRuleOutput out;
  const bool housesOn = HasHouses(in.houseSystemInUse);
  // Each group is cleared before its item is ticked. The other order would wipe the new mark, and
  // without the clearing an old one would stay, as an empty property changes nothing.
  tick(out, {M::AscClockwise, M::AscCounterClockwise, M::AriesClockwise, M::AriesCounterClockwise},
       false);
  if (M p = positionItem(in.chartPosition, housesOn); p != M::None) out[p].checked = true;

  out[M::PolarMenu].checked = false;
  for (const HouseSystemRow& row : kHouseSystems) {
    out[HouseSystemItem(row.system)].checked = false;
    if (row.polar) out[PolarSystemItem(row.system)].checked = false;
  }
  // The system the chart is drawn with: within the polar circle of the chart's date
  // "Заполярные" where the polar system stands in for the chosen one (the cosmogram too), the
  // chosen one where it holds there (Equal-MC, Morinus, Zariel).
  if (NeedsPolarStandIn(in.houseSystem) && WithinPolarCircle(ChartObliquity(in.chartT), in.latitude))
    out[M::PolarMenu].checked = true;
  else if (M h = HouseSystemItem(in.houseSystemInUse); h != M::None)
    out[h].checked = true;
  if (M p = PolarSystemItem(in.polarHouseSystem); p != M::None) out[p].checked = true;

  const AspectFilterTicks& f = in.aspectFilters;
  // Runs parallel to kAspectFamilyMarks, index by index: i = 4 joins M::Septiles to the septiles
  // tick. Reordering or extending one table means changing the other and the count 7.
  constexpr M kFamilyItems[] = {M::Harmonious, M::Tense, M::Creative, M::Karmic,
                                M::Septiles, M::Parallels, M::MutualReception};
  for (int i = 0; i < 7; ++i) out[kFamilyItems[i]].checked = f.*kAspectFamilyMarks[i].tick;
  out[M::Exact].checked = f.exact;
  out[M::Partile].checked = f.partile;
  out[M::Applying].checked = f.applying;
  out[M::Separating].checked = f.separating;
  out[M::AllFamilies].visible = f.anyFamily();
  out[M::AllExactness].visible = f.anyExactness();
  out[M::AllApplying].visible = f.anyMotion();
  return out;
}

// Only the items are merged. The switches, the spin control and the two flags are those of the
// first block, so a value the second block gave them would be lost.
MenuRuleOutput MenuRules(const MenuRuleInput& in) {
  MenuRuleOutput out = FirstBlockMenuRules(in);
  const MenuRuleOutput second = SecondBlockMenuRules(in);
  for (int i = 0; i < kMenuItemCount; ++i) merge(out.items[i], second.items[i]);
  return out;
}

Utf8Text AspectFilterLabel(const AspectFilterTicks& t) {
  // By family letter, in the order of kAspectFamilyMarks; mutual reception comes last.
  static constexpr Utf8Literal kFamilyLabels[] = {
      " гармоничные ", " напряженные ", " творческие ",
      " кармические ", " септили ", " параллели, контрапараллели "};
  Utf8Text text;
  // Stops before the seventh mark, mutual reception, which has no entry in kFamilyLabels. The text
  // is assigned, not appended, so of several ticked families the last one names the label.
  for (int i = 0; i < 6; ++i)
    if (t.*kAspectFamilyMarks[i].tick) text = kFamilyLabels[i];
  const std::pair<bool, Utf8Literal> qualifiers[] = {
      {t.applying, "сходящиеся "}, {t.separating, "расходящиеся "}, {t.exact, "точные "}, {t.partile, "партильные "}};
  // The first word on an empty text gets a leading space, later ones a dash: harmonious with
  // applying gives " гармоничные - сходящиеся ", exact alone " точные ".
  for (const auto& [on, word] : qualifiers)
    if (on) text += (text.empty() ? Utf8Text(" ") : Utf8Text("- ")) + word;
  // Assignment discards the family and qualifiers gathered above, so mutual reception stands
  // alone.
  if (t.mutualReception) text = " взаимная рецепция ";
  return text;
}

}  // namespace vm
