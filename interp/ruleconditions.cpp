// The entry and the chain of the rule conditions, the readers they share, and the forms
// that relate two objects: the relation condition (with its wildcards and its degree
// variant) and the midpoint condition.
#include "interp/ruleconditions.h"

#include "chart/rulerships.h"
#include "core/aspectgroups.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "interp/ruledignities.h"
#include "interp/ruleevaluation.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <span>

namespace vm {
namespace rules {
namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The relation codes of columns 6-8.
enum class RelationKind {
  SameObject,       // "ОДН"
  SameSign,         // "ЗНК"
  SameDegree,       // "ГРД"
  SameHouse,        // "ДОМ"
  East,             // "ВОС": the first object east of the second
  West,             // "ЗАП"
  Antiscion,        // "АНТ"
  ContraAntiscion,  // "КАН"
  Marks,            // any of the aspect marks
};

struct RelationCode {
  RelationKind kind = RelationKind::Marks;
  std::vector<std::string> marks;  // Windows-1251
};

// Built once, on the first call, and shared by every evaluation afterwards. The keys pass through
// Ru because a rule line is compared with them byte for byte in Windows-1251; a plain literal of
// this source would not match.
const std::map<std::string, RelationCode>& relationCodes() {
  static const std::map<std::string, RelationCode> table = [] {
    std::map<std::string, RelationCode> t;
    auto kind = [&](const char* code, RelationKind k) { t[Ru(code)] = {k, {}}; };
    auto marks = [&](const char* code, std::initializer_list<const char*> ms) {
      RelationCode r;
      for (const char* m : ms) r.marks.push_back(Ru(m));
      t[Ru(code)] = r;
    };
    kind("ОДН", RelationKind::SameObject);
    kind("ЗНК", RelationKind::SameSign);
    kind("ГРД", RelationKind::SameDegree);
    kind("ДОМ", RelationKind::SameHouse);
    kind("ВОС", RelationKind::East);
    kind("ЗАП", RelationKind::West);
    kind("АНТ", RelationKind::Antiscion);
    kind("КАН", RelationKind::ContraAntiscion);
    // One angle by its three digits, the parallels by their codes, each marked as the
    // planet-table rows mark it; a group by any of its aspects' marks.
    auto mark = [&](const std::string& code, std::span<const Aspect> aspects) {
      RelationCode r;
      for (Aspect a : aspects) r.marks.push_back(AspectRowOf(a).tableMark);
      t[code] = r;
    };
    for (const AspectRow& r : kAspectRows) {
      // The aspects of declination have no angle of their own to write in three digits, so they
      // are left to the two letter codes entered after the loop.
      if (OfDeclinations(r.aspect)) continue;
      const std::string digits = std::to_string(r.degrees);
      // Pads the angle to the three columns a code occupies: 0 becomes "000", 60 becomes "060",
      // 180 stays. An angle of four digits would wrap the unsigned subtraction, so the degrees in
      // kAspectRows must stay below 1000.
      mark(std::string(3 - digits.size(), '0') + digits, {&r.aspect, 1});
    }
    constexpr Aspect kParallel[] = {Aspect::Parallel}, kContraparallel[] = {Aspect::Contraparallel};
    mark(Ru("ПРЛ"), kParallel);
    mark(Ru("КПР"), kContraparallel);
    // The two trailing blanks belong to the mark: hasAspectMark appends the other object's glyph
    // straight after them and compares the start of the entry, so trimming them would stop the
    // match.
    marks("ВРУ", {"ВР-У  "});
    marks("ВРЭ", {"ВР-Э  "});
    marks("ВРИ", {"ВР-И  "});
    marks("ВРП", {"ВР-П  "});
    for (const AspectGroupRow& g : kAspectGroupRows) mark(Ru(g.code), {g.aspects.data(), std::size_t(g.count)});
    return t;
  }();
  return table;
}

// Counts signs from 1: 29.9 gives 1, 30 gives 2. The argument must lie in 0..360 without 360
// itself; the -100 that longitudeOf returns for no position would give -2, so callers rule it out
// first.
int signOf(double p) { return static_cast<int>(std::trunc(p / 30)) + 1; }

}  // namespace

// Accepts leading blanks, one sign, then digits up to the very end: " 7" is 7 and "-05" is -5,
// while "7 " and "+" are not readable. The digits read so far stay in value even then, so readable
// has to be checked separately. Nothing guards against overflow; the fields read here are two or
// three columns wide.
RuleField ReadRuleField(std::string_view f) {
  RuleField r;
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  int sign = 1;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) sign = f[i++] == '-' ? -1 : 1;
  std::size_t digits = i;
  while (i < f.size() && isDigit(f[i])) r.value = r.value * 10 + (f[i++] - '0');
  r.value *= sign;
  r.readable = i > digits && i == f.size();
  return r;
}

// Columns count from 1, as the rule format does. A column outside the line gives '\0', which
// equals no bracket, letter or digit, so callers can test a position without checking the length.
char RuleEvaluation::at(int column) const {
  return column >= 1 && static_cast<std::size_t>(column) <= line_.size() ? line_[column - 1] : '\0';
}

// A range that runs past the end of the line is cut short rather than refused, so the result may
// be narrower than asked; one that starts past the end is empty.
std::string_view RuleEvaluation::columns(int first, int last) const {
  if (first < 1 || static_cast<std::size_t>(first) > line_.size() || last < first) return {};
  return line_.substr(first - 1, last - first + 1);
}

// Has to be the last step of a form, since it inverts whatever the tests have gathered in result.
// An unreadable condition is not inverted: its false would otherwise turn into a condition that
// holds.
void RuleEvaluation::closeForm(int column, bool readable) {
  if (at(column) == '}' && readable) result = !result;
}

// Number 0 is Chiron and is looked up apart from the mapped range 1..21. Cusps and other numbers
// are not reported as missing, so longitudeOf has to deal with them itself.
bool RuleEvaluation::missing(RuleObjectNumber n) const {
  if (n.value == 0) return c_.missing[body::Chiron];
  return n.value >= 1 && n.value <= 21 && c_.missing[RuleObjectToBodyIndex(n)];
}

// Returns -100 when there is no position, a value outside the circle that callers can tell from a
// real longitude. Cusp objects follow the 21 bodies, so object 22 is cusp 1 and object 33 is cusp
// 12.
double RuleEvaluation::longitudeOf(RuleObjectNumber n) const {
  if (missing(n)) return -100;
  if (n.value == 0) return c_.longitude[body::Chiron];
  if (n.value >= 1 && n.value <= 21) return c_.longitude[RuleObjectToBodyIndex(n)];
  // The angles are the place's also where the cusps are the polar system's.
  if (n >= ruleobj::FirstCusp && n <= ruleobj::LastCusp) return c_.cuspPoint(n.value - 21);
  return -100;
}

// Both bounds are needed: rowCount may be set on a chart whose texts are not filled in, as
// RuleConditionFault does. The static empty string gives the returned reference something that
// outlives the call.
const std::string& RuleEvaluation::rowOf(RuleObjectNumber n) const {
  static const std::string empty;
  int row = RuleObjectToTableRow(n);
  return row >= 1 && row <= c_.rowCount && row < static_cast<int>(c_.rowTexts.size()) ? c_.rowTexts[row]
                                                                                      : empty;
}

int RuleEvaluation::houseOfBody(RuleObjectNumber n) const {
  return n.value >= 1 && n.value <= 21 && !missing(n) ? c_.houseOf(c_.longitude[RuleObjectToBodyIndex(n)]) : 0;
}

bool RuleEvaluation::shown(RuleObjectNumber n) const {
  return n.value >= 1 && n.value <= 21 && c_.shown[RuleObjectToBodyIndex(n)];
}

// A sign without the wanted ruler comes back as a non-planet and is turned into None, which the
// callers drop. The second ruler is taken by the rule for cusps, unlike signRulerOf, which uses
// the table for bodies.
RuleObjectNumber RuleEvaluation::cuspRuler(int house, bool second) const {
  if (!hasHouses() || house < 1 || house > 12) return ruleobj::None;
  int sign = signOf(c_.cuspPoint(house));
  const BodyIndex b = second ? SecondRulerOfSign(sign) : ModernRulerOfSign(sign);
  return body::IsPlanet(b) ? BodyIndexToRuleObject(b) : ruleobj::None;
}

// Takes only bodies 1..21, so neither Chiron as 0 nor a cusp has a sign ruler here. The range
// check on the longitude also catches the -100 of a missing body before signOf could make a false
// sign of it.
RuleObjectNumber RuleEvaluation::signRulerOf(RuleObjectNumber n, bool second) const {
  if (n.value < 1 || n.value > 21) return ruleobj::None;
  double p = longitudeOf(n);
  if (p < 0 || p >= 360) return ruleobj::None;
  int sign = signOf(p);
  const BodyIndex b = second ? SecondRulerOfSignForBody(sign) : ModernRulerOfSign(sign);
  return body::IsPlanet(b) ? BodyIndexToRuleObject(b) : ruleobj::None;
}

// Turns a letter and a two-digit number into the objects they stand for: up to two candidates, or
// a list for the bodies of a house. A valid letter that yields nobody leaves the candidates empty
// and stays readable, so the condition simply does not hold.
RulePosition RuleEvaluation::position(char positionLetter, int numberColumn) const {
  RulePosition p;
  RuleField nn = field(numberColumn, numberColumn + 1);
  if (!nn.readable) noteFault("ожидался номер объекта двумя цифрами");
  const int n = nn.value;
  switch (positionLetter) {
    case letter::P:
      // 77 and 88 are wildcards that relationWildcards has already tried by rewriting the line;
      // they must not pass on as object numbers.
      if (n != 77 && n != 88) p.candidates[0] = RuleObjectNumber{n};
      break;
    case letter::K:
      if (hasHouses() && n >= 1 && n <= 12) p.candidates[0] = ruleobj::OfCusp(n);
      break;
    case letter::U: p.candidates[0] = cuspRuler(n, false); break;
    case letter::S:
      p.candidates = {{cuspRuler(n, false), cuspRuler(n, true)}};
      break;
    case letter::D: p.candidates[0] = signRulerOf(RuleObjectNumber{n}, false); break;
    case letter::I:
      p.candidates = {{signRulerOf(RuleObjectNumber{n}, false), signRulerOf(RuleObjectNumber{n}, true)}};
      break;
    case letter::Ee:
      p.isList = true;
      if (hasHouses())
        for (RuleObjectNumber b{1}; b.value <= 20; ++b)
          if (houseOfBody(b) == n) p.list.push_back(b);
      break;
    default: p.readable = false;
  }
  for (RuleObjectNumber& c : p.candidates)
    if (missing(c)) c = ruleobj::None;
  // A sign whose second ruler equals its first would otherwise be tested twice. This follows the
  // removal of missing bodies, so a missing first ruler does not suppress a present second one.
  if (p.candidates[1] == p.candidates[0]) p.candidates[1] = ruleobj::None;
  return p;
}

namespace {

// The entries of a planet-table row, each without its closing ','.
template <typename F>
bool anyEntry(const std::string& row, F&& test) {
  std::size_t start = 0;
  while (start < row.size()) {
    std::size_t end = row.find(',', start);
    if (end == std::string::npos) end = row.size();
    if (test(std::string_view(row).substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

// Compares raw bytes because the rows are Windows-1251 while literals in this source are not.
bool isReception(std::string_view entry) { return entry.substr(0, 3) == "\xC2\xD0-"; }  // "ВР-"

}  // namespace

// Tests whether an entry of x's row begins with the mark followed by y's glyph; what comes after
// is ignored. With y equal to 0 the glyph is left out, so the mark with any object satisfies it.
bool RuleEvaluation::hasAspectMark(std::string_view mark, RuleObjectNumber x, RuleObjectNumber y) const {
  std::string needle(mark);
  if (y.value != 0) needle += RuleObjectGlyph(y);
  return anyEntry(rowOf(x), [&](std::string_view e) { return e.substr(0, needle.size()) == needle; });
}

// Receptions are excluded first, because their leading letter could coincide with one of the
// wanted aspect letters.
bool RuleEvaluation::rowHasAspectLetter(RuleObjectNumber n, std::string_view letters) const {
  return anyEntry(rowOf(n), [&](std::string_view e) {
    return !e.empty() && !isReception(e) && letters.find(e[0]) != std::string_view::npos;
  });
}

bool RuleEvaluation::run() {
  if (line_.size() < 13) {
    noteFault("строка короче 13 знаков, а условие занимает не меньше 13");
    return false;
  }
  const char opener = at(1);
  if (opener == '(' || opener == '{') {
    // A condition meant for the other sex returns here, before any form runs: it is false without
    // a fault, and a closing '}' does not invert it.
    if (opener == '(' ? !c_.isFemale() : !c_.isMale()) return false;
  } else if (opener != '[') {
    noteFault("условие должно начинаться со скобки «[» (для женщин «(», для мужчин «{»)");
    return false;
  }
  std::size_t close = line_.find(']'), brace = line_.find('}');
  // Stored as columns from 1, with 0 for a bracket that does not occur. The first bracket of the
  // whole line counts, so brackets of later conditions in the chain do not affect the choice of
  // form.
  firstClose_ = close == std::string_view::npos ? 0 : static_cast<int>(close) + 1;
  firstBrace_ = brace == std::string_view::npos ? 0 : static_cast<int>(brace) + 1;

  bool anyForm = false;
  auto form = [&](bool selected, auto&& evaluate) {
    if (!selected) return;
    // Set before the form runs, so a form that finds its own fault is not also reported as having
    // a misplaced bracket.
    anyForm = true;
    evaluate();
  };
  form(closesAt(18), [&] { midpointForm(); });
  form(closesAt(13), [&] { relationForm(); });
  form(closesAt(14), [&] { houseDegreeForm(); });
  form(closesAt(10), [&] { objectForm(false); });
  form(closesAt(16) && at(7) == letter::G, [&] { objectForm(true); });
  form(closesAt(6), [&] { stelliumForm(); });
  form(closesAt(5), [&] { lunarForm(); });
  form(closesAt(9), [&] { houseCountForm(); });
  if (!anyForm) noteFault("закрывающая скобка «]» или «}» стоит не на месте: ожидалась в 5, 6, 9, 10, 13, 14, 16 или 18-й позиции");
  return result;
}

// Relation condition: "[", first position (2-4), code (6-8), second position (10-12),
// closing bracket (13).
void RuleEvaluation::relationForm() {
  bool handled = false;
  // Must come before the positions are read: a wildcard is settled by evaluating rewritten copies
  // of the condition, and handled then keeps the pair tests below from running.
  relationWildcards(handled);
  // An object position starts with a letter, so a digit 0..3 here means a longitude in three
  // digits. In "[015 120 П05]" columns 2-4 are the longitude 15, and degreeVariant takes over the
  // whole condition, including its closing bracket.
  if (isDigit(at(2)) && at(2) <= '3') {
    degreeVariant();
    return;
  }
  if (isDigit(at(10)) && at(10) <= '3') {
    degreeVariant();
    return;
  }
  const std::string code(columns(6, 8));
  auto known = relationCodes().find(code);
  bool readable = known != relationCodes().end();
  if (!readable) noteFault("в позициях 6-8 ожидался код отношения: 000..180, ЗНК, ДОМ, ННН, ГГГ, ВРУ и другие");

  const std::string luminaries = Ru("СВТ");
  const bool firstLuminaries = columns(2, 4) == luminaries, secondLuminaries = columns(10, 12) == luminaries;
  RulePosition first, second;
  // The luminaries code is not a letter with a number; position would try to read its last two
  // letters as digits and note a fault.
  if (!firstLuminaries) first = position(at(2), 3);
  if (!secondLuminaries) second = position(at(10), 11);
  if (!first.readable || !second.readable) {
    noteFault("ожидалась буква объекта: П, К, У, С, Д или И");
    readable = false;
  }
  if (readable && !handled) {
    auto firstOk = [&](RuleObjectNumber n) { return n.value >= 1 && n.value <= c_.rowCount; };
    // Only the second side may be 0: testObjectRelation needs a table row for the first object,
    // while hasAspectMark gives 0 a meaning for the second.
    auto secondOk = [&](RuleObjectNumber n) { return n.value >= 0 && n.value <= c_.rowCount; };
    std::vector<RuleObjectNumber> xs, ys;
    if (first.isList) xs = first.list;
    else
      for (RuleObjectNumber n : first.candidates)
        if (n != kNone && firstOk(n)) xs.push_back(n);
    if (second.isList) ys = second.list;
    else
      for (RuleObjectNumber n : second.candidates)
        if (n != kNone && secondOk(n)) ys.push_back(n);
    // One pair that holds is enough. Two rulers against a house with three bodies make six tests,
    // and testObjectRelation only ever raises result, so the order of the pairs does not matter.
    for (RuleObjectNumber x : xs)
      for (RuleObjectNumber y : ys) testObjectRelation(x, y);
  }
  closeForm(13, readable);
}

// Replaces a wildcard by each of its object numbers in turn and runs the resulting text as a
// condition of its own. With wildcards on both sides the rewritten copy still holds the other one
// and expands it in its own run; each rewriting removes one, so the recursion ends.
void RuleEvaluation::relationWildcards(bool& handled) {
  const std::string_view tail = columns(5, 13);  // code, second position, closing bracket
  auto holds = [&](const std::string& condition) { return RuleEvaluation(condition, c_).run(); };
  auto tryAll = [&](std::initializer_list<const char*> alternatives, auto&& build) {
    handled = true;
    for (const char* a : alternatives)
      if (holds(build(a))) {
        result = true;
        return;
      }
  };
  const std::string_view firstPos = columns(2, 4), secondPos = columns(10, 12);
  const std::string p77 = Ru("П77"), p88 = Ru("П88"), luminaries = Ru("СВТ");
  // The rewritten texts keep the column layout exactly, two digits for two digits, because the
  // nested evaluation again reads by position.
  auto firstRewrite = [&](const char* number) { return Ru("[П") + number + std::string(tail); };
  auto secondRewrite = [&](const char* number) {
    return std::string(columns(1, 10)) + number + "]";
  };
  if (firstPos == p77) tryAll({"01", "04", "06"}, firstRewrite);
  if (firstPos == p88) tryAll({"05", "07", "08", "10"}, firstRewrite);
  if (secondPos == p77) tryAll({"01", "04", "06"}, secondRewrite);
  if (secondPos == p88) tryAll({"05", "07", "08", "10"}, secondRewrite);
  // The luminaries act as one object only when Sun and Moon are less than 30° apart; in addition
  // the condition has to hold for each of them separately.
  auto luminariesClose = [&] {
    return AngularDistance(c_.longitude[body::Sun] - c_.longitude[body::Moon]) < 30;
  };
  if (firstPos == luminaries) {
    handled = true;
    if (holds(Ru("[П01") + std::string(tail)) && holds(Ru("[П02") + std::string(tail)) && luminariesClose())
      result = true;
  }
  if (secondPos == luminaries) {
    handled = true;
    const std::string head(columns(1, 9));
    if (holds(head + Ru("П01]")) && holds(head + Ru("П02]")) && luminariesClose()) result = true;
  }
}

// Degree variant: a side written as three digits is a longitude; a code of three digits
// an angle, a group code several; orb 1°.
void RuleEvaluation::degreeVariant() {
  // An absent body is not a fault of the rule: the condition stays readable, the angle test is
  // skipped, and a closing '}' therefore makes it hold.
  bool absent = false;  // a side is a body the library cannot give
  auto side = [&](int column, double& p) {
    if (isDigit(at(column))) {
      std::string text(columns(column, column + 2));
      // The end pointer must reach the end of the text, which rejects a side where something other
      // than a number follows the first digit.
      char* end = nullptr;
      p = std::strtod(text.c_str(), &end);
      return !text.empty() && end == text.c_str() + text.size();
    }
    RuleField nn = field(column + 1, column + 2);
    if (at(column) != letter::P || !nn.readable || nn.value < 1 || nn.value > 21) return false;
    p = longitudeOf(RuleObjectNumber{nn.value});
    absent = absent || missing(RuleObjectNumber{nn.value});
    return true;
  };
  double p1 = 0, p2 = 0;
  bool readable = side(2, p1) && side(10, p2);
  if (!readable) noteFault("в условии градуса ожидались долгота тремя цифрами или объект П01..П21");

  std::vector<double> angles;
  const std::string code(columns(6, 8));
  RuleField angle = ReadRuleField(code);
  const std::optional<AspectGroup> group = AspectGroupOfCode(code);
  if (angle.readable && code.size() == 3) {
    angles = {ArcOfWrittenDegrees(angle.value)};
  } else if (group) {
    const AspectGroupRow& g = AspectGroupRowOf(*group);
    for (int i = 0; i < g.count; ++i) angles.push_back(AngleOf(g.aspects[i]));
  }
  else {
    noteFault("в позициях 6-8 ожидался угол тремя цифрами или группа углов");
    readable = false;
  }
  // The angle is tried in both directions from the first side. With p1 = 350, p2 = 80.5 and an
  // angle of 90 the first difference is -359.5, which is 0.5° from a full circle and inside the
  // orb.
  if (readable && !absent)
    for (double a : angles)
      if (AngularDistance(p2 - p1 - a) < 1 || AngularDistance(p2 - p1 + a) < 1) result = true;
  closeForm(13, readable);
}

// Relies on relationForm having found the code already: at() throws for an unknown one. It can
// only set result to true, so a pair that fails leaves an earlier success in place.
void RuleEvaluation::testObjectRelation(RuleObjectNumber x, RuleObjectNumber y) {
  if (missing(x) || missing(y)) return;
  const RelationCode& rc = relationCodes().at(std::string(columns(6, 8)));
  const double px = longitudeOf(x), py = longitudeOf(y);
  bool holds = false;
  switch (rc.kind) {
    case RelationKind::SameObject: holds = x == y; break;
    case RelationKind::SameSign: holds = x != y && signOf(px) == signOf(py); break;
    case RelationKind::SameDegree:
      // Compares the whole degree within the sign, whatever the signs are: 45.7 and 195.2 both
      // give 15 and match, while 15.2 and 14.9 do not, though they are closer.
      holds = x != y && std::trunc(px - 30 * std::trunc(px / 30)) == std::trunc(py - 30 * std::trunc(py / 30));
      break;
    case RelationKind::SameHouse:
      // House 0 means no house was found, so two such objects must not count as sharing one.
      holds = x != y && c_.houseOf(px) != 0 && c_.houseOf(px) == c_.houseOf(py);
      break;
    // With x at 10 and y at 100 the difference becomes 270, so x is east. Exactly 180 is neither
    // east nor west; a difference of 0 counts as west.
    case RelationKind::East: holds = Norm360(px - py) > 180; break;
    case RelationKind::West: holds = Norm360(px - py) < 180; break;
    // The mirror point of 40° is 140°, and the opposite case below gives 320°; the first object
    // must stand within 3° of it.
    case RelationKind::Antiscion: holds = AngularDistance(px - Norm360(180 - py)) < 3; break;
    case RelationKind::ContraAntiscion: holds = AngularDistance(px - Norm360(360 - py)) < 3; break;
    case RelationKind::Marks:
      for (const std::string& m : rc.marks)
        if (hasAspectMark(m, x, y)) holds = true;
      break;
  }
  if (holds) result = true;
}

// Midpoint condition: "[", "М", objects a (3-4) and b (5-6), code (8-10), orb (12-13),
// target letter (15) and number (16-17), closing bracket (18).
void RuleEvaluation::midpointForm() {
  RuleField a = field(3, 4), b = field(5, 6), orb = field(12, 13), nn = field(16, 17);
  const std::string code(columns(8, 10));
  const bool parallel = code == Ru("ПРЛ"), contraparallel = code == Ru("КПР");
  RuleField angle = ReadRuleField(code);
  bool readable = true;
  // Checking goes on after a fault; clearing readable is what keeps the tests and the negation
  // from running on bad fields.
  auto fault = [&](const char* why) {
    noteFault(why);
    readable = false;
  };
  if (at(2) != letter::M) fault("условие мидпойнта начинается с буквы «М» во второй позиции");
  if (!a.readable || !b.readable || a.value < 1 || a.value > 21 || b.value < 1 || b.value > 21)
    fault("в позициях 3-6 ожидались два номера объектов 01..21");
  if (!parallel && !contraparallel && !angle.readable) fault("в позициях 8-10 ожидался угол тремя цифрами, ПРЛ или КПР");
  if (!orb.readable) fault("в позициях 12-13 ожидался орбис двумя цифрами");
  if (!nn.readable) fault("в позициях 16-17 ожидался номер объекта двумя цифрами");

  std::vector<RuleObjectNumber> targets;
  // Cusps are kept apart from bodies because the chart's declinations are indexed by body; a
  // cusp's declination has to be computed from its longitude.
  std::vector<double> cuspTargets;  // longitudes of cusp targets
  switch (at(15)) {
    case letter::P:
      if (nn.value >= 1 && nn.value <= 21) targets.push_back(RuleObjectNumber{nn.value});
      break;
    case letter::D: targets.push_back(signRulerOf(RuleObjectNumber{nn.value}, false)); break;
    case letter::I:
      // Either ruler may be None or equal to the other. None is dropped when the values are
      // gathered, and a repeated target only repeats the same test.
      targets.push_back(signRulerOf(RuleObjectNumber{nn.value}, false));
      targets.push_back(signRulerOf(RuleObjectNumber{nn.value}, true));
      break;
    case letter::U: targets.push_back(cuspRuler(nn.value, false)); break;
    case letter::S:
      targets.push_back(cuspRuler(nn.value, false));
      targets.push_back(cuspRuler(nn.value, true));
      break;
    case letter::Ee:
      // Unlike the same letter in position, only bodies marked as shown in the chart are taken as
      // targets.
      if (hasHouses())
        for (RuleObjectNumber t{1}; t.value <= 20; ++t)
          if (shown(t) && houseOfBody(t) == nn.value) targets.push_back(t);
      break;
    case letter::K:
      if (hasHouses() && nn.value >= 1 && nn.value <= 12) cuspTargets.push_back(c_.cuspPoint(nn.value));
      break;
    default: fault("в 15-й позиции ожидалась буква объекта: П, К, У, С, Д, И или Э");
  }
  if (readable && !missing(RuleObjectNumber{a.value}) && !missing(RuleObjectNumber{b.value})) {
    const bool declinations = parallel || contraparallel;
    std::vector<double> values;
    for (RuleObjectNumber t : targets)
      if (t != ruleobj::None && !missing(t)) values.push_back(declinations ? c_.declination[RuleObjectToBodyIndex(t)] : longitudeOf(t));
    for (double x : cuspTargets) values.push_back(declinations ? DeclinationOfPoint(x, 0, c_.obliquity) : x);
    if (declinations) {
      const double da = c_.declination[RuleObjectToBodyIndex(RuleObjectNumber{a.value})];
      const double m = da + (c_.declination[RuleObjectToBodyIndex(RuleObjectNumber{b.value})] - da) / 2;
      // Declinations 10 and 20 have the midpoint 15; a target at -14.5 with orb 1 is a
      // contraparallel, since the sizes differ by 0.5 and the signs are opposite. A midpoint of
      // exactly 0 satisfies neither relation.
      for (double t : values)
        if (std::fabs(std::fabs(m) - std::fabs(t)) < orb.value && (parallel ? m * t > 0 : m * t < 0))
          result = true;
    } else {
      const double la = longitudeOf(RuleObjectNumber{a.value}), lb = longitudeOf(RuleObjectNumber{b.value});
      double m = Norm360(la + (lb - la) / 2);
      // Picks the midpoint of the shorter arc. For 350 and 10 the plain mean is 180, which is 170°
      // from the first object, so it is turned to 0.
      if (AngularDistance(m - la) > 90) m = Norm360(m + 180);
      const double arc = AngularDistance(ArcOfWrittenDegrees(angle.value));
      // Midpoint 0, target 92, angle 90 and orb 3 give 2, which holds; a target at 268 does so
      // equally, on the other side. The comparison is strict, so an orb of 00 matches nothing.
      for (double t : values)
        if (std::fabs(AngularDistance(m - t) - arc) < orb.value) result = true;
    }
  }
  closeForm(18, readable);
}

}  // namespace rules

bool EvalTextRule(std::string_view line, const DocumentChart& chart) {
  return rules::RuleEvaluation(line, chart).run();
}

namespace {

// The end of a rule line's chain of conditions: its first two blanks (the whole line when
// it has none).
std::size_t chainEnd(std::string_view line) {
  // Single blanks occur inside conditions as column separators, so only a double blank can mark
  // where the rule's own text begins.
  std::size_t blanks = line.find("  ");
  return blanks == std::string_view::npos ? line.size() : blanks;
}

}  // namespace

bool EvalTextRuleChain(std::string_view line, const DocumentChart& chart) {
  std::string_view rest = line;
  bool outcome = EvalTextRule(rest, chart);
  while (outcome) {
    std::size_t next = rest.find("+[");
    if (next == std::string_view::npos || next >= chainEnd(rest)) break;
    // Drops everything up to and including the '+', so the next '[' lands in column 1, where the
    // fixed columns start. The end of the chain is then looked up again relative to the shortened
    // text.
    rest.remove_prefix(next + 1);
    outcome = EvalTextRule(rest, chart);
  }
  return outcome;
}

std::string RuleConditionFault(std::string_view line) {
  // A made-up chart that lets the columns be read; whether the conditions hold on it is ignored.
  // It is female so that '(' conditions are not skipped, and has a house system and cusps at 0, 30
  // .. 330 for the house letters.
  DocumentChart chart;
  chart.houseSystemInUse = HouseSystem::Placidus;
  chart.sex = ChartSex::Female;
  for (int n = 1; n <= 12; ++n) chart.cusp[n] = 30.0 * (n - 1);
  chart.rowCount = 33;
  std::string_view rest = line;
  for (;;) {
    std::string_view condition = rest;
    if (!condition.empty() && condition[0] == '{') {
      // Read a male-only condition as an ordinary one: only its columns are checked.
      std::string copy(condition);
      // On this female chart '{' would make run return before looking at any column. Replacing one
      // character leaves all positions as they were.
      copy[0] = '[';
      rules::RuleEvaluation e(copy, chart);
      e.run();
      if (!e.fault().empty()) return e.fault();
    } else {
      rules::RuleEvaluation e(condition, chart);
      e.run();
      if (!e.fault().empty()) return e.fault();
    }
    std::size_t next = rest.find("+[");
    // Unlike EvalTextRuleChain, the walk does not stop at a condition that fails to hold, so a
    // later unreadable one is still found.
    if (next == std::string_view::npos || next >= chainEnd(rest)) return {};
    rest.remove_prefix(next + 1);
  }
}

}  // namespace vm
