// The rule conditions on one object (sign, degree, house, dignity, motion, declination, a
// longitude range), on the degree within a house, and the chart-wide forms: the stellium,
// the Moon's quarter or lunar day, and the number of bodies in a house or its span.
#include "core/aspectgroups.h"
#include "core/cp1251.h"
#include "core/timebase.h"
#include "interp/ruleconditions.h"
#include "interp/ruledignities.h"
#include "interp/ruleevaluation.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vm::rules {
namespace {

int signOf(double p) { return static_cast<int>(std::trunc(p / 30)) + 1; }
int oppositeSign(int s) { return s + 6 > 12 ? s - 6 : s + 6; }

// House 1..12 in a group 13..19, or the house itself for 1..12; nothing above 19.
bool houseInGroup(int h, int nn) {
  if (h < 1 || h > 12) return false;
  switch (nn) {
    case 13: return h >= 7;             // VII..XII
    case 14: return h <= 6;             // I..VI
    case 15: return h >= 10 || h <= 3;  // X..III
    case 16: return h >= 4 && h <= 9;   // IV..IX
    case 17: return h % 3 == 1;         // I, IV, VII, X
    case 18: return h % 3 == 2;         // II, V, VIII, XI
    case 19: return h % 3 == 0;         // III, VI, IX, XII
    default: return nn == h;
  }
}

// Sign 1..12 in a group 13..19 (elements, then crosses), or the sign itself.
bool signInGroup(int s, int nn) {
  if (s < 1 || s > 12) return false;
  switch (nn) {
    case 13: return s % 4 == 1;  // fire
    case 14: return s % 4 == 2;  // earth
    case 15: return s % 4 == 3;  // air
    case 16: return s % 4 == 0;  // water
    case 17: return s % 3 == 1;  // cardinal
    case 18: return s % 3 == 2;  // fixed
    case 19: return s % 3 == 0;  // mutable
    default: return nn == s;
  }
}

bool isBody(RuleObjectNumber n) { return n.value >= 1 && n.value <= 21; }
bool isCusp(RuleObjectNumber n) { return n >= ruleobj::FirstCusp && n <= ruleobj::LastCusp; }

// The one-object codes of columns 7-9.
enum class ObjectCodeKind {
  Domicile,     // "ОБИ"
  Detriment,    // "ИЗГ"
  Exaltation,   // "ЭКЗ"
  Fall,         // "ПАД"
  Intercepted,  // "ВКЛ"
  Retrograde,   // "РЕТ"
  Direct,       // "ПОС"
  SignDegree,   // "Г" nn
  HouseDegree,  // "А" nn
  InHouse,      // "Т" nn
  Declination,  // "С" nn
  NearHouse,    // "Д" nn
  HouseThird,   // "Е" nn
  Degree,       // three digits: the whole longitude degree
  InSign,       // "З" nn
  Unknown,
};

ObjectCodeKind objectCodeKind(std::string_view code) {
  static const std::string words[7] = {Ru("ОБИ"), Ru("ИЗГ"), Ru("ЭКЗ"), Ru("ПАД"),
                                       Ru("ВКЛ"), Ru("РЕТ"), Ru("ПОС")};
  for (int i = 0; i < 7; ++i)
    if (code == words[i]) return static_cast<ObjectCodeKind>(i);
  if (code.empty()) return ObjectCodeKind::Unknown;
  if (code[0] >= '0' && code[0] <= '3') return ObjectCodeKind::Degree;
  switch (code[0]) {
    case letter::G: return ObjectCodeKind::SignDegree;
    case letter::A: return ObjectCodeKind::HouseDegree;
    case letter::T: return ObjectCodeKind::InHouse;
    case letter::S: return ObjectCodeKind::Declination;
    case letter::D: return ObjectCodeKind::NearHouse;
    case letter::E: return ObjectCodeKind::HouseThird;
    case letter::Z: return ObjectCodeKind::InSign;
    default: return ObjectCodeKind::Unknown;
  }
}

// Marks the form unreadable with the first reason.
void failForm(const RuleEvaluation& ev, bool& readable, const char* why) {
  ev.noteFault(why);
  readable = false;
}

// Whether the aspect-kind filter keeps an object: 'Ж' hard aspects, 'Н' none of them,
// 'Г' soft aspects; in a list also 'П' (bodies) or 'К' (cusps) keep every member.
bool keptByFilter(const RuleEvaluation& ev, char filter, RuleObjectNumber n, bool member) {
  switch (filter) {
    case letter::Zh: return ev.rowHasAspectLetter(n, AspectGroupMarkLetters(AspectGroup::Tense));
    case letter::N: return !ev.rowHasAspectLetter(n, AspectGroupMarkLetters(AspectGroup::Tense));
    case letter::G: return ev.rowHasAspectLetter(n, AspectGroupMarkLetters(AspectGroup::Harmonious));
    default: break;
  }
  if (!member) return true;
  return filter == (isCusp(n) ? letter::K : letter::P);
}

// The objects a one-object condition names: one or two candidates of its position, or the
// members of a list ("П00" the shown bodies, "П77" the benefics, "П88" the malefics, "К00"
// the cusps), each kept by the kind filter.
struct NamedObjects {
  std::vector<RuleObjectNumber> named, listed;
  bool isList = false;
};

NamedObjects objectsOfCondition(const RuleEvaluation& ev, char where, char filter, int nn, bool range,
                                bool& readable) {
  NamedObjects o;
  std::vector<RuleObjectNumber> members;
  if (where == letter::P && (nn == 0 || nn == 77 || nn == 88)) {
    o.isList = true;
    if (nn == 0) {
      for (RuleObjectNumber b{1}; b.value <= 20; ++b)
        if (ev.shown(b)) members.push_back(b);
    } else if (nn == 77) {
      members = {ruleobj::Sun, ruleobj::Venus, ruleobj::Jupiter};
    } else {
      members = {ruleobj::Mars, ruleobj::Saturn, ruleobj::Uranus, ruleobj::Pluto};
    }
  } else if (where == letter::K && nn == 0) {
    o.isList = true;
    if (ev.hasHouses())
      for (int h = 1; h <= 12; ++h) members.push_back(ruleobj::OfCusp(h));
  } else if (where == letter::Ee || (range && where != letter::P && where != letter::K)) {
    failForm(ev, readable,
             "в условии одного объекта эта буква не допускается: ожидались П, К, У, С, Д или И (в диапазоне только П или К)");
  } else {
    RulePosition p = ev.position(where, 4);
    if (!p.readable) failForm(ev, readable, "ожидалась буква объекта: П, К, У, С, Д или И");
    for (int i = 0; i < 2; ++i) {
      RuleObjectNumber n = p.candidates[i];
      if (n == kNone || (!isBody(n) && !isCusp(n))) continue;
      const bool inTable = n.value <= ev.chart().rowCount;
      if (inTable && !keptByFilter(ev, filter, n, false)) continue;
      o.named.push_back(n);
    }
  }
  for (RuleObjectNumber n : members)
    if (keptByFilter(ev, filter, n, true)) o.listed.push_back(n);
  return o;
}

// The range form: a member of the list, or the first candidate of the position, between
// the bounds of columns 9-11 and 13-15.
bool rangeHolds(const RuleEvaluation& ev, const NamedObjects& o, char where, bool& readable) {
  RuleField lower = ev.field(9, 11), upper = ev.field(13, 15);
  if (!lower.readable || !upper.readable)
    failForm(ev, readable, "границы диапазона ожидались тремя цифрами в позициях 9-11 и 13-15");
  auto within = [&](RuleObjectNumber n) {
    double p = ev.longitudeOf(n);
    return lower.value <= p && p <= upper.value;
  };
  if (!readable) return false;
  if (o.isList) {
    bool any = false;
    for (RuleObjectNumber n : o.listed)
      if (within(n)) any = true;
    return any;
  }
  return !o.named.empty() && o.named.front() == ev.position(where, 4).candidates[0] && within(o.named.front());
}

// The code of columns 7-9 and its number.
struct ObjectCodeField {
  ObjectCodeKind kind = ObjectCodeKind::Unknown;
  int number = 0;
};

ObjectCodeField readObjectCode(const RuleEvaluation& ev, bool& readable) {
  const std::string_view code = ev.columns(7, 9);
  const ObjectCodeKind kind = objectCodeKind(code);
  RuleField number = ev.field(8, 9);
  if (kind == ObjectCodeKind::Unknown)
    failForm(ev, readable, "в позициях 7-9 ожидался код: З, Т, Г, А, Д, Е или С с числом, три цифры, ОБИ, ИЗГ, ЭКЗ, ПАД, ВКЛ, РЕТ или ПОС");
  if (kind == ObjectCodeKind::Degree) number = ev.field(7, 9);
  const bool numbered = kind >= ObjectCodeKind::SignDegree && kind <= ObjectCodeKind::InSign;
  if (numbered && !number.readable) failForm(ev, readable, "после буквы кода ожидалось число двумя цифрами");
  if ((kind == ObjectCodeKind::InHouse || kind == ObjectCodeKind::InSign) && number.value > 19)
    failForm(ev, readable, "номер дома или знака ожидался от 01 до 19");
  return {kind, number.value};
}

// Whether object n satisfies the code with its number k.
bool satisfiesCode(const RuleEvaluation& ev, ObjectCodeKind kind, int k, RuleObjectNumber n) {
  const DocumentChart& chart = ev.chart();
  const double p = ev.longitudeOf(n);
  const BodyIndex body = isBody(n) ? RuleObjectToBodyIndex(n) : NoBody;
  bool flag = false;
  switch (kind) {
    case ObjectCodeKind::Domicile:
      if (isBody(n)) IsInDomicile(body, signOf(p), body, signOf(p), flag);
      return flag;
    case ObjectCodeKind::Detriment:
      if (isBody(n)) IsInDomicile(body, oppositeSign(signOf(p)), body, oppositeSign(signOf(p)), flag);
      return flag;
    case ObjectCodeKind::Exaltation:
      if (isBody(n)) IsInExaltation(body, signOf(p), body, signOf(p), flag);
      return flag;
    case ObjectCodeKind::Fall:
      if (isBody(n)) IsInExaltation(body, oppositeSign(signOf(p)), body, oppositeSign(signOf(p)), flag);
      return flag;
    case ObjectCodeKind::Intercepted: {
      if (!isBody(n) || !ev.hasHouses()) return false;
      double s = std::trunc(p / 30);
      return chart.houseOf(Norm360(30 * s)) == chart.houseOf(Norm360(30 * s + 30));
    }
    case ObjectCodeKind::Retrograde: return isBody(n) && chart.motionLetter[body] == 'R';
    case ObjectCodeKind::Direct: return !isBody(n) || chart.motionLetter[body] != 'R';
    case ObjectCodeKind::SignDegree: return std::trunc(p + 1 - 30 * std::trunc(p / 30)) == k;
    case ObjectCodeKind::HouseDegree: {
      int h = chart.houseOf(p);
      return h != 0 && std::trunc(Norm360(p - chart.cusp[h])) + 1 == k;
    }
    case ObjectCodeKind::InHouse: return houseInGroup(ev.houseOfBody(n), k);
    case ObjectCodeKind::Declination: return isBody(n) && std::fabs(chart.declination[body]) > k;
    case ObjectCodeKind::NearHouse: return k >= 1 && k <= 12 && ev.houseOfBody(n) == k;
    case ObjectCodeKind::HouseThird: {
      int h = chart.houseOf(p);
      if (h == 0) return false;
      double start = chart.cusp[h], span = Norm360(chart.cusp[h == 12 ? 1 : h + 1] - start);
      int third = static_cast<int>(Norm360(p - start) / (span / 3)) + 1;
      return std::min(third, 3) == k;
    }
    case ObjectCodeKind::Degree: return std::trunc(p + 1) == k;
    case ObjectCodeKind::InSign: return signInGroup(signOf(p), k);
    case ObjectCodeKind::Unknown: return false;
  }
  return false;
}

// A list holds when one member satisfies a code that a list may carry.
bool listHolds(const RuleEvaluation& ev, const NamedObjects& o, const ObjectCodeField& code, char where) {
  const ObjectCodeKind kind = code.kind;
  const bool memberCode = kind == ObjectCodeKind::SignDegree || kind == ObjectCodeKind::Degree ||
                          (kind == ObjectCodeKind::InSign && code.number <= 12) ||
                          (kind == ObjectCodeKind::HouseDegree && where == letter::P);
  bool any = false;
  if (memberCode)
    for (RuleObjectNumber n : o.listed)
      if (satisfiesCode(ev, kind, code.number, n)) any = true;
  return any;
}

// The candidates hold when one satisfies the code.
bool candidatesHold(const RuleEvaluation& ev, const NamedObjects& o, const ObjectCodeField& code, char where) {
  bool any = false;
  for (std::size_t i = 0; i < o.named.size(); ++i) {
    // Only a ruler-and-co-ruler of a cusp tests its second candidate's declination.
    if (i > 0 && code.kind == ObjectCodeKind::Declination && where != letter::S) continue;
    if (satisfiesCode(ev, code.kind, code.number, o.named[i])) any = true;
  }
  return any;
}

// In the house before, conjunct the cusp of house k: a chain of a relation and a house
// condition, built with the opener of this one.
bool nearHouseChainHolds(const RuleEvaluation& ev, char where, int k) {
  std::string previous = std::to_string(PreviousHouse(k));
  if (previous.size() < 2) previous = "0" + previous;
  std::string built = std::string(1, ev.at(1)) + where + std::string(ev.columns(4, 5)) + Ru(".000.К") +
                      std::string(ev.columns(8, 9)) + "]+[" + std::string(ev.columns(2, 6)) + Ru("Т") + previous +
                      "]";
  // Each condition of a chain is read on the rest of its line, which must be 13
  // characters long: the blanks keep the second one readable.
  built += "   ";
  return EvalTextRuleChain(built, ev.chart());
}

}  // namespace

// Object condition: "[", position letter (2), kind filter (3), number (4-5), code (7-9),
// closing bracket (10). Range condition: the same up to column 6, "Г" (7), lower bound
// (9-11), upper bound (13-15), closing bracket (16).
void RuleEvaluation::objectForm(bool range) {
  const char where = at(2), filter = at(3);
  RuleField nnField = field(4, 5);
  if (!nnField.readable) noteFault("ожидался номер объекта двумя цифрами");
  bool readable = true;
  const NamedObjects objects = objectsOfCondition(*this, where, filter, nnField.value, range, readable);
  if (range) {
    if (rangeHolds(*this, objects, where, readable)) result = true;
    closeForm(16, readable);
    return;
  }
  const ObjectCodeField code = readObjectCode(*this, readable);
  if (readable) {
    if (objects.isList) {
      if (listHolds(*this, objects, code, where)) result = true;
    } else {
      if (candidatesHold(*this, objects, code, where)) result = true;
      const int k = code.number;
      if (!result && code.kind == ObjectCodeKind::NearHouse && k >= 1 && k <= 12 && !objects.named.empty() &&
          nearHouseChainHolds(*this, where, k))
        result = true;
    }
  }
  closeForm(10, readable);
}

// House-degree condition: "[", "П", kind filter (3), body (4-5), "А" (7), degree (8-9),
// "Т" (11), house (12-13), closing bracket (14). The '}' does not negate.
void RuleEvaluation::houseDegreeForm() {
  RuleField nn = field(4, 5), dd = field(8, 9), hh = field(12, 13);
  if (at(7) != letter::A || at(11) != letter::T || !nn.readable || !dd.readable || !hh.readable)
    noteFault("условие градуса в доме пишется так: [ПП05.А10.Т01]");
  if (at(14) == '}' && !(hasHouses() && at(2) == letter::P && columns(4, 5) == "00" &&
                         at(7) == letter::A && at(11) == letter::T))
    return;
  if (hh.value < 1 || hh.value > 12) return;
  std::vector<RuleObjectNumber> bodies;
  if (nn.value == 0) {
    const char filter = at(3);
    for (RuleObjectNumber b{1}; b.value <= 20; ++b) {
      if (!shown(b)) continue;
      bool keep = filter == letter::P;
      if (filter == letter::Zh) keep = rowHasAspectLetter(b, AspectGroupMarkLetters(AspectGroup::Tense));
      if (filter == letter::N) keep = !rowHasAspectLetter(b, AspectGroupMarkLetters(AspectGroup::Tense));
      if (filter == letter::G) keep = rowHasAspectLetter(b, AspectGroupMarkLetters(AspectGroup::Harmonious));
      if (keep) bodies.push_back(b);
    }
  } else if (nn.value >= 1 && nn.value <= 21) {
    bodies.push_back(RuleObjectNumber{nn.value});
  }
  for (RuleObjectNumber b : bodies) {
    double p = longitudeOf(b);
    if (chart().houseOf(p) == hh.value && std::trunc(Norm360(p - chart().cusp[hh.value])) + 1 == dd.value)
      result = true;
  }
}

// Stellium: "[", "С" (declinations) or "Д" (degrees within the sign), orb in arc minutes
// (3-5), closing bracket (6).
void RuleEvaluation::stelliumForm() {
  RuleField orb = field(3, 5);
  const char kind = at(2);
  bool readable = orb.readable && (kind == letter::S || kind == letter::D);
  if (!readable) noteFault("условие скопления пишется так: [С030] или [Д060] (буква и орбис тремя цифрами)");
  if (readable) {
    static constexpr BodyIndex kBodies[9] = {body::Sun, body::Mercury, body::Venus,
                                             body::Mars, body::Jupiter, body::Saturn,
                                             body::Uranus, body::Neptune, body::Pluto};
    double v[9];
    for (int i = 0; i < 9; ++i) {
      double p = chart().longitude[kBodies[i]];
      v[i] = kind == letter::S ? std::fabs(chart().declination[kBodies[i]]) : p - 30 * std::trunc(p / 30);
    }
    const double limit = orb.value / 60.0;
    auto near = [&](int a, int b) { return std::fabs(v[a] - v[b]) < limit; };
    for (int a = 0; a < 9 && !result; ++a)
      for (int b = a + 1; b < 9 && !result; ++b)
        for (int c = b + 1; c < 9 && !result; ++c)
          if (near(a, b) && near(a, c) && near(b, c)) result = true;
  }
  closeForm(6, readable);
}

// Moon: "[", "Л", then "Ф" and the quarter 1..4, or the lunar day (3-4); closing bracket (5).
void RuleEvaluation::lunarForm() {
  bool readable = at(2) == letter::L;
  if (readable && at(3) == letter::F) {
    int q = at(4) - '0';
    readable = q >= 1 && q <= 4;
    if (readable) {
      double e = Norm360(chart().longitude[body::Moon] - chart().longitude[body::Sun]);
      int quarter = e <= 90 ? 1 : e <= 180 ? 2
                              : e <= 270   ? 3
                                           : 4;
      result = result || quarter == q;
    }
  } else if (readable) {
    RuleField day = field(3, 4);
    readable = day.readable;
    const std::string& text = chart().lunarDayText;
    RuleField current = ReadRuleField(std::string_view(text).substr(0, text.find('-')));
    if (readable && current.value == day.value) result = true;
  }
  if (!readable) noteFault("условие Луны пишется так: [ЛФ1]..[ЛФ4] (четверть) или [Л15] (лунный день)");
  closeForm(5, readable);
}

// House count: "[", any letter, house (3-4), "М" or "С" (planets) or "Р" (span), number
// (7-8), closing bracket (9).
void RuleEvaluation::houseCountForm() {
  RuleField hh = field(3, 4), kk = field(7, 8);
  const char kind = at(6);
  bool readable = hh.readable && kk.readable && (kind == letter::M || kind == letter::S || kind == letter::R);
  if (!readable) noteFault("условие дома пишется так: [Э10.М03] (число планет) или [Э10.Р40] (ширина дома)");
  if (readable && hasHouses() && hh.value >= 1 && hh.value <= 12) {
    if (kind == letter::R) {
      int next = hh.value == 12 ? 1 : hh.value + 1;
      if (Norm360(chart().cusp[next] - chart().cusp[hh.value]) >= kk.value) result = true;
    } else {
      // The texts speak of planets: the Sun, the Moon and Mercury .. Pluto, never the nodes,
      // Lilith, Selena or the asteroids.
      int count = 0;
      for (RuleObjectNumber b = ruleobj::Sun; b <= ruleobj::Pluto; ++b)
        if (shown(b) && houseOfBody(b) == hh.value) ++count;
      if (count >= kk.value) result = true;
    }
  }
  closeForm(9, readable);
}

}  // namespace vm::rules
