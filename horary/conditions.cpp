/*
 * Decides whether one condition line of a rule holds for a chart. HoraryConditionEval builds an
 * Evaluation for the line, and its run() finds the column where ']' or '}' closes the condition;
 * that column picks the form to test, and '}' reverses the answer. The forms read fields, tokens
 * and numbers at fixed columns and compare them with the chart's positions, its finished result
 * texts and the significators held in the state. Form 17 can also leave a relation request in that
 * shared state. RuleSectionFilter first rejects lines meant for another kind of judgement.
 */
#include "horary/conditions.h"

#include "horary/aspectwords.h"
#include "horary/horarydignities.h"
#include "horary/letters.h"
#include "horary/light.h"
#include "horary/objectfields.h"
#include "horary/relations.h"
#include "chart/chartaccessors.h"
#include "chart/criticaldegree.h"
#include "chart/dignities.h"
#include "chart/planetrowresults.h"
#include "core/cp1251.h"
#include "core/fixedstars.h"
#include "core/timebase.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm::horary {
namespace {

// Distances from the Sun in degrees: 0.2833333 is 17 minutes of arc. The three bounds divide the
// arc between the tokens КАЗ, СОЖ and ЛУЧ, and the comparisons with them are strict.
constexpr double kCazimi = 0.2833333, kCombust = 8.5, kBeams = 17;

// Columns count from 1. Reading past the end gives a blank, so the forms can probe short lines
// without checking their length.
char at(std::string_view line, int column) {
  return column >= 1 && static_cast<size_t>(column) <= line.size() ? line[column - 1] : ' ';
}

std::string_view columns(std::string_view line, int from, int count) {
  if (from < 1 || static_cast<size_t>(from) > line.size()) return {};
  return line.substr(from - 1, count);
}

int number(std::string_view line, int from, int count) { return FieldNumber(columns(line, from, count)); }

bool isObject(RuleObjectNumber n) { return n.value >= 1 && n.value <= 33; }
bool validLongitude(double x) { return x >= 0 && x < 360; }
int signOf(double lon) { return static_cast<int>(std::trunc(lon / 30)) + 1; }
// Signs run from 1 to 12: 3 gives 9, 7 gives 1, and 6 gives 12 rather than 0.
int oppositeSign(int g) { return g + 6 > 12 ? g - 6 : g + 6; }

// Houses of a group number 13..19, or the house itself for 1..12.
bool houseInGroup(int h, int nn) {
  // Groups 13 to 16 are halves of the wheel; 15 runs over the Ascendant through houses 10, 11, 12,
  // 1, 2 and 3. Groups 17 to 19 go by the remainder of 3, so 17 is 1, 4, 7 and 10, the angular
  // houses.
  if (h < 1 || h > 12) return false;
  switch (nn) {
    case 13: return h >= 7;
    case 14: return h <= 6;
    case 15: return h >= 10 || h <= 3;
    case 16: return h >= 4 && h <= 9;
    case 17: return h % 3 == 1;
    case 18: return h % 3 == 2;
    case 19: return h % 3 == 0;
    default: return nn == h;
  }
}

bool signInGroup(int g, int nn) {
  // The numbers 13 to 19 mean something else here than for houses: 13 to 16 take every fourth sign
  // (13 is 1, 5 and 9, the fire signs), 17 to 19 every third (17 is 1, 4, 7 and 10, the cardinal
  // signs).
  if (g < 1 || g > 12) return false;
  switch (nn) {
    case 13: return g % 4 == 1;
    case 14: return g % 4 == 2;
    case 15: return g % 4 == 3;
    case 16: return g % 4 == 0;
    case 17: return g % 3 == 1;
    case 18: return g % 3 == 2;
    case 19: return g % 3 == 0;
    default: return nn == g;
  }
}

// The objects a field designates, as a list of the ones to test.
std::vector<RuleObjectNumber> objectsOf(const FieldObjects& f) {
  std::vector<RuleObjectNumber> v;
  if (f.isList) {
    for (RuleObjectNumber n : f.list)
      if (n != kNone) v.push_back(n);
  } else {
    // Empty places are dropped, and a second object equal to the first is not listed twice.
    if (f.first != kNone) v.push_back(f.first);
    if (f.second != kNone && f.second != f.first) v.push_back(f.second);
  }
  return v;
}

bool isRetrograde(const ChartStore& store, RuleObjectNumber n) {
  // Cusps leave here because they have no motion and the mark below is looked up by body.
  if (!isObject(n) || n >= ruleobj::FirstCusp) return false;
  BodyIndex b = RuleObjectToBodyIndex(n);
  switch (b.value) {
    // Some bodies have a fixed answer whatever the chart's marks say: Proserpina counts as
    // retrograde, while the Sun, the Moon, Selena and the Part of Fortune never do. The South Node
    // borrows the mark of the North Node.
    case body::Proserpina.value: return true;
    case body::Sun.value:
    case body::Moon.value:
    case body::Selena.value:
    case body::PartOfFortune.value: return false;
    case body::SouthNode.value: b = body::NorthNode; break;
    default: break;
  }
  return store.positions.retrogradeMark[b] == 'R';
}

// Lives for a single line: it holds references and a view of its arguments, so all of them must
// outlast it. s_ is another name for the significators inside state_, not a copy.
class Evaluation {
 public:
  Evaluation(const ChartContext& chart, std::string_view line, JudgementKind kind,
             const JudgementContext& ctx, JudgementState& state)
      : chart_(chart), line_(line), kind_(kind), ctx_(ctx), state_(state), s_(state.significators) {}

  bool run() {
    // Positions are kept as columns counted from 1, with 0 for a missing sign; 0 equals no form's
    // column, so an absent bracket selects nothing.
    size_t close = line_.find(']'), brace = line_.find('}');
    r_ = close == std::string_view::npos ? 0 : static_cast<int>(close) + 1;
    b_ = brace == std::string_view::npos ? 0 : static_cast<int>(brace) + 1;
    size_t chain = line_.find("+[");
    chainAt_ = chain == std::string_view::npos ? 0 : static_cast<int>(chain) + 1;

    // A line of another section is false at once, before '}' is considered, so a negated condition
    // cannot come true in a judgement it does not belong to.
    if (kind_ != JudgementKind::LostObject && !RuleSectionFilter(line_, kind_, ctx_.chartKind, state_))
      return false;

    const bool horaryAnswer = kind_ == JudgementKind::HoraryAnswer;
    const bool moonVoidLine = columns(line_, 5, 7) == Ru("ЛУНАБКС");
    bool flag = false;
    // On a search chart RuleSectionFilter has already applied a '}' in column 4, and reversing the
    // answer here would undo that.
    tryForm(
        4, false, [&] { return ctx_.chartKind == ChartKind::SearchHorary; }, flag, /*negatable=*/false);
    tryForm(
        6, false, [&] { return searchScoreForm(); }, flag);
    // The void Moon test and the single-object test close in the same column 12, so the words in
    // columns 5 to 11 decide which one runs. A result text longer than five characters stands for
    // a void Moon.
    if (moonVoidLine) tryForm(
        12, false, [&] { return chart_.results.voidMoonText.size() > 5; }, flag);
    if (horaryAnswer) tryForm(
        8, false, [&] { return topicForm(); }, flag);
    if (!moonVoidLine) tryForm(
        12, false, [&] { return singleObjectForm(); }, flag);
    tryForm(
        17, true, [&] { return relationForm(false); }, flag);
    tryForm(
        23, true, [&] { return relationForm(true); }, flag);
    if (!horaryAnswer) tryForm(
        8, false, [&] { return moonForm(); }, flag);
    tryForm(
        18, true, [&] { return degreeRangeForm(); }, flag);
    tryForm(
        20, true, [&] { return lightForm(); }, flag);
    tryForm(
        21, true, [&] { return fixedStarForm(); }, flag);
    // Each form that runs overwrites flag, so when ']' and '}' stand in the columns of two
    // different forms, the later one in the order above gives the answer.
    return flag;
  }

 private:
  const ChartContext& chart_;
  std::string_view line_;
  JudgementKind kind_;
  const JudgementContext& ctx_;
  JudgementState& state_;
  const SignificatorState& s_;
  int r_ = 0, b_ = 0, chainAt_ = 0;

  // Evaluates form c when its bracket stands in column c; '}' negates it. The late forms
  // only when no chained condition begins before their bracket.
  template <typename Form>
  void tryForm(int c, bool late, Form form, bool& flag, bool negatable = true) {
    if (r_ != c && b_ != c) return;
    // The first '}' of the line may belong to a chained condition. With ']' in column 12, "+[" in
    // 13 and '}' in 18, form 18 must not be taken for the close of the first condition.
    if (late && chainAt_ != 0 && chainAt_ <= c) return;
    bool v = form();
    flag = negatable && b_ == c ? !v : v;
  }

  // Form 6: which house class the lost-object search scores favour. One class answers:
  // the highest total, and on equal totals the nearer class (angular before succedent
  // before cadent), since the nearer place is the one searched first.
  bool searchScoreForm() const {
    const auto& sc = chart_.results.searchScores;
    int total[3] = {0, 0, 0};
    for (int f = 0; f < 5; ++f)
      for (int q = 0; q < 3; ++q) total[q] += sc[3 * f + q];
    // Totals of 4, 6 and 6 give 1, since max_element returns the first of equal values.
    const int winner = static_cast<int>(std::max_element(total, total + 3) - total);  // the first of equals
    auto best = [&](int q) { return q == winner; };
    switch (at(line_, 5)) {
      case cyr::U: return best(0);
      case cyr::S: return best(1);
      case cyr::P: return best(2);
      default: return false;
    }
  }

  // Form 8 of the horary answer: the chosen topic's house or number.
  bool topicForm() const {
    int n = number(line_, 6, 2);
    switch (at(line_, 5)) {
      case cyr::D: return n == s_.topicHouse;
      case cyr::N: return n == s_.topicNumber;
      default: return false;
    }
  }

  // Form 8 of the other runs: the Moon's phase quarter or the lunar day.
  bool moonForm() const {
    if (at(line_, 5) != cyr::L) return false;
    char c6 = at(line_, 6);
    if (c6 == cyr::F) {
      // The arc runs from the Sun forward to the Moon, and Norm360 carries it over 0: Moon at 10
      // and Sun at 350 give 20, the first quarter. An arc of exactly 90 still belongs to the first
      // quarter.
      double e = Norm360(ChartBodyLongitude(chart_.store, body::Moon) - ChartBodyLongitude(chart_.store, body::Sun));
      switch (at(line_, 7)) {
        case '1': return e <= 90;
        case '2': return e > 90 && e <= 180;
        case '3': return e > 180 && e <= 270;
        case '4': return e > 270;
        default: return false;
      }
    }
    if (c6 >= '0' && c6 <= '3') {
      const std::string& day = chart_.results.lunarDayText;
      // Only the number before the dash is compared; a text without a dash matches no day.
      size_t dash = day.find('-');
      if (dash == std::string::npos) return false;
      return FieldNumber(std::string_view(day).substr(0, dash)) == number(line_, 6, 2);
    }
    return false;
  }

  // "Ж": contacts of the first object with malefics, read from its planet-table row.
  bool malefics(RuleObjectNumber first) const {
    if (!isObject(first)) return false;
    int row = RuleObjectToTableRow(first);
    char m = at(line_, 11);
    // Column 11 can narrow the row to applying or separating contacts before the search; another
    // character there keeps both.
    RowMotionFilter filter = m == cyr::S   ? RowMotionFilter::ApplyingOnly
                             : m == cyr::R ? RowMotionFilter::SeparatingOnly
                                           : RowMotionFilter::All;
    std::string text;
    PlanetTableRowText(chart_, row, kRowCurrentChart, text, filter);
    // Looks for the aspect byte followed by the partner's glyph. Squares are searched with a blank
    // between the two, oppositions and conjunctions without, so this has to agree with the spacing
    // of the row text.
    auto has = [&](char aspect, bool blank, char glyph) {
      std::string needle(1, aspect);
      if (blank) needle += ' ';
      needle += glyph;
      return text.find(needle) != std::string::npos;
    };
    const char conj = '\xCA', opp = '\xD1', sq = '\xCD';
    // The rows write Saturn with its second glyph 'l'; 'm' is kept for other writers.
    auto hard = [&](char g) { return has(sq, true, g) || has(opp, false, g); };
    auto conjunct = [&](char g) { return has(conj, false, g); };
    auto saturnHard = [&] { return hard('m') || hard('l'); };
    // The sets grow from one another: A and B hold hard aspects and conjunctions to 'f' and
    // Saturn, C, E and G add further partners. In column 10 a small letter asks for hard aspects
    // alone and its capital adds conjunctions; cyr::S adds only those of B.
    bool A = hard('f') || saturnHard();
    bool B = conjunct('f') || conjunct('m') || conjunct('l');
    bool C = B || conjunct('o') || conjunct('r') || conjunct('w');
    bool E = A || hard('o') || hard('r') || hard('w');
    bool G = A || hard('[') || hard('_') || hard('`') || hard('b') || hard('j');
    switch (at(line_, 10)) {
      case cyr::r: return A;
      case cyr::R: return A || B;
      case cyr::z: return E;
      case cyr::Z: return E || C;
      case cyr::s: return G;
      case cyr::S: return G || B;
      case cyr::g: return G || E;
      case cyr::G: return G || E || C;
      default: return false;
    }
  }

  // Class of an aspect of the Moon for "А0" + digit.
  int moonAspectClass() const {
    std::string_view which = columns(line_, 6, 2);
    MoonAspectGlyphs m = ReadMoonAspectText(chart_.results.moonAspectText);
    unsigned char g = 0;
    // The two letters choose which of the Moon's aspects is classed: the next applying, the last
    // separating or the final one. The final one counts as missing while the Moon is void.
    if (which == Ru("АС")) g = m.nextApplying ? m.nextApplyingAspect : 0;
    else if (which == Ru("АЛ")) g = m.lastSeparating ? m.lastSeparatingAspect : 0;
    else if (which == Ru("АЗ")) g = chart_.results.voidMoonText.size() > 5 ? 0 : (m.final ? m.finalAspect : 0);
    else return kNone.value;
    return g ? AspectClassOfGlyph(g) : kNone.value;
  }

  // Form 12: a state test on the first and second object of one field.
  bool singleObjectForm() const {
    std::string_view token = columns(line_, 9, 3);
    if (token.size() >= 2 && token.substr(0, 2) == Ru("А0")) {
      if (!(columns(line_, 6, 2) == Ru("АС") || columns(line_, 6, 2) == Ru("АЛ") ||
            columns(line_, 6, 2) == Ru("АЗ")))
        return false;
      int cls = moonAspectClass();
      char d = at(line_, 11);
      // The digit in column 11 is the class from AspectClassOfGlyph: a square is class 2 and
      // satisfies "А02", a trine is class 1 and does not.
      return cls != kNone.value && d >= '0' && d <= '9' && cls == d - '0';
    }
    FieldObjects f = ReadObjectField(chart_, line_, 5, s_);
    if (f.isList) return false;
    RuleObjectNumber first = f.first, second = f.second;
    // One fitting object of the two is enough. The range check comes before the test, so the
    // lambdas below can rely on a number within 1..33.
    auto either = [&](auto test) { return (isObject(first) && test(first)) || (isObject(second) && test(second)); };
    auto lon = [&](RuleObjectNumber n) { return RuleObjectLongitude(chart_, n); };
    const double sun = ChartBodyLongitude(chart_.store, body::Sun);
    auto sunArc = [&](RuleObjectNumber n) { return AngularDistance(sun - lon(n)); };
    auto sameSignAsSun = [&](RuleObjectNumber n) {
      return std::trunc(lon(n) / 30) == std::trunc(sun / 30);
    };
    // If the Sun is itself one of the objects, the three solar tokens fail; its arc of 0 would
    // otherwise pass as КАЗ.
    const bool sunNamed = first == ruleobj::Sun || second == ruleobj::Sun;
    const bool objects = isObject(first) || isObject(second);

    // With option 12 ticked the body must also share the Sun's sign: a body at 32 and the Sun at
    // 29 are 3 degrees apart but in different signs, so it counts only while the option is off.
    // ЛУЧ treats option 13 in the same way.
    if (token == Ru("СОЖ"))
      return objects && !sunNamed && either([&](RuleObjectNumber n) {
               double d = sunArc(n);
               return d > kCazimi && d < kCombust && (sameSignAsSun(n) || !ctx_.options.ticked(12));
             });
    if (token == Ru("ЛУЧ"))
      return objects && !sunNamed && either([&](RuleObjectNumber n) {
               double d = sunArc(n);
               return d > kCombust && d < kBeams && (sameSignAsSun(n) || !ctx_.options.ticked(13));
             });
    if (token == Ru("КАЗ"))
      return objects && !sunNamed && either([&](RuleObjectNumber n) { return sunArc(n) < kCazimi; });
    if (token == Ru("КРГ"))
      return either([&](RuleObjectNumber n) { return validLongitude(lon(n)) && CriticalDegreeMark(lon(n)) == '!'; });
    if (token == Ru("ОСА")) {
      // With option 15 ticked, besiegement counts only while Mars and Saturn stand in one sign.
      bool marsSaturnTogether = std::trunc(ChartBodyLongitude(chart_.store, body::Mars) / 30) ==
                                std::trunc(ChartBodyLongitude(chart_.store, body::Saturn) / 30);
      return either([&](RuleObjectNumber n) {
        return n < ruleobj::FirstCusp && IsBesieged(chart_.store, RuleObjectToBodyIndex(n)) != 0 &&
               (marsSaturnTogether || !ctx_.options.ticked(15));
      });
    }
    if (token == Ru("ПЕР"))
      return isObject(first) && first < ruleobj::FirstCusp &&
             EssentialDignityPoints(chart_.store, RuleObjectToBodyIndex(first)) == 0;
    if (token == Ru("ОБИ") || token == Ru("ИЗГ") || token == Ru("ЭКЗ") || token == Ru("ПАД")) {
      if (!isObject(first) || !isObject(second)) return false;
      // Exile and fall are tested as domicile and exaltation in the opposite sign: Mars in sign 7
      // is looked up in sign 1, its domicile, and so is in exile.
      bool opposite = token == Ru("ИЗГ") || token == Ru("ПАД");
      int g1 = signOf(lon(first)), g2 = signOf(lon(second));
      if (opposite) g1 = oppositeSign(g1), g2 = oppositeSign(g2);
      const BodyIndex b1 = RuleObjectToBodyIndex(first), b2 = RuleObjectToBodyIndex(second);
      bool flag = false;
      if (token == Ru("ОБИ") || token == Ru("ИЗГ")) IsInDomicile(b1, g1, b2, g2, flag);
      else IsInExaltation(b1, g1, b2, g2, flag);
      return flag;
    }
    if (token == Ru("ВКЛ"))
      return either([&](RuleObjectNumber n) {
        double l = lon(n);
        if (!validLongitude(l)) return false;
        // A sign is enclosed when its first degree and the first degree of the next sign fall in
        // the same house. For a longitude of 340 the points are 330 and 0, which is why Norm360 is
        // needed; house 0 is no match.
        double start = 30 * std::trunc(l / 30);
        int h = ChartHouseOfLongitude(chart_.store, start);
        return h != 0 && h == ChartHouseOfLongitude(chart_.store, Norm360(start + 30));
      });
    if (token == Ru("РЕТ")) return either([&](RuleObjectNumber n) { return isRetrograde(chart_.store, n); });
    // Not the reverse of РЕТ for a pair: with one retrograde and one direct object both tokens
    // hold.
    if (token == Ru("ПОС")) return either([&](RuleObjectNumber n) { return !isRetrograde(chart_.store, n); });

    char t = at(line_, 9);
    int nn = number(line_, 10, 2);
    if (t == cyr::Zh) return malefics(first);
    if (t == cyr::V && at(line_, 10) != cyr::K)
      return either([&](RuleObjectNumber n) {
        int h = houseOf(n);
        if (h == 0) return false;
        if (nn == 51) return h == s_.thirdPersonHouse;
        if (nn == 52) return h == s_.quesitedHouse;
        // Counts houses from the third person's house as the first: with that house 7, house 9
        // becomes 3, and house 5 gives -1 and then 11. The special numbers 51 and 52 compare the
        // house before this turn.
        int derived = h - s_.thirdPersonHouse + 1;
        if (derived < 1) derived += 12;
        return nn >= 1 && nn <= 19 && houseInGroup(derived, nn);
      });
    if (t == cyr::D)
      return either([&](RuleObjectNumber n) {
        int h = houseOf(n);
        if (h == 0) return false;
        if (nn == 51) return h == 1;
        if (nn == 52) return h == s_.topicHouse;
        return nn >= 1 && nn <= 19 && houseInGroup(h, nn);
      });
    if (t == cyr::Z)
      return either([&](RuleObjectNumber n) {
        return validLongitude(lon(n)) && nn >= 1 && nn <= 19 && signInGroup(signOf(lon(n)), nn);
      });
    if (t == cyr::G)
      return either([&](RuleObjectNumber n) {
        double l = lon(n);
        // Degrees within a sign count from 1 to 30: longitude 45.2 is 15.2 in its sign and so the
        // 16th degree.
        return validLongitude(l) && static_cast<int>(std::trunc(std::fmod(l, 30.0))) + 1 == nn;
      });
    return false;
  }

  int houseOf(RuleObjectNumber n) const {
    // Cusps have no entry among the bodies, so their house comes from the longitude. For bodies a
    // result outside 1..12 becomes 0, which the callers take as no match.
    if (n >= ruleobj::FirstCusp) return ChartHouseOfLongitude(chart_.store, RuleObjectLongitude(chart_, n));
    int h = ChartHouseOfBody(chart_.store, RuleObjectToBodyIndex(n));
    return h >= 1 && h <= 12 ? h : 0;
  }

  // Forms 17 and 23: two fields and a relation token.
  bool relationForm(bool withOrb) const {
    FieldObjects A = ReadObjectField(chart_, line_, 5, s_), B = ReadObjectField(chart_, line_, 14, s_);
    if (!withOrb) {
      std::string_view four = columns(line_, 9, 4);
      const double la = RuleObjectLongitude(chart_, A.first), lb = RuleObjectLongitude(chart_, B.first);
      // Compares the first objects alone. With la 10 and lb 100 the arc is 270, so the first is
      // eastern; arcs of exactly 0 or 180 satisfy neither token.
      if (four == Ru("ВОСТ"))
        return validLongitude(la) && validLongitude(lb) && Norm360(la - lb) > 180;
      if (four == Ru("ЗАПД"))
        return validLongitude(la) && validLongitude(lb) && Norm360(la - lb) < 180;
      if (columns(line_, 9, 3) == Ru("ОТН") && at(line_, 2) == cyr::I) {
        // Nothing is tested here: the pair and the mode letter of column 12 are stored in the
        // state, and the condition counts as met.
        RelationRequest& r = state_.relation;
        r.pending = true;
        r.a = A.first, r.b = B.first, r.mode = at(line_, 12);
        return true;
      }
    }
    // The orb is put together in minutes, so 01 and 30 give 90; it is used only by form 23.
    int orb = number(line_, 18, 2) * 60 + number(line_, 21, 2);
    auto test = [&](RuleObjectNumber a, RuleObjectNumber b) {
      if (a == kNone || b == kNone) return false;
      return withOrb ? HoraryOrbTokenTest(chart_, line_, a, b, orb) : HoraryRuleTest(chart_, line_, a, b, state_.distance);
    };
    // As soon as one side is a list, the other side takes part with its list or with its first
    // object alone, and its second object is left out.
    if (A.isList || B.isList) {
      std::vector<RuleObjectNumber> as = A.isList ? objectsOf(A) : std::vector<RuleObjectNumber>{A.first};
      std::vector<RuleObjectNumber> bs = B.isList ? objectsOf(B) : std::vector<RuleObjectNumber>{B.first};
      for (RuleObjectNumber a : as)
        for (RuleObjectNumber b : bs)
          if (test(a, b)) return true;
      return false;
    }
    if (test(A.first, B.first)) return true;
    // A second object equal to the first is skipped, so a pair already tried is not tested again.
    if (A.second != A.first && test(A.second, B.first)) return true;
    if (B.second != B.first && test(A.first, B.second)) return true;
    if ((A.second != A.first || B.second != B.first) && test(A.second, B.second)) return true;
    return false;
  }

  // Form 18: a longitude between two whole degrees.
  bool degreeRangeForm() const {
    FieldObjects f = ReadObjectField(chart_, line_, 5, s_, FieldUse::SingleOnly);
    int a = number(line_, 11, 3), b = number(line_, 15, 3);
    for (RuleObjectNumber n : objectsOf(f)) {
      double l = RuleObjectLongitude(chart_, n);
      // Both bounds are included as whole degrees: 120 to 150 takes in 150.0 but not 150.2.
      if (validLongitude(l) && a <= l && l <= b) return true;
    }
    return false;
  }

  // Form 20: a named third planet collects or translates the light of two objects.
  bool lightForm() const {
    FieldObjects f1 = ReadObjectField(chart_, line_, 5, s_), f2 = ReadObjectField(chart_, line_, 9, s_),
                 f3 = ReadObjectField(chart_, line_, 17, s_);
    std::string_view token = columns(line_, 13, 3);
    bool collection = token == Ru("ССВ");
    if (!collection && token != Ru("ПСВ")) return false;
    auto firsts = [](const FieldObjects& f) {
      return f.isList ? objectsOf(f) : std::vector<RuleObjectNumber>{f.first};
    };
    std::vector<RuleObjectNumber> thirds = firsts(f3);
    // An empty list of third planets still gets one place, otherwise the innermost loop would not
    // run and the search without a named planet would be lost.
    if (thirds.empty()) thirds.push_back(kNone);
    for (RuleObjectNumber a : firsts(f1))
      for (RuleObjectNumber b : firsts(f2))
        for (RuleObjectNumber q : thirds) {
          if (!isObject(a) || !isObject(b)) continue;
          // A named planet is passed inside the mode number as its row plus kNamedThirdPlanet; 0
          // names none. A text that is not empty means that the light was found.
          int mode = isObject(q) ? RuleObjectToTableRow(q) + kNamedThirdPlanet : 0;
          int ra = RuleObjectToTableRow(a), rb = RuleObjectToTableRow(b);
          std::string text = collection ? CollectionOfLightText(chart_, ra, rb, mode, ctx_.options)
                                        : TranslationOfLightText(chart_, ra, rb, mode, ctx_.options);
          if (!text.empty()) return true;
        }
    return false;
  }

  // Form 21: a fixed star given by its longitude of the year 2000, where it stands at the chart.
  bool fixedStarForm() const {
    FieldObjects f = ReadObjectField(chart_, line_, 5, s_, FieldUse::SingleOnly);
    // Degrees and minutes are joined before the star is moved to the chart's time: 150 and 30 give
    // 150.5. The orb further down is in minutes, so 090 allows less than 1.5 degrees.
    const double star =
        StarLongitudeOf2000Place(number(line_, 11, 3) + number(line_, 15, 2) / 60.0, chart_.store.currentChartT);
    double orb = number(line_, 18, 3) / 60.0;
    for (RuleObjectNumber n : objectsOf(f)) {
      double l = RuleObjectLongitude(chart_, n);
      if (validLongitude(l) && AngularDistance(l - star) < orb) return true;
    }
    return false;
  }
};

}  // namespace

bool RuleSectionFilter(std::string_view condition, JudgementKind kind,
                       ChartKind chartKind, const JudgementState& state) {
  if (chartKind == ChartKind::SearchHorary) {
    // On a search chart columns 2 and 3 hold a topic number instead of a section letter. 0 fits
    // every topic, and '}' in column 4 makes the line apply to all topics but the one named.
    int n = number(condition, 2, 2);
    bool applies = n == state.significators.topicNumber || n == 0;
    return at(condition, 4) == '}' ? !applies : applies;
  }
  const char section = at(condition, 2);
  switch (kind) {
    case JudgementKind::Election:
      switch (section) {
        case cyr::V: return true;
        case cyr::B: return state.electionKind == ElectionKind::Marriage;
        case cyr::Z: return state.electionKind == ElectionKind::Business;
        case cyr::N: return state.electionKind == ElectionKind::RealEstate;
        default: return false;
      }
    // The horary answer and the preliminary judgement divide the lines by the letter in column 2,
    // so no line is used by both.
    case JudgementKind::HoraryAnswer: return section != cyr::P;
    case JudgementKind::Preliminary: return section == cyr::P;
    case JudgementKind::LostObject: return true;
  }
  return false;
}

bool HoraryConditionEval(const ChartContext& chart, std::string_view condition, JudgementKind kind,
                         const JudgementContext& context, JudgementState& state) {
  return Evaluation(chart, condition, kind, context, state).run();
}

}  // namespace vm::horary
