#include "chart/orbsets.h"

#include "chart/kindfiles.h"
#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "core/fields.h"
#include "core/glyphs.h"
#include "core/points.h"
#include "core/words.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vm {

namespace {

char setLetter(std::string_view name) { return name.size() > 1 ? name[1] : '\0'; }
bool oneOf(char c, std::string_view letters) { return c != '\0' && letters.find(c) != std::string_view::npos; }
bool returnWithRadix(std::string_view name) { return name == "XSR" || name == "XUR"; }

// The one reading of a whole number in the orb sets, the edits and XL.
bool parseWhole(std::string_view text, int& value) {
  const std::optional<int> v = ParseSettingsInteger(text);
  if (v) value = *v;
  return v.has_value();
}

// A help topic's title (UTF-8), also its file name in HELP.
Utf8Text helpTopic(Utf8Text title) { return title; }

// Lines of the options, 1-based, by the control that sets them.
constexpr int kDisplayLines[] = {381, 382, 383, 384, 385, 386};
constexpr int kParallaxLine = 387;
constexpr int kReceptionLine = 388, kRulersLine = 390;
constexpr int kCalculationLines[] = {389, 391, 392, 393};
constexpr int kCoefficientLines[] = {394, 395, 396};
constexpr int kSignsLine = 397;

}  // namespace

const std::array<OrbSetEntry, 18>& OrbSets() {
  static const std::array<OrbSetEntry, 18> kSets = {{
      {"XA", "Орбисы актуального гороскопа", "орбисы актуального гороскопа"},
      {"XR", "Орбисы натального гороскопа", "орбисы натального гороскопа"},
      {"XO", "Орбисы гороскопа релокации", "орбисы гороскопа релокации"},
      {"XS", "Орбисы солярного гороскопа", "орбисы солярного гороскопа"},
      {"XSR", "Орбисы совмещения соляра и радикса", "орбисы совмещения соляра и радикса"},
      {"XU", "Орбисы лунарного гороскопа", "орбисы лунарного гороскопа"},
      {"XUR", "Орбисы совмещения лунара и радикса", "орбисы совмещения лунара и радикса"},
      {"XV", "Орбисы синастрии", "орбисы синастрии"},
      {"XE", "Орбисы гороскопа события", "орбисы гороскопа события"},
      {"XC", "Орбисы совмещения гороскопа события и радикса",
       "орбисы совмещения гороскопа события и радикса"},
      {"XD", "Орбисы поискового хорара", "орбисы поискового хорара"},
      {"XI", "Орбисы гороскопа элекции", "орбисы гороскопа элекции"},
      {"XT", "Орбисы карты транзитов", "орбисы карты транзитов"},
      {"XP", "Орбисы карты прогрессий", "орбисы карты прогрессий"},
      {"XB", "Орбисы карты дирекций", "орбисы карты дирекций"},
      {"XF", "Орбисы карты префекций", "орбисы карты префекций"},
      {kTransitAspectOrbFile, "Орбисы транзитных аспектов", "орбисы транзитных аспектов"},
      {kProgressionAspectOrbFile, "Орбисы прогрессивных аспектов", "орбисы прогрессивных аспектов"},
  }};
  return kSets;
}

const OrbSetEntry* OrbSetNamed(std::string_view name) {
  for (const OrbSetEntry& e : OrbSets())
    if (name == e.name) return &e;
  return nullptr;
}

OrbSetControls OrbSetControlsOf(std::string_view name) {
  const char l = setLetter(name);
  const bool withRadix = returnWithRadix(name);
  OrbSetControls c;
  c.receptionAndRulers = oneOf(l, "ADEIOR") || name == "XS" || name == "XU";
  c.displayChecks = !oneOf(l, "GZ");
  c.calculationChoices = !oneOf(l, "GZ");
  c.parallax = !oneOf(l, "BFGPSTUZ");
  c.signs = !oneOf(l, "BCFGPTVZ") && !withRadix;
  if (name == "XV" || name == "XC") c.coefficients = {true, false, false};
  else if (withRadix || oneOf(l, "GZ")) c.coefficients = {false, false, false};
  else c.coefficients = {true, true, true};
  c.hiddenAspectsHelp = !(name == "XV" || name == "XC" || withRadix || name == kProgressionAspectOrbFile ||
                          name == kTransitAspectOrbFile);
  c.hidingAllowed = !oneOf(l, "CV") && !withRadix;
  c.parallelRows = !withRadix;
  c.movingColumns = oneOf(l, "BFGP");
  c.lifePointColumn = name == "XP";
  c.starHeaders = !(name == kProgressionAspectOrbFile || name == "XP");
  if (name == "XV") c.groupCaption = " Использовать в синастрии ";
  else if (name == "XC") c.groupCaption = " Использовать в совмещении ";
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
  if (returnWithRadix(name)) return helpTopic("Орбисы аспектов - U");
  if (name == "XV") return helpTopic("Орбисы аспектов - V");
  if (name == "XC") return helpTopic("Орбисы аспектов - C");
  if (name == "XO") return helpTopic("Орбисы аспектов - O");
  if (name == "XT") return helpTopic("Орбисы аспектов - T");
  if (name == kTransitAspectOrbFile) return helpTopic("Орбисы аспектов - Z");
  if (name == kProgressionAspectOrbFile) return helpTopic("Орбисы аспектов - G");
  if (name == "XP") return helpTopic("Орбисы аспектов - P");
  if (name == "XB") return helpTopic("Орбисы аспектов - B");
  if (name == "XF") return helpTopic("Орбисы аспектов - F");
  return helpTopic("Орбисы аспектов - 2");
}

Utf8Text HiddenAspectsHelpTopic(std::string_view name) {
  if (name == "XT") return helpTopic("Скрытые аспекты - T");
  if (name == "XP") return helpTopic("Скрытые аспекты - P");
  return helpTopic("Скрытые аспекты");
}

OrbSaveFollowUp OrbSaveFollowUpOf(std::string_view name) {
  const char l = setLetter(name);
  if (oneOf(l, "CV")) return OrbSaveFollowUp::SynastryAgain;
  if (oneOf(l, "GZ")) return OrbSaveFollowUp::Nothing;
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

OrbSetReading ReadOrbSet(std::string_view setName) {
  OrbSetReading r;
  const std::string name(setName);
  try {
    const Lines& lines = ReadSettingsFileMended(name);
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
