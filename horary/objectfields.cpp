/*
 * Turns a fixed-column field of a rule line into the chart objects it designates. ReadObjectField
 * takes a letter and two characters, adjusts the house number where the letter calls for it, then
 * lets the letter choose how that number or pair becomes one object, two objects or a list of
 * planets. The Moon's fields go through ReadMoonAspectText or MoonLastConjunctionGlyph, whose
 * glyphs RuleObjectOfGlyph converts. Bodies missing from the chart are cleared from the two single
 * results at the end. RuleObjectLongitude places an object on the zodiac. The chart is only read.
 */
#include "horary/objectfields.h"

#include "horary/horarydignities.h"
#include "horary/letters.h"
#include "chart/chartaccessors.h"
#include "chart/rulerships.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/timebase.h"

#include <cmath>

namespace vm::horary {
namespace {

// Character of a 1-based column, a blank beyond the line.
char at(std::string_view line, int column) {
  // The lower bound is checked first, because a negative column cast to size_t would become huge.
  // A short line thus yields blanks, which FieldNumber reads as 0.
  return column >= 1 && static_cast<size_t>(column) <= line.size() ? line[column - 1] : ' ';
}

// The rule object of a ruler; no ruler (NoBody) and Chiron, which rules nothing here, give kNone.
RuleObjectNumber fromBody(BodyIndex b) {
  if (b == NoBody || b == body::Chiron) return kNone;
  return BodyIndexToRuleObject(b);
}

// Guards the house letters in ReadObjectField: a number that fails leaves the field at its initial
// kNone.
bool validHouse(int n) { return n >= 1 && n <= 12; }

// Houses counted from the owner's house.
int derivedHouse(int n, const SignificatorState& s) {
  // The owner's house counts as 1: with thirdPersonHouse 7, house 1 becomes 7 and house 10 becomes
  // 16, then 4. A sum above 24 is not folded and later fails validHouse.
  n = n + s.thirdPersonHouse - 1;
  if (n >= 13 && n <= 24) n -= 12;
  return n;
}

// Whether a sign lies wholly inside a house. The horary house rule moves longitudes forward
// by some minutes; the search for intercepted signs reads the bare cusps instead.
bool interceptedIn(const ChartStore& store, int sign, int house) {
  // Tests both ends of the sign: sign 5 needs 120 and 150 degrees in the same house. The end of
  // sign 12 is 360, so it is normalised first.
  return HouseOfLongitudeAmong(store.positions.cusp, 30.0 * (sign - 1)) == house &&
         HouseOfLongitudeAmong(store.positions.cusp, Norm360(30.0 * sign)) == house;
}

// Whether a body object is one the ephemeris library cannot give at the chart's moment.
bool missingBody(const ChartStore& store, RuleObjectNumber n) {
  // Values 1 to 21 are bodies; cusps and kNone lie outside and are not reported missing. The range
  // is checked before the number is converted to a body index.
  if (n.value < 1 || n.value > 21) return false;
  const BodyIndex b = RuleObjectToBodyIndex(n);
  return body::IsBody(b) && store.positions.missing[b];
}

// Fills both places, so a reader of second finds the same object instead of kNone.
void one(FieldObjects& f, RuleObjectNumber n) { f.first = f.second = n; }

void two(FieldObjects& f, RuleObjectNumber a, RuleObjectNumber b) {
  f.first = a;
  f.second = b;
}

}  // namespace

// " 7" gives 7, "1A" gives 1 and "ПА" gives 0. MoonLastConjunctionGlyph also passes seven
// characters, whose largest value still fits an int.
int FieldNumber(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  int n = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') n = n * 10 + (t[i++] - '0');
  return n;
}

double RuleObjectLongitude(const ChartContext& chart, RuleObjectNumber n) {
  // Cusps are numbered 21 + house, so object 25 is cusp 4. They must be handled before the next
  // test, which rejects values above 21.
  if (n >= ruleobj::FirstCusp && n <= ruleobj::LastCusp) return CuspLongitude(chart.store, n.value - 21);
  if (n.value < 1 || n.value > 21 || missingBody(chart.store, n)) return kNoLongitude;
  return ChartBodyLongitude(chart.store, RuleObjectToBodyIndex(n));
}

RuleObjectNumber RuleObjectOfGlyph(unsigned char glyph) {
  // The four angle letters are settled here before the glyph lookup and become cusp objects, not
  // bodies.
  switch (glyph) {
    case 'A': return ruleobj::OfCusp(1);
    case 'D': return ruleobj::OfCusp(7);
    case 'I': return ruleobj::OfCusp(4);
    case 'M': return ruleobj::OfCusp(10);
    default: break;
  }
  const ObjectCode code = ObjectCodeOfText(std::string(1, static_cast<char>(glyph)), 'A');
  if (code.value == 0) return kNone;
  const BodyIndex body = BodyOfObjectCode(code);
  return body == NoBody ? kNone : BodyIndexToRuleObject(body);
}

unsigned char MoonLastConjunctionGlyph(const ChartContext& chart) {
  const std::string& list = chart.results.moonConjunctionText;
  constexpr size_t kEntry = 8;
  unsigned char glyph = 0;
  long smallest = 0;
  // Entries are eight bytes: a glyph, then a seven-character number. The smallest number wins and
  // a tie keeps the earlier entry: 120 followed by 45 picks the second. An incomplete entry at the
  // end is ignored.
  for (size_t i = 0; i + kEntry <= list.size(); i += kEntry) {
    long n = FieldNumber(std::string_view(list).substr(i + 1, 7));
    if (glyph == 0 || n < smallest) {
      smallest = n;
      glyph = static_cast<unsigned char>(list[i]);
    }
  }
  return glyph;
}

MoonAspectGlyphs ReadMoonAspectText(std::string_view t) {
  MoonAspectGlyphs m;
  // 1-based positions as the text is described; 0 outside.
  auto c = [&](long p) -> unsigned char {
    return p >= 1 && static_cast<size_t>(p) <= t.size() ? static_cast<unsigned char>(t[p - 1]) : 0;
  };
  const std::string approaching = Ru("Сх"), voidMark = Ru("б/к");
  size_t sx = t.find(approaching), bk = t.find(voidMark);
  // The applying mark takes precedence over the void mark as the anchor. find counts from 0, hence
  // the + 1 for the 1-based positions; 0 means neither mark is present.
  long p = sx != std::string_view::npos   ? static_cast<long>(sx) + 1
           : bk != std::string_view::npos ? static_cast<long>(bk) + 1
                                          : 0;
  // The separating group stands just before the mark: with the mark at position 4, the glyph is at
  // 1 and the aspect at 3. A smaller p leaves no room for it.
  if (p > 3) {
    m.lastSeparating = c(p - 3);
    m.lastSeparatingAspect = c(p - 1);
  }
  if (sx != std::string_view::npos) {
    m.nextApplying = c(p + 3);
    m.nextApplyingAspect = c(p + 5);
  }
  long len = static_cast<long>(t.size());
  // The final group is counted from the end. With the void mark it is read three bytes earlier,
  // the length of that mark: for a text of 12 bytes, positions 7 and 9 instead of 10 and 12.
  if (bk != std::string_view::npos) {
    if (len >= 6) {
      m.final = c(len - 5);
      m.finalAspect = c(len - 3);
    }
  } else if (len >= 3) {
    m.final = c(len - 2);
    m.finalAspect = c(len);
  }
  return m;
}

FieldObjects ReadObjectField(const ChartContext& chart, std::string_view line, int column,
                             const SignificatorState& s, FieldUse use) {
  const ChartStore& store = chart.store;
  const ChartResults& results = chart.results;
  FieldObjects f;
  const char letter = at(line, column);
  const char c1 = at(line, column + 1), c2 = at(line, column + 2);
  std::string pair{c1, c2};
  int n = FieldNumber(std::string_view(pair));
  const bool single = use == FieldUse::SingleOnly;

  // The number is settled before the second switch uses it. The first group counts houses from the
  // owner's; the second takes chart houses, with 51 and 52 standing for the owner's and the
  // quesited's. Other letters keep the number as written.
  switch (letter) {
    case cyr::V:
    case cyr::E:
    case cyr::L:
    case cyr::M:
    case cyr::R:
      n = derivedHouse(n, s);
      break;
    case cyr::K:
    case cyr::S:
    case cyr::T:
    case cyr::U:
      if (n == 51) n = s.thirdPersonHouse;
      else if (n == 52) n = s.quesitedHouse;
      break;
    default: break;
  }
  // The body of a body letter: N itself, or a significator.
  // (The significators' object codes 1..12 are their body numbers.)
  auto bodyOfN = [&]() -> BodyIndex {
    if (n == 51) return BodyIndex(s.ownerSignificator);
    if (n == 52) return BodyIndex(s.quesitedSignificator);
    return RuleObjectToBodyIndex(RuleObjectNumber{n});
  };

  switch (letter) {
    case cyr::P: {
      MoonAspectGlyphs moon = ReadMoonAspectText(results.moonAspectText);
      // The letter pairs must be tried before the number, since they contain no digits and would
      // otherwise fall through as 0, any partner.
      if (pair == Ru("ПА")) one(f, moon.lastSeparating ? RuleObjectOfGlyph(moon.lastSeparating) : kNone);
      else if (pair == Ru("СА")) one(f, moon.nextApplying ? RuleObjectOfGlyph(moon.nextApplying) : kNone);
      else if (pair == Ru("СЛ")) {
        unsigned char g = MoonLastConjunctionGlyph(chart);
        one(f, g ? RuleObjectOfGlyph(g) : kNone);
      } else if (pair == Ru("ПЗ")) {
        if (!single) one(f, moon.final ? RuleObjectOfGlyph(moon.final) : kNone);
      } else if (n == 51 || n == 52) {
        one(f, fromBody(bodyOfN()));
      } else {
        one(f, RuleObjectNumber{n});  // 0 in a partner field: any partner
      }
      break;
    }
    case cyr::K:
    case cyr::R:
      if (validHouse(n)) one(f, ruleobj::OfCusp(n));
      break;
    case cyr::U:
      // These two pairs give n = 0, so they are matched before the house test.
      if (pair == Ru("ПЧ")) one(f, fromBody(GlyphToObject(results.hourRulerGlyph)));
      else if (pair == Ru("ДН")) one(f, fromBody(GlyphToObject(results.dayRulerGlyph)));
      else if (validHouse(n)) one(f, fromBody(ModernRulerOfCusp(store, n)));
      break;
    case cyr::E:
      if (validHouse(n)) one(f, fromBody(ModernRulerOfCusp(store, n)));
      break;
    case cyr::S:
    case cyr::V:
      if (validHouse(n)) two(f, fromBody(ModernRulerOfCusp(store, n)), fromBody(CuspSecondRuler(store, n)));
      break;
    case cyr::T:
    case cyr::L:
      if (validHouse(n)) one(f, fromBody(TraditionalRulerOfSign(CuspSign(store, n))));
      break;
    case cyr::Kh:
      if (validHouse(n)) one(f, fromBody(TriplicityRulerOfCusp(store, n)));
      break;
    case cyr::N: {
      if (!validHouse(n)) break;
      // Stops at the lowest-numbered sign lying wholly in the house. If signs 3 and 4 both do,
      // their rulers become first and second; if just sign 3 does, its ruler fills both. With no
      // such sign the field stays kNone.
      for (int sign = 1; sign <= 12; ++sign) {
        if (!interceptedIn(store, sign, n)) continue;
        RuleObjectNumber first = fromBody(TraditionalRulerOfSign(sign));
        int next = sign == 12 ? 1 : sign + 1;
        RuleObjectNumber second = interceptedIn(store, next, n) ? fromBody(TraditionalRulerOfSign(next)) : first;
        two(f, first, second);
        break;
      }
      break;
    }
    case cyr::D:
      one(f, fromBody(rules::ModernRulerOfBodySign(store, bodyOfN())));
      break;
    case cyr::Ts:
      one(f, fromBody(rules::TraditionalRulerOfBodySign(store, bodyOfN())));
      break;
    case cyr::I: {
      const BodyIndex body = bodyOfN();
      two(f, fromBody(rules::ModernRulerOfBodySign(store, body)),
          fromBody(rules::SecondRulerOfBodySign(store, body)));
      break;
    }
    case cyr::A: {
      // The second character chooses between the dignity marks and the strength marks.
      const auto& marks = c2 == cyr::Ee ? results.bestDignityPlanet : results.bestStrengthPlanet;
      static constexpr BodyIndex kOrder[] = {body::Sun, body::Moon, body::Mercury, body::Venus,
                                             body::Mars, body::Jupiter, body::Saturn};
      // first keeps the earliest marked planet in this order and second is overwritten up to the
      // last: Sun, Mars and Saturn marked give Sun and Saturn, and a single marked planet fills
      // both.
      for (BodyIndex b : kOrder) {
        if (!marks[b]) continue;
        if (f.first == kNone) f.first = fromBody(b);
        f.second = fromBody(b);
      }
      break;
    }
    case cyr::M:
    case cyr::Ee:
    case cyr::Z: {
      // Leaving here keeps isList false and both objects kNone, so the field designates nothing.
      if (single) break;
      f.isList = true;
      for (int p = 1; p <= 10; ++p) {
        const BodyIndex body = RuleObjectToBodyIndex(RuleObjectNumber{p});
        bool in = false;
        if (letter == cyr::Z) {
          // For this letter n is a sign number: longitude 95 truncates to 3 and matches n = 4. The
          // range test matters because -5 / 30 also truncates to 0 and would pass for sign 1.
          double lon = ChartBodyLongitude(store, body);
          in = lon >= 0 && lon < 360 && static_cast<int>(std::trunc(lon / 30)) == n - 1;
        } else {
          in = validHouse(n) && ChartHouseOfBody(store, body) == n;
        }
        // Planet p keeps slot p - 1 whether it qualifies or not, so the list may have gaps.
        f.list[p - 1] = in ? RuleObjectNumber{p} : kNone;
      }
      break;
    }
    default: break;
  }
  // A body the ephemeris library cannot give (Chiron outside its years, an asteroid without its
  // file) designates nothing: a condition on it is never met.
  for (RuleObjectNumber* o : {&f.first, &f.second})
    if (missingBody(store, *o)) *o = kNone;
  return f;
}

}  // namespace vm::horary
