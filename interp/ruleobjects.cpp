#include "interp/ruleobjects.h"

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
  if (b == 3 || b == 4) return RuleObjectNumber{b + 8};
  if (b >= 5 && b <= 12) return RuleObjectNumber{b - 2};
  return RuleObjectNumber{b};
}

int RuleObjectToBodyIndex(RuleObjectNumber number) {
  const int n = number.value;
  if (n >= 3 && n <= 10) return n + 2;
  if (n >= 17 && n <= 20) return 16 - n;  // Ceres -1 .. Vesta -4
  if (n >= 22 && n <= 40) return n;
  switch (n) {
    case 11: return 3;
    case 12: return 4;
    case 13: return -6;
    case 14: return -5;
    case 15: return 0;
    case 16: return -7;
    case 21: return 13;
    case 41: return 3;
    default: return RuleObjectToTableRow(number);
  }
}

void ObjectGlyph(RuleObjectNumber n, std::string& text) {
  static const char* const kGlyphs[34] = {
      nullptr, "[", "_", "`", "b", "f", "j", "l", "o", "r", "w", "\x94",
      "\x96", "\x98", "\x97", "x", "\x99", "z", "|", "{", "}", "\x9B",
      "A\xE5", "II ", "III ", "IC", "V ", "VI ", "D\xE5", "VIII ", "IX ", "MC", "XI ",
      "XII "};
  text = n.value >= 1 && n.value <= 33 ? kGlyphs[n.value] : "*";
}

std::string RuleObjectGlyph(RuleObjectNumber n) {
  static const char* const kLabels[34] = {
      nullptr, "[", "_", "`", "b", "f", "j", "l", "o", "r", "w", "\x94",
      "\x96", "\x98", "\x97", "x", "\x99", "z", "|", "{", "}", "\xC5",
      "A", "II ", "III ", "IC", "V ", "VI ", "D", "VIII ", "IX ", "MC", "XI ", "XII "};
  return n.value >= 1 && n.value <= 33 ? kLabels[n.value] : "*";
}

int PreviousHouse(int house) { return house <= 1 ? 12 : house - 1; }

int GlyphToObject(unsigned char glyph) {
  switch (glyph) {
    case '[': return 1;
    case '_': return 2;
    case 0x94: return 3;
    case 0x96: return 4;
    case '`': return 5;
    case 'b': return 6;
    case 'f': return 7;
    case 'j': return 8;
    case 'm': return 9;
    case 'o': return 10;
    case 'r': return 11;
    case 'w': return 12;
    default: return kNone.value;
  }
}

}  // namespace vm::rules
