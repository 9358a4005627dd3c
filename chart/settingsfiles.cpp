/*
 * Turns the lines of the settings files into settings structures and back, and decides which lines
 * are acceptable. The readers take every number through SettingsLineOr, which gives a fallback for
 * an absent line and throws for one that is malformed or out of range. They collect the values
 * before touching the caller's structure, so a throw leaves it as it was. Where a table of member
 * pointers exists, reader and writer both walk it, which keeps the two directions in the same line
 * order.
 */
#include "chart/settingsfiles.h"

#include "chart/kindfiles.h"
#include "core/cp1251.h"
#include "core/fields.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace vm {
namespace {

// The fields of the thirteen switches of the ordinary layout, in file order.
constexpr int KindSettings::*kSwitches[13] = {
    &KindSettings::showChiron, &KindSettings::showAsteroids,
    &KindSettings::showProserpina, &KindSettings::showBlackMoonSelena,
    &KindSettings::showVertex, &KindSettings::showPartOfFortune,
    &KindSettings::horizontalParallax, &KindSettings::receptionByRulership,
    &KindSettings::blackMoonKind, &KindSettings::rulershipSystem,
    &KindSettings::partOfFortuneFormula, &KindSettings::selenaKind,
    &KindSettings::nodeKind};

// Lines 16..26 of the horary layout.
constexpr int KindSettings::*kHorarySwitches[11] = {
    &KindSettings::partOfFortuneFormula, &KindSettings::nodeKind,
    &KindSettings::aspectsToAscendant, &KindSettings::aspectsToMidheaven,
    &KindSettings::aspectsToNorthNode, &KindSettings::semisextilesAndQuincunxes,
    &KindSettings::receptionByRulership, &KindSettings::showVertex,
    &KindSettings::aspectsToAntiscia, &KindSettings::parallelsShown,
    &KindSettings::rulershipSystem};

// Entry i is line i + 1 of ZR. Reordering the entries would swap the colours of files already
// written.
constexpr int AspectColours::*kColours[6] = {
    &AspectColours::harmonious, &AspectColours::tense, &AspectColours::creative,
    &AspectColours::karmic, &AspectColours::septile, &AspectColours::parallel};

// Entry i is line i + 1 of Design: nine colours, four lightening values, planetRows, smallerChart,
// helpBackground. SettingsLineRange picks the colour range by these positions, so an entry moved
// here needs its range moved too. The last entry must remain the optional one, because the reader
// stops its loop before it.
constexpr int DesignSettings::*kDesign[16] = {
    &DesignSettings::pageBackground, &DesignSettings::aspectCircleBackground,
    &DesignSettings::planetCircleBackground, &DesignSettings::tableBackground,
    &DesignSettings::tableHeaderBackground, &DesignSettings::fireColour,
    &DesignSettings::earthColour, &DesignSettings::airColour,
    &DesignSettings::waterColour, &DesignSettings::fireLightening,
    &DesignSettings::earthLightening, &DesignSettings::airLightening,
    &DesignSettings::waterLightening, &DesignSettings::planetRows,
    &DesignSettings::smallerChart, &DesignSettings::helpBackground};

constexpr int kHoraryOrbLines = 13;

// The orb sets "X" + letters (XL, the hint's place, is no orb set; XH has its own layout).
bool isOrbSet(const std::string& fileName) {
  // The length test comes first so that an empty name never reaches fileName[0].
  return fileName.size() >= 2 && fileName[0] == 'X' && fileName != kOrbHintPlaceFile && fileName != KindFileName(ChartKind::Horary);
}

// Line n of the ordinary layout: the exact, applying and separating percentages multiply
// an orb; any other line is a plain settings number.
SettingsRange orbSetLineRange(int n) { return n >= 394 && n <= 396 ? kOrbPercentRange : kSettingsNumberRange; }

}  // namespace

SettingsRange SettingsLineRange(const std::string& fileName, int n) {
  if (fileName == "ZR") return kColourRange;
  // Design: nine colours, the lightening percentages, the planet rows, the smaller chart and
  // the help-text background.
  if (fileName == "Design") return n <= 9 || n == 16 ? kColourRange : kSettingsNumberRange;
  // Every line after the first is held to the polar range, a surplus third line included.
  if (fileName == "ZH") return n == 1 ? kHorarySystemRange : kHoraryPolarSystemRange;
  if (fileName == "Z") return kHouseSystemRange;
  return isOrbSet(fileName) ? orbSetLineRange(n) : kSettingsNumberRange;
}

bool SettingsLinesWhole(const std::string& fileName, const Lines& lines) {
  // The separate empty test matters for names whose required count is 0: without it a file with no
  // lines would pass as whole.
  if (lines.empty() || lines.size() < static_cast<std::size_t>(std::max(RequiredSettingsLines(fileName), 0))) return false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<int> v = ParseSettingsInteger(lines[i]);
    // Lines beyond the required count are checked as well, so one bad surplus line makes the
    // answer false.
    if (!v || !SettingsLineRange(fileName, static_cast<int>(i) + 1).holds(*v)) return false;
  }
  return true;
}

int RequiredSettingsLines(const std::string& fileName) {
  // The last horary line, the signs switch, is optional: 27 - 1 = 26.
  if (fileName == KindFileName(ChartKind::Horary)) return kHorarySettingsLines - 1;
  if (fileName == "STRENGTH") return 64;
  if (fileName == "FINDSET") return 23;
  if (fileName == "ZR") return 6;
  if (fileName == "Design") return 15;
  if (fileName == "HORSET") return 35;
  if (fileName == "Z" || fileName == "ZH") return 2;
  if (isOrbSet(fileName)) return 394;
  return 0;
}

// Absent and bad lines are treated differently: only a line number outside the file yields the
// fallback, while a line that is present but unusable throws. The fallback itself is not held to
// the range.
int SettingsLineOr(const Lines& lines, int n, int fallback, SettingsRange range, const std::string& fileName) {
  if (n < 1 || n > static_cast<int>(lines.size())) return fallback;
  const std::optional<int> value = ParseSettingsInteger(lines[n - 1]);
  if (!value) throw SettingsFileError(BadSettingsLineMessage(fileName, n, lines[n - 1]));
  if (!range.holds(*value))
    throw SettingsFileError(OutOfRangeSettingsLineMessage(fileName, n, lines[n - 1], range));
  return *value;
}

Utf8Text BadSettingsLineMessage(const std::string& fileName, int line, const std::string& text) {
  // The quoted text is cut while still in Windows-1251, where a character is one byte, so the cut
  // cannot split a letter.
  return "В файле настроек «" + Utf8FromCp1251(fileName) + "» строка " + Utf8FromCp1251(std::to_string(line)) + " («" +
         Utf8FromCp1251(text.substr(0, 40)) + "») не читается как целое число.";
}

Utf8Text OutOfRangeSettingsLineMessage(const std::string& fileName, int line, const std::string& text,
                                       SettingsRange range) {
  return "В файле настроек «" + Utf8FromCp1251(fileName) + "» строка " + Utf8FromCp1251(std::to_string(line)) +
         " («" + Utf8FromCp1251(Trim(text.substr(0, 40))) + "») выходит за допустимые пределы (" +
         Utf8FromCp1251(std::to_string(range.low)) + "…" + Utf8FromCp1251(std::to_string(range.high)) + ").";
}

int SettingsLineOr(const Lines& lines, int n, int fallback, const std::string& fileName) {
  return SettingsLineOr(lines, n, fallback, kSettingsNumberRange, fileName);
}

int SettingsLine(const Lines& lines, int n, SettingsRange range, const std::string& fileName) {
  return SettingsLineOr(lines, n, 0, range, fileName);
}

int SettingsLine(const Lines& lines, int n, const std::string& fileName) {
  return SettingsLineOr(lines, n, 0, kSettingsNumberRange, fileName);
}

void ReadKindSettingsLines(const Lines& lines, KindSettings& into, const std::string& fileName) {
  // Starting from a copy of the current values keeps the switches that only the horary layout
  // holds.
  KindSettings s = into;
  for (int slot = 1; slot <= OrbTable::kSlots; ++slot)
    for (int c = 1; c <= OrbTable::kClasses; ++c)
      s.orbTable.at(c, slot) = SettingsLine(lines, 19 * (slot - 1) + c, fileName);
  for (int i = 0; i < 13; ++i) s.*kSwitches[i] = SettingsLine(lines, 381 + i, fileName);
  s.exactOrbPercent = SettingsLine(lines, 394, orbSetLineRange(394), fileName);
  s.applyingOrbPercent = SettingsLineOr(lines, 395, 100, orbSetLineRange(395), fileName);
  s.separatingOrbPercent = SettingsLineOr(lines, 396, 100, orbSetLineRange(396), fileName);
  s.signsForMajorAspects = SettingsLineOr(lines, 397, 0, fileName);
  // This layout has no line for the house rule, so a value left by an earlier horary read is
  // cleared.
  s.houseRuleMinutes = 0;
  into = s;
}

// Writes all 397 lines, the optional ones included, in the order ReadKindSettingsLines expects.
// houseRuleMinutes is not written.
Lines KindSettingsLines(const KindSettings& s) {
  Lines lines;
  for (int slot = 1; slot <= OrbTable::kSlots; ++slot)
    for (int c = 1; c <= OrbTable::kClasses; ++c) lines.push_back(std::to_string(s.orbTable.at(c, slot)));
  for (auto field : kSwitches) lines.push_back(std::to_string(s.*field));
  for (int v : {s.exactOrbPercent, s.applyingOrbPercent, s.separatingOrbPercent,
                s.signsForMajorAspects})
    lines.push_back(std::to_string(v));
  return lines;
}

void ReadHorarySettingsLines(const Lines& lines, KindSettings& into, const std::string& fileName) {
  KindSettings s = into;
  for (int c = 1; c <= kHoraryOrbLines; ++c)
    s.orbTable.at(c, 1) = SettingsLine(lines, c, fileName);
  s.houseRuleMinutes = SettingsLine(lines, 14, fileName);
  int starOrb = SettingsLine(lines, 15, fileName);
  // Classes 14..17 have no line here; zeroing them removes orbs left in slot 1 by a previously
  // read file.
  for (int c = 14; c <= 17; ++c) s.orbTable.at(c, 1) = 0;
  // One line serves both star classes, 18 and 19.
  s.orbTable.at(18, 1) = starOrb;
  s.orbTable.at(19, 1) = starOrb;
  for (int i = 0; i < 11; ++i) s.*kHorarySwitches[i] = SettingsLine(lines, 16 + i, fileName);
  s.signsForMajorAspects = SettingsLineOr(lines, 27, 0, fileName);
  // From here on come fields the layout does not hold. They are set explicitly because the copy
  // may carry values of another chart kind.
  s.exactOrbPercent = s.applyingOrbPercent = s.separatingOrbPercent = 100;
  s.showChiron = s.showAsteroids = s.showProserpina = s.showBlackMoonSelena = 0;
  s.horizontalParallax = 0;
  s.showPartOfFortune = 1;
  into = s;
}

Lines HorarySettingsLines(const KindSettings& s) {
  Lines lines;
  for (int c = 1; c <= kHoraryOrbLines; ++c) lines.push_back(std::to_string(s.orbTable.at(c, 1)));
  lines.push_back(std::to_string(s.houseRuleMinutes));
  // A single star orb is written, so a different orb in class 19 does not survive writing and
  // reading back.
  lines.push_back(std::to_string(s.orbTable.majorStarOrb()));
  for (auto field : kHorarySwitches) lines.push_back(std::to_string(s.*field));
  lines.push_back(std::to_string(s.signsForMajorAspects));
  return lines;
}

// Must run after the reader that fills the whole orb table, since that reader would overwrite
// these two cells. Both numbers are read before either is stored.
void ReadStarOrbLines(const Lines& lines, KindSettings& into, const std::string& fileName) {
  int major = SettingsLine(lines, 18, fileName);
  int minor = SettingsLine(lines, 19, fileName);
  into.orbTable.at(18, 1) = major;
  into.orbTable.at(19, 1) = minor;
}

void ReadAspectColourLines(const Lines& lines, AspectColours& into, const std::string& fileName) {
  AspectColours c;
  // The range is looked up under the fixed name ZR; fileName only serves the error message.
  for (int i = 0; i < 6; ++i) c.*kColours[i] = SettingsLine(lines, i + 1, SettingsLineRange("ZR", i + 1), fileName);
  into = c;
}

Lines AspectColourLines(const AspectColours& c) {
  Lines lines;
  for (auto field : kColours) lines.push_back(std::to_string(c.*field));
  return lines;
}

void ReadDesignLines(const Lines& lines, DesignSettings& into, const std::string& fileName) {
  DesignSettings d;
  for (int i = 0; i < 15; ++i) d.*kDesign[i] = SettingsLine(lines, i + 1, SettingsLineRange("Design", i + 1), fileName);
  d.helpBackground = SettingsLineOr(lines, 16, kDefaultHelpBackground, SettingsLineRange("Design", 16), fileName);
  into = d;
}

Lines DesignLines(const DesignSettings& d) {
  Lines lines;
  for (auto field : kDesign) lines.push_back(std::to_string(d.*field));
  return lines;
}

void ReadStrengthLines(const Lines& lines, StrengthPoints& into, const std::string& fileName) {
  StrengthPoints p;
  // The array is indexed by line number from 1, so element 0 keeps its initial value.
  for (int n = 1; n <= 64; ++n) p.line[n] = SettingsLine(lines, n, fileName);
  into = p;
}

void ReadFindLines(const Lines& lines, FindSettings& into, const std::string& fileName) {
  FindSettings f;
  for (int n = 1; n <= 23; ++n) f.line[n] = SettingsLine(lines, n, fileName);
  into = f;
}

bool FindLinesWhole(const Lines& lines) {
  // The size test must come first, as begin() + 23 is only valid when that many lines exist. Lines
  // after the 23rd are ignored, unlike in SettingsLinesWhole.
  return lines.size() >= 23 && std::all_of(lines.begin(), lines.begin() + 23, [](const std::string& line) {
           const std::optional<int> v = ParseSettingsInteger(line);
           return v && kSettingsNumberRange.holds(*v);
         });
}

}  // namespace vm
