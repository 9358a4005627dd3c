/*
 * Answers yes or no to rule conditions that relate two objects. HoraryRuleTest compares positions
 * directly for the four-letter tokens and otherwise turns a three-character token into aspect
 * texts, which FindAspectListEntry looks up in the chart's finished aspect lists.
 * HoraryOrbTokenTest reads the same columns but measures the deviation itself against the orb it
 * is given. Column 12 carries the motion letter in both, and an unknown token is false.
 */
#include "horary/relations.h"

#include "horary/aspectentries.h"
#include "horary/aspectwords.h"
#include "horary/frustration.h"
#include "horary/letters.h"
#include "horary/light.h"
#include "horary/objectfields.h"
#include "horary/perfection.h"
#include "horary/rowpositions.h"
#include "chart/chartaccessors.h"
#include "chart/planetrows.h"
#include "core/aspectgroups.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/timebase.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace vm::horary {
namespace {

// Columns count from 1. A start beyond the line gives an empty view, and a short line gives fewer
// characters than asked.
std::string_view columns(std::string_view line, int from, int count) {
  if (from < 1 || static_cast<size_t>(from) > line.size()) return {};
  return line.substr(from - 1, count);
}

// A column outside the line reads as a blank, which matches none of the motion letters.
char at(std::string_view line, int column) {
  return column >= 1 && static_cast<size_t>(column) <= line.size() ? line[column - 1] : ' ';
}

bool isObject(RuleObjectNumber n) { return n.value >= 1 && n.value <= 33; }

// Longitudes 0 to below 360 give 1..12: 59.9 / 30 is cut to 1, so the sign is 2.
int signOf(double longitude) { return static_cast<int>(std::trunc(longitude / 30)) + 1; }
bool validLongitude(double x) { return x >= 0 && x < 360; }

// Aspect texts of the aspect-list tokens, in the order they are tried.
struct TokenTexts {
  std::string token;  // Windows-1251
  std::vector<std::string> texts;
  // Set for tokens whose list entries carry no orb or direction, so the motion letter is not asked
  // of them.
  bool reception = false;
};

// The groups the horary rules know.
constexpr AspectGroup kHoraryGroups[] = {AspectGroup::Classic, AspectGroup::Major, AspectGroup::Tense,
                                         AspectGroup::Harmonious};

// A row's entries mark an aspect as the planet table does.
std::vector<std::string> entryTexts(std::span<const Aspect> aspects) {
  std::vector<std::string> out;
  for (Aspect a : aspects) out.emplace_back(AspectRowOf(a).tableMark);
  return out;
}

// Built once, at the first call, and shared by later ones; the first row whose token matches
// decides.
const std::vector<TokenTexts>& tokenTable() {
  static const std::vector<TokenTexts> table = [] {
    std::vector<TokenTexts> t;
    for (const AspectRow& r : kAspectRows) {
      // Declination aspects are left out here because they get their letter tokens below.
      if (OfDeclinations(r.aspect)) continue;
      const std::string digits = std::to_string(r.degrees);
      // Tokens are three columns wide, so 60 becomes "060". The padding relies on degrees having
      // at most three digits.
      t.push_back({std::string(3 - digits.size(), '0') + digits, entryTexts({&r.aspect, 1})});
    }
    for (AspectGroup group : kHoraryGroups) {
      const AspectGroupRow& g = AspectGroupRowOf(group);
      t.push_back({Ru(g.code), entryTexts({g.aspects.data(), std::size_t(g.count)})});
    }
    constexpr Aspect kParallel[] = {Aspect::Parallel}, kContraparallel[] = {Aspect::Contraparallel};
    t.push_back({Ru("ПРЛ"), entryTexts(kParallel)});
    t.push_back({Ru("КПР"), entryTexts(kContraparallel)});
    t.push_back({Ru("ВРУ"), {Ru("ВР-У  ")}, true});
    t.push_back({Ru("ВРЭ"), {Ru("ВР-Э  ")}, true});
    t.push_back({Ru("ВРИ"), {Ru("ВР-И  ")}, true});
    t.push_back({Ru("ВРП"), {Ru("ВР-П  ")}, true});
    return t;
  }();
  return table;
}

// b of 0 tries each of the 33 rows as partner, while kNone is refused first.
bool aspectListTokenTest(const ChartContext& chart, RuleObjectNumber a, RuleObjectNumber b,
                         const std::string& text, char motion, bool reception) {
  if (!isObject(a) || b == kNone) return false;
  int aRow = RuleObjectToTableRow(a);
  if (b.value == 0) {
    for (int partner = 1; partner <= 33; ++partner)
      if (FindAspectListEntry(chart, aRow, partner, text, motion, reception)) return true;
    return false;
  }
  return isObject(b) && FindAspectListEntry(chart, aRow, RuleObjectToTableRow(b), text, motion, reception);
}

}  // namespace

bool FindAspectListEntry(const ChartContext& chart, int aRow, int partnerRow,
                         const std::string& aspectText, char motion, bool reception) {
  const std::string& list = AspectListRow(chart, aRow);
  std::string label = RowPointLabel(partnerRow);
  // Without a label the search text would no longer name the partner.
  if (label.empty()) return false;
  // The lower-case motion letters ask for antiscia entries, the capitals for plain ones.
  bool byAntiscia = motion == cyr::o || motion == cyr::s || motion == cyr::r;
  // The suffix ends the label and tells the kinds apart: "," closes a reception, " A  (" opens the
  // orb of an antiscia entry and "  (" that of a plain one. The blanks must match the list texts
  // exactly.
  std::string suffix = reception ? "," : byAntiscia ? " A  ("
                                                    : "  (";
  size_t at = list.find(aspectText + label + suffix);
  if (at == std::string::npos) return false;
  if (reception) return true;
  // Cuts out the one entry up to and including its comma, so the direction is not read from a
  // neighbour.
  size_t end = list.find(',', at);
  std::string_view entry = std::string_view(list).substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
  char d = EntryDirection(entry);
  switch (motion) {
    case cyr::O:
    case cyr::o: return true;
    case cyr::S:
    case cyr::s: return IsApplyingLetter(d);
    case cyr::R:
    case cyr::r: return IsSeparatingLetter(d);
    default: return false;
  }
}

bool AspectWithinOrb(const ChartContext& chart, int aRow, int bRow, int orbMinutes, double angle,
                     char motion) {
  // With a at 10°, b at 102° and an angle of 90° the separation is 92° and the deviation 2°,
  // inside an orb of 180 minutes.
  double d = AngularDistance(AngularDistance(RowLongitudeNow(chart, bRow) - RowLongitudeNow(chart, aRow)) - angle);
  double later = AngularDistance(
      AngularDistance(RowLongitudeLater(chart, bRow) - RowLongitudeLater(chart, aRow)) - angle);
  // An exact aspect, deviation 0, is refused, and so is one exactly on the orb.
  if (!(d > 0 && d < orbMinutes / 60.0)) return false;
  // An unchanged deviation satisfies both letters; letters other than these two make no demand on
  // motion.
  if (motion == cyr::S) return later <= d;
  if (motion == cyr::R) return later >= d;
  return true;
}

bool DeclinationWithinOrb(const ChartContext& chart, int aRow, int bRow, int kind, int orbMinutes,
                          char motion) {
  double da = RowDeclinationNow(chart, aRow), db = RowDeclinationNow(chart, bRow);
  double la = RowDeclinationLater(chart, aRow), lb = RowDeclinationLater(chart, bRow);
  double d, later;
  // A parallel needs both declinations on the same side of the equator and compares them directly.
  // A contraparallel needs opposite sides and adds them: +10 and -11 deviate by 1°. A declination
  // of 0 fits neither.
  if (kind > 0) {
    if (!(da * db > 0)) return false;
    d = std::fabs(db - da), later = std::fabs(lb - la);
  } else {
    if (!(da * db < 0)) return false;
    d = std::fabs(db + da), later = std::fabs(lb + la);
  }
  if (!(d > 0 && d < orbMinutes / 60.0)) return false;
  if (motion == cyr::S) return later <= d;
  if (motion == cyr::R) return later >= d;
  return true;
}

bool HoraryRuleTest(const ChartContext& chart, std::string_view condition, RuleObjectNumber a,
                    RuleObjectNumber b, DistanceRequest& distance) {
  // The four-letter tokens are tried first, since their last letter stands in column 12, where the
  // shorter tokens keep the motion letter.
  std::string_view four = columns(condition, 9, 4), three = columns(condition, 9, 3);
  const double la = RuleObjectLongitude(chart, a), lb = RuleObjectLongitude(chart, b);
  const bool both = isObject(a) && isObject(b) && validLongitude(la) && validLongitude(lb);
  if (four == Ru("ОДНА")) return a == b && isObject(a);
  if (four == Ru("ЗНАК")) return both && a != b && signOf(la) == signOf(lb);
  // Compares whole degrees within the sign: 42.7 and 102.3 both give 12 and match, though the
  // signs differ.
  if (four == Ru("ГРАД"))
    return both && a != b && std::trunc(la - 30 * std::trunc(la / 30)) == std::trunc(lb - 30 * std::trunc(lb / 30));
  if (four == Ru("ДОММ")) {
    if (!both || a == b) return false;
    // House 0 means none was found, so two such points do not count as sharing a house.
    int ha = ChartHouseOfLongitude(chart.store, la);
    return ha != 0 && ha == ChartHouseOfLongitude(chart.store, lb);
  }
  if (four == Ru("РАСС")) {
    // True here means only that a request was posted; the two longitudes are passed on without the
    // validity check.
    distance.pending = true;
    distance.a = la, distance.b = lb;
    return true;
  }
  const char motion = at(condition, 12);
  for (const TokenTexts& t : tokenTable()) {
    if (three != t.token) continue;
    for (const std::string& text : t.texts)
      if (aspectListTokenTest(chart, a, b, text, motion, t.reception)) return true;
    // The token was known but no entry fitted, so no further row is tried.
    return false;
  }
  return false;
}

bool HoraryOrbTokenTest(const ChartContext& chart, std::string_view condition, RuleObjectNumber a,
                        RuleObjectNumber b, int orb) {
  // Both must be real objects; 0 as "any partner" is not accepted here.
  if (!isObject(a) || !isObject(b)) return false;
  int aRow = RuleObjectToTableRow(a), bRow = RuleObjectToTableRow(b);
  std::string_view token = columns(condition, 9, 3);
  const char motion = at(condition, 12);
  // Only a token of exactly three digits is read as an angle; anything else goes on to the letter
  // tokens.
  bool number = token.size() == 3;
  for (char c : token) number = number && c >= '0' && c <= '9';
  if (number) return AspectWithinOrb(chart, aRow, bRow, orb, ArcOfWrittenDegrees(FieldNumber(token)), motion);
  for (AspectGroup group : kHoraryGroups) {
    const AspectGroupRow& g = AspectGroupRowOf(group);
    if (token != Ru(g.code)) continue;
    for (int i = 0; i < g.count; ++i)
      if (AspectWithinOrb(chart, aRow, bRow, orb, AngleOf(g.aspects[i]), motion)) return true;
    return false;
  }
  if (token == Ru("ПРЛ")) return DeclinationWithinOrb(chart, aRow, bRow, +1, orb, motion);
  if (token == Ru("КПР")) return DeclinationWithinOrb(chart, aRow, bRow, -1, orb, motion);
  return false;
}

}  // namespace vm::horary
