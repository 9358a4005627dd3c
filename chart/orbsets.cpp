#include "chart/orbsets.h"

#include "chart/kindfiles.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "chart/settingsvalues.h"
#include "core/fields.h"
#include "core/glyphs.h"
#include "core/points.h"
#include "core/words.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace vm {

namespace {

// The one reading of a whole number in the orb sets, the edits and XL.
bool parseWhole(std::string_view text, int& value) {
  const std::optional<int> v = ParseSettingsInteger(text);
  if (v) value = *v;
  return v.has_value();
}

// Lines of the options, 1-based, by the control that sets them.
constexpr int kDisplayLines[] = {381, 382, 383, 384, 385, 386};
constexpr int kParallaxLine = 387;
constexpr int kReceptionLine = 388, kRulersLine = 390;
constexpr int kCalculationLines[] = {389, 391, 392, 393};
constexpr int kCoefficientLines[] = {394, 395, 396};
constexpr int kSignsLine = 397;

constexpr const char* kShownCaption = " Отображать на карте ";
constexpr const char* kHiddenAspects = "Скрытые аспекты";

// The set of a chart kind: the kind's row says the rest.
constexpr OrbSetEntry kindSet(const char* name, const char* open, const char* save, ChartKind kind,
                              const char* groupCaption = kShownCaption) {
  return {name, open, save, OrbSetUse::ChartKind, kind, false, false, true, groupCaption, "", kHiddenAspects};
}
// A set that is no chart kind's.
constexpr OrbSetEntry otherSet(const char* name, const char* open, const char* save, OrbSetUse use,
                               bool movingColumns, bool lifePointColumn, bool starHeaders, const char* helpTopic,
                               const char* hiddenHelpTopic = kHiddenAspects) {
  return {name, open, save, use, ChartKind::None, movingColumns, lifePointColumn, starHeaders, kShownCaption,
          helpTopic, hiddenHelpTopic};
}
constexpr OrbSetEntry returnSet(const char* name, const char* open, const char* save, ChartKind kind) {
  OrbSetEntry e = otherSet(name, open, save, OrbSetUse::ReturnWithRadix, false, false, true, "Орбисы аспектов - U");
  e.kind = kind;
  return e;
}

}  // namespace

const std::array<OrbSetEntry, 18>& OrbSets() {
  using K = ChartKind;
  using U = OrbSetUse;
  static const std::array<OrbSetEntry, 18> kSets = {{
      kindSet("XA", "Орбисы актуального гороскопа", "орбисы актуального гороскопа", K::Live),
      kindSet("XR", "Орбисы натального гороскопа", "орбисы натального гороскопа", K::Natal),
      kindSet("XO", "Орбисы гороскопа релокации", "орбисы гороскопа релокации", K::Relocation),
      kindSet("XS", "Орбисы солярного гороскопа", "орбисы солярного гороскопа", K::SolarReturn),
      returnSet("XSR", "Орбисы совмещения соляра и радикса", "орбисы совмещения соляра и радикса", K::SolarReturn),
      kindSet("XU", "Орбисы лунарного гороскопа", "орбисы лунарного гороскопа", K::LunarReturn),
      returnSet("XUR", "Орбисы совмещения лунара и радикса", "орбисы совмещения лунара и радикса", K::LunarReturn),
      kindSet("XV", "Орбисы синастрии", "орбисы синастрии", K::CombinedPersons, " Использовать в синастрии "),
      kindSet("XE", "Орбисы гороскопа события", "орбисы гороскопа события", K::Event),
      kindSet("XC", "Орбисы совмещения гороскопа события и радикса", "орбисы совмещения гороскопа события и радикса",
              K::CombinedWithEvent, " Использовать в совмещении "),
      kindSet("XD", "Орбисы поискового хорара", "орбисы поискового хорара", K::SearchHorary),
      kindSet("XI", "Орбисы гороскопа элекции", "орбисы гороскопа элекции", K::Election),
      otherSet("XT", "Орбисы карты транзитов", "орбисы карты транзитов", U::MovingChart, false, false, true,
               "Орбисы аспектов - T", "Скрытые аспекты - T"),
      otherSet("XP", "Орбисы карты прогрессий", "орбисы карты прогрессий", U::MovingChart, true, true, false,
               "Орбисы аспектов - P", "Скрытые аспекты - P"),
      otherSet("XB", "Орбисы карты дирекций", "орбисы карты дирекций", U::MovingChart, true, false, true,
               "Орбисы аспектов - B"),
      otherSet("XF", "Орбисы карты префекций", "орбисы карты префекций", U::MovingChart, true, false, true,
               "Орбисы аспектов - F"),
      otherSet(kTransitAspectOrbFile, "Орбисы транзитных аспектов", "орбисы транзитных аспектов", U::Forecast, false, false, true,
               "Орбисы аспектов - Z"),
      otherSet(kProgressionAspectOrbFile, "Орбисы прогрессивных аспектов", "орбисы прогрессивных аспектов", U::Forecast, true, false, false,
               "Орбисы аспектов - G"),
  }};
  return kSets;
}

const OrbSetEntry* OrbSetNamed(std::string_view name) {
  for (const OrbSetEntry& e : OrbSets())
    if (name == e.name) return &e;
  return nullptr;
}

namespace {

// The entry of a set; a name of no set counts as the set of the chart kind its letter names
// (of no kind when it names none).
OrbSetEntry entryOf(std::string_view name) {
  if (const OrbSetEntry* e = OrbSetNamed(name)) return *e;
  const std::optional<ChartKind> kind = name.size() > 1 ? ChartKindOfLetter(name[1]) : std::nullopt;
  return kindSet("", "", "", kind.value_or(ChartKind::None));
}

}  // namespace

OrbSetControls OrbSetControlsOf(std::string_view name) {
  const OrbSetEntry e = entryOf(name);
  const ChartKindRow& kind = ChartKindRowOf(e.kind);
  const bool ofKind = e.use == OrbSetUse::ChartKind;
  const bool withRadix = e.use == OrbSetUse::ReturnWithRadix;
  const bool forecast = e.use == OrbSetUse::Forecast;
  OrbSetControls c;
  c.receptionAndRulers = ofKind && kind.orbReceptionChoices;
  c.displayChecks = !forecast;
  c.calculationChoices = !forecast;
  c.parallax = ofKind && kind.orbParallax;
  c.signs = ofKind && kind.signRule;
  if (ofKind && kind.twoCharts) c.coefficients = {true, false, false};
  else if (withRadix || forecast) c.coefficients = {false, false, false};
  else c.coefficients = {true, true, true};
  c.hiddenAspectsHelp = !(kind.twoCharts || withRadix || forecast);
  c.hidingAllowed = !kind.twoCharts && !withRadix;
  c.parallelRows = !withRadix;
  c.movingColumns = e.movingColumns;
  c.lifePointColumn = e.lifePointColumn;
  c.starHeaders = e.starHeaders;
  c.groupCaption = e.groupCaption;
  return c;
}

namespace {

// The glyphs of bodies, in the order given.
std::string glyphsOf(std::initializer_list<BodyIndex> bodies) {
  std::string s;
  for (BodyIndex b : bodies) s += static_cast<char>(GlyphOfObjectCode(ObjectCodeOfBody(b)));
  return s;
}

}  // namespace

OrbColumnHeader OrbColumnHeaderOf(const OrbSetControls& c, int column) {
  using namespace body;
  if (c.movingColumns && column <= 5) {
    switch (column) {
      case 1: return {glyphsOf({Sun}), "", ""};
      case 2: return {glyphsOf({Moon}), "", ""};
      case 3: return {glyphsOf({Mercury, Venus, Mars}), "", ""};
      case 4: return {glyphsOf({Jupiter, Saturn}), "", ""};
      default:
        if (c.lifePointColumn)
          return {std::string(1, static_cast<char>(GlyphOfObjectCode(object::LifePoint))), "", " Точка жизни "};
        return {glyphsOf({Uranus, Neptune, Pluto}), "", ""};
    }
  }
  switch (column) {
    case 1: return {glyphsOf({Sun, Moon}), "", ""};
    case 2: return {glyphsOf({Mercury, Venus, Mars}), "", ""};
    case 3: return {glyphsOf({Jupiter}), "", ""};
    case 4: return {glyphsOf({Saturn}), "", ""};
    case 5: return {glyphsOf({Uranus, Neptune, Pluto}), "", ""};
    case 6: return {glyphsOf({Chiron}), "", " Хирон "};
    case 7: return {glyphsOf({Ceres, Pallas, Juno, Vesta}), "", " астероиды - Церера, Паллада, Юнона, Веста. "};
    case 8: return {glyphsOf({Proserpina}), "", " Прозерпина "};
    case 9: return {glyphsOf({NorthNode, SouthNode}), "", " Лунные Узлы "};
    case 10: return {glyphsOf({BlackMoon}), "", " Лилит "};
    case 11: return {glyphsOf({Selena}), "", " Селена "};
    case 12: return {"", "Asc", ""};
    case 13: return {"", "Dsc", ""};
    case 14: return {"", "MC", ""};
    case 15: return {"", "IC ", ""};
    case 16: return {"", "   Куспиды   ", " Куспиды неугловых домов. "};
    case 17: return {"", "⊕", " Парс Фортуны "};
    case 18:
      return {"", c.starHeaders ? "Зв. 1" : "", " Звезды 1-й величины, переменные, скопления, туманности. "};
    default:
      return {"", c.starHeaders ? "Зв. 2-4" : "", " Звезды второй, третьей и четвертой величины. "};
  }
}

Utf8Text OrbHelpTopic(std::string_view name) {
  const OrbSetEntry e = entryOf(name);
  if (e.use == OrbSetUse::ChartKind) return Utf8Text(std::string(ChartKindRowOf(e.kind).orbHelpTopic));
  return Utf8Text(std::string(e.helpTopic));
}

Utf8Text HiddenAspectsHelpTopic(std::string_view name) {
  return Utf8Text(std::string(entryOf(name).hiddenHelpTopic));
}

OrbSaveFollowUp OrbSaveFollowUpOf(std::string_view name) {
  const OrbSetEntry e = entryOf(name);
  if (e.use == OrbSetUse::Forecast) return OrbSaveFollowUp::Nothing;
  if (e.use == OrbSetUse::ChartKind && ChartKindRowOf(e.kind).twoCharts) return OrbSaveFollowUp::SynastryAgain;
  return OrbSaveFollowUp::Redraw;
}

std::string OrbDegreeText(int minutes) {
  const int d = std::abs(minutes) / 60;
  return (d < 10 ? " " : "") + std::to_string(d);
}

std::string OrbMinuteText(int minutes) { return TwoDigitText(std::abs(minutes) % 60); }

Utf8Text OrbCellText(int minutes) {
  return Utf8FromCp1251(OrbDegreeText(minutes)) + "°" + Utf8FromCp1251(OrbMinuteText(minutes)) + "' ";
}

int StepOrbDegrees(int degrees, bool leftHalf) {
  if (leftHalf) return degrees > 0 ? degrees - 1 : 0;
  return degrees >= 30 ? 0 : degrees + 1;
}

int StepOrbMinutes(int minutes, bool leftHalf) {
  if (leftHalf) {
    if (minutes > 14) return minutes - 15;
    return minutes == 0 ? 45 : 0;
  }
  return minutes > 44 ? 0 : minutes + 15;
}

int OrbEditNumber(std::string_view text) {
  int v = 0;
  return parseWhole(text, v) ? v : 0;
}

int OrbCellFromEdits(int oldValue, int degrees, int minutes) {
  const int magnitude = 60 * degrees + minutes;
  return oldValue < 0 ? -magnitude : magnitude;
}

namespace {

OrbSetReading readOrbSet(const std::string& name, const std::function<const Lines&(const std::string&)>& linesOf) {
  OrbSetReading r;
  try {
    const Lines& lines = linesOf(name);
    r.notices = TakeSettingsNotices();
    if (lines.size() < 394) {
      r.error = "Файл орбисов " + Utf8FromCp1251(name) + " неполон: в нем " +
                Utf8Text(CountedNoun(static_cast<long long>(lines.size()), "строка", "строки", "строк")) +
                ", а нужно не меньше 394.";
      return r;
    }
    KindSettings s;
    ReadKindSettingsLines(lines, s, name);
    r.values = s;
  } catch (const SettingsFileError& failure) {
    r.notices = TakeSettingsNotices();
    r.error = Utf8Text(failure.what());
  }
  return r;
}

}  // namespace

OrbSetReading ReadOrbSet(std::string_view setName) {
  return readOrbSet(std::string(setName), [](const std::string& name) -> const Lines& { return ReadSettingsFileMended(name); });
}

OrbSetReading ReadOrbSet(std::string_view setName, ChartSettingsValues& settings) {
  return readOrbSet(std::string(setName),
                    [&settings](const std::string& name) -> const Lines& { return settings.settingsLines(name); });
}

Lines OrbSetLinesToSave(const KindSettings& values, std::string_view shownSet,
                        const std::optional<Lines>& earlier) {
  Lines lines = KindSettingsLines(values);
  const OrbSetControls c = OrbSetControlsOf(shownSet);
  auto keep = [&](int line) {
    if (!earlier || static_cast<int>(earlier->size()) < line) return;
    int v = 0;
    if (parseWhole((*earlier)[line - 1], v)) lines[line - 1] = std::to_string(v);
  };
  if (!c.displayChecks)
    for (int line : kDisplayLines) keep(line);
  if (!c.parallax) keep(kParallaxLine);
  if (!c.receptionAndRulers) {
    keep(kReceptionLine);
    keep(kRulersLine);
  }
  if (!c.calculationChoices)
    for (int line : kCalculationLines) keep(line);
  for (int i = 0; i < 3; ++i)
    if (!c.coefficients[i]) keep(kCoefficientLines[i]);
  if (!c.signs) keep(kSignsLine);
  return lines;
}

OrbHintPlace OrbHintPlaceOfLines(const Lines& xl) {
  int v = -1;
  if (xl.empty() || !parseWhole(xl[0], v)) return OrbHintPlace::None;
  switch (v) {
    case 1: return OrbHintPlace::Top;
    case 2: return OrbHintPlace::Left;
    case 0:
    case 3: return OrbHintPlace::NearCursor;
    case 4: return OrbHintPlace::Hidden;
    default: return OrbHintPlace::None;
  }
}

Lines OrbHintPlaceLines(OrbHintPlace place) {
  switch (place) {
    case OrbHintPlace::Top: return {"1"};
    case OrbHintPlace::Left: return {"2"};
    case OrbHintPlace::NearCursor: return {"3"};
    case OrbHintPlace::Hidden: return {"4"};
    default: return {};
  }
}

}  // namespace vm
