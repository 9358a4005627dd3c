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
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/timebase.h"

#include <cmath>
#include <vector>

namespace vm::horary {
namespace {

constexpr double kSeptile = 360.0 / 7;

std::string_view columns(std::string_view line, int from, int count) {
  if (from < 1 || static_cast<size_t>(from) > line.size()) return {};
  return line.substr(from - 1, count);
}

char at(std::string_view line, int column) {
  return column >= 1 && static_cast<size_t>(column) <= line.size() ? line[column - 1] : ' ';
}

bool isObject(RuleObjectNumber n) { return n.value >= 1 && n.value <= 33; }

int signOf(double longitude) { return static_cast<int>(std::trunc(longitude / 30)) + 1; }
bool validLongitude(double x) { return x >= 0 && x < 360; }

// Aspect texts of the aspect-list tokens, in the order they are tried.
struct TokenTexts {
  const char* token;  // UTF-8
  std::vector<std::string> texts;
  bool reception = false;
};

const std::vector<TokenTexts>& tokenTable() {
  static const std::vector<TokenTexts> table = [] {
    auto g = [](unsigned char c) { return std::string(1, static_cast<char>(c)); };
    const std::string conj = g(202), semisext = g(211), semisq = g(215), sext = g(203),
                      sq = g(205) + " ", trine = g(207), sesqui = g(216), quinc = g(213),
                      opp = g(209);
    std::vector<TokenTexts> t = {
        {"000", {conj}},
        {"030", {semisext}},
        {"045", {semisq}},
        {"060", {sext}},
        {"090", {sq}},
        {"120", {trine}},
        {"135", {sesqui}},
        {"150", {quinc}},
        {"180", {opp}},
        {"ААА", {conj, opp, sext, semisext, sq, quinc, sesqui, semisq, trine}},
        {"МММ", {conj, sq, opp, sext, trine}},
        {"ННН", {sq, opp}},
        {"ГГГ", {sext, trine}},
        {"072", {"72\xB0 "}},
        {"036", {"36\xB0 "}},
        {"144", {"144\xB0 "}},
        {"108", {"108\xB0 "}},
        {"051", {"51\xB0 "}},
        {"020", {"20\xB0 "}},
        {"040", {"40\xB0 "}},
        {"080", {"80\xB0 "}},
        {"100", {"100\xB0 "}},
        {"ПРЛ", {g(230) + " "}},
        {"КПР", {g(231) + " "}},
        {"ВРУ", {Ru("ВР-У  ")}, true},
        {"ВРЭ", {Ru("ВР-Э  ")}, true},
        {"ВРИ", {Ru("ВР-И  ")}, true},
        {"ВРП", {Ru("ВР-П  ")}, true},
    };
    return t;
  }();
  return table;
}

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
  if (label.empty()) return false;
  bool byAntiscia = motion == cyr::o || motion == cyr::s || motion == cyr::r;
  std::string suffix = reception ? "," : byAntiscia ? " A  ("
                                                    : "  (";
  size_t at = list.find(aspectText + label + suffix);
  if (at == std::string::npos) return false;
  if (reception) return true;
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
  double d = AngularDistance(AngularDistance(RowLongitudeNow(chart, bRow) - RowLongitudeNow(chart, aRow)) - angle);
  double later = AngularDistance(
      AngularDistance(RowLongitudeLater(chart, bRow) - RowLongitudeLater(chart, aRow)) - angle);
  if (!(d > 0 && d < orbMinutes / 60.0)) return false;
  if (motion == cyr::S) return later <= d;
  if (motion == cyr::R) return later >= d;
  return true;
}

bool DeclinationWithinOrb(const ChartContext& chart, int aRow, int bRow, int kind, int orbMinutes,
                          char motion) {
  double da = RowDeclinationNow(chart, aRow), db = RowDeclinationNow(chart, bRow);
  double la = RowDeclinationLater(chart, aRow), lb = RowDeclinationLater(chart, bRow);
  double d, later;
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
  std::string_view four = columns(condition, 9, 4), three = columns(condition, 9, 3);
  const double la = RuleObjectLongitude(chart, a), lb = RuleObjectLongitude(chart, b);
  const bool both = isObject(a) && isObject(b) && validLongitude(la) && validLongitude(lb);
  if (four == Ru("ОДНА")) return a == b && isObject(a);
  if (four == Ru("ЗНАК")) return both && a != b && signOf(la) == signOf(lb);
  if (four == Ru("ГРАД"))
    return both && a != b && std::trunc(la - 30 * std::trunc(la / 30)) == std::trunc(lb - 30 * std::trunc(lb / 30));
  if (four == Ru("ДОММ")) {
    if (!both || a == b) return false;
    int ha = ChartHouseOfLongitude(chart.store, la);
    return ha != 0 && ha == ChartHouseOfLongitude(chart.store, lb);
  }
  if (four == Ru("РАСС")) {
    distance.pending = true;
    distance.a = la, distance.b = lb;
    return true;
  }
  const char motion = at(condition, 12);
  for (const TokenTexts& t : tokenTable()) {
    if (three != Ru(t.token)) continue;
    for (const std::string& text : t.texts)
      if (aspectListTokenTest(chart, a, b, text, motion, t.reception)) return true;
    return false;
  }
  return false;
}

bool HoraryOrbTokenTest(const ChartContext& chart, std::string_view condition, RuleObjectNumber a,
                        RuleObjectNumber b, int orb) {
  if (!isObject(a) || !isObject(b)) return false;
  int aRow = RuleObjectToTableRow(a), bRow = RuleObjectToTableRow(b);
  std::string_view token = columns(condition, 9, 3);
  const char motion = at(condition, 12);
  bool number = token.size() == 3;
  for (char c : token) number = number && c >= '0' && c <= '9';
  auto anyOf = [&](std::initializer_list<double> angles) {
    for (double angle : angles)
      if (AspectWithinOrb(chart, aRow, bRow, orb, angle, motion)) return true;
    return false;
  };
  if (number) {
    int n = FieldNumber(token);
    return AspectWithinOrb(chart, aRow, bRow, orb, n == 51 ? kSeptile : n, motion);
  }
  if (token == Ru("ААА")) return anyOf({0, 180, 60, 45, 30, 150, 135, 120, 90});
  if (token == Ru("МММ")) return anyOf({0, 180, 90, 120, 60});
  if (token == Ru("ННН")) return anyOf({180, 90});
  if (token == Ru("ГГГ")) return anyOf({120, 60});
  if (token == Ru("ПРЛ")) return DeclinationWithinOrb(chart, aRow, bRow, +1, orb, motion);
  if (token == Ru("КПР")) return DeclinationWithinOrb(chart, aRow, bRow, -1, orb, motion);
  return false;
}

}  // namespace vm::horary
