/*
 * Translates chart object numbers between the rule texts' order, the table rows and the body
 * indexes, and turns them into font text. Rule numbers put the two nodes after Pluto, at 11 and
 * 12, while rows and bodies have them at 3 and 4, hence the shifts by two. The functions keep no
 * state. Numbers without a mapping pass through the conversions unchanged, so callers must check
 * ranges themselves.
 */
#include "interp/ruleobjects.h"

#include "core/pointvalues.h"

namespace vm::rules {

int RuleObjectToTableRow(RuleObjectNumber number) {
  const int n = number.value;
  if (n >= 3 && n <= 10) return n + 2;
  switch (n) {
    case 11: return 3;
    case 12: return 4;
    case 13: return 15;
    case 14: return 16;
    case 15: return 13;
    case 16: return 14;
    default: return n;
  }
}

RuleObjectNumber BodyIndexToRuleObject(BodyIndex body) {
  const int b = body.value;
  // Body 3 becomes 11 and body 5 becomes 3. Negative bodies are not mapped back: rule object 17
  // gives body -1, which stays -1 here.
  if (b == 3 || b == 4) return RuleObjectNumber{b + 8};
  if (b >= 5 && b <= 12) return RuleObjectNumber{b - 2};
  return RuleObjectNumber{b};
}

BodyIndex RuleObjectToBodyIndex(RuleObjectNumber number) {
  const int n = number.value;
  if (n >= 3 && n <= 10) return BodyIndex(n + 2);
  if (n >= 17 && n <= 20) return BodyIndex(16 - n);  // Ceres -1 .. Vesta -4
  if (n >= 22 && n <= 40) return BodyIndex(n);
  switch (n) {
    case 11: return body::NorthNode;
    case 12: return body::SouthNode;
    case 13: return body::BlackMoon;
    case 14: return body::Selena;
    case 15: return body::Chiron;
    case 16: return body::Proserpina;
    case 21: return body::PartOfFortune;
    case 41: return body::NorthNode;
    // Reached by 1 and 2, which keep their value, and by numbers outside the table: kNone stays
    // -10.
    default: return BodyIndex(RuleObjectToTableRow(number));
  }
}

namespace {

// A text per rule object 1..33.
using RuleObjectTexts = PointValues<RuleObjectNumber, const char*, 1, 33>;
constexpr RuleObjectNumber kFirstRuleObject{1}, kLastRuleObject{33};
// Guards the glyph tables, which have entries for 1..33 only.
bool isRuleObject(RuleObjectNumber n) { return n >= kFirstRuleObject && n <= kLastRuleObject; }

}  // namespace

void ObjectGlyph(RuleObjectNumber n, std::string& text) {
  static constexpr RuleObjectTexts kGlyphs = RuleObjectTexts::from(
      kFirstRuleObject, {"[", "_", "`", "b", "f", "j", "l", "o", "r", "w", "\x94",
                         "\x96", "\x98", "\x97", "x", "\x99", "z", "|", "{", "}", "\x9B",
                         "A\xE5", "II ", "III ", "IC", "V ", "VI ", "D\xE5", "VIII ", "IX ", "MC", "XI ",
                         "XII "});
  text = isRuleObject(n) ? kGlyphs[n] : "*";
}

std::string RuleObjectGlyph(RuleObjectNumber n) {
  // Differs from the table in ObjectGlyph at 21, 22 and 28, so the two are not interchangeable
  // when matching row text.
  static constexpr RuleObjectTexts kLabels = RuleObjectTexts::from(
      kFirstRuleObject, {"[", "_", "`", "b", "f", "j", "l", "o", "r", "w", "\x94",
                         "\x96", "\x98", "\x97", "x", "\x99", "z", "|", "{", "}", "\xC5",
                         "A", "II ", "III ", "IC", "V ", "VI ", "D", "VIII ", "IX ", "MC", "XI ", "XII "});
  return isRuleObject(n) ? kLabels[n] : "*";
}

// Zero and negative houses also give 12.
int PreviousHouse(int house) { return house <= 1 ? 12 : house - 1; }

// The parameter is unsigned so that 0x94 and 0x96 match; a signed char would hold them as negative
// values.
BodyIndex GlyphToObject(unsigned char glyph) {
  switch (glyph) {
    case '[': return body::Sun;
    case '_': return body::Moon;
    case 0x94: return body::NorthNode;
    case 0x96: return body::SouthNode;
    case '`': return body::Mercury;
    case 'b': return body::Venus;
    case 'f': return body::Mars;
    case 'j': return body::Jupiter;
    case 'm': return body::Saturn;
    case 'o': return body::Uranus;
    case 'r': return body::Neptune;
    case 'w': return body::Pluto;
    default: return NoBody;
  }
}

}  // namespace vm::rules
