/*
 * Chooses the tone a forecast cell gets for a chosen theme. DecideCellTone spaces the line out so
 * its parts stand at fixed places, reads them once into CellFacts, and runs the theme's rules over
 * them in order through one Judge. The rules share the Judge's tone: one that does not fit leaves
 * it alone and one that fits overwrites it, so the order of a theme's rules decides the result. A
 * transit line holding a cusp label drops that result and is judged by cusp, planet and theme
 * instead.
 */
#include "forecast/longterm/themehighlight.h"

#include "core/glyphs.h"

#include <algorithm>
#include <initializer_list>

namespace vm {

namespace {

// Glyphs of the points the rules name.
constexpr unsigned char kSun = '[', kMoon = '_', kMercury = '`', kVenus = 'b', kMars = 'f',
                        kJupiter = 'j', kSaturn = 'm', kUranus = 'o', kNeptune = 'r', kPluto = 'w',
                        kNorthNode = 0x94, kSouthNode = 0x96, kChiron = 'x', kAscendant = 'A';

// Planet number 1..12 (Sun, Moon, North Node, South Node, Mercury .. Pluto) of a glyph.
int planetOfGlyph(unsigned char g) {
  // The place in this list is the number the rest of the code uses: it picks the line in
  // elementLines and appears bare in the rules' number lists, so 4 is the South Node and 9 Saturn.
  // Reordering it would change those rules without an error.
  static constexpr unsigned char kOrder[12] = {kSun, kMoon, kNorthNode, kSouthNode, kMercury, kVenus,
                                               kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto};
  for (int i = 0; i < 12; ++i)
    if (kOrder[i] == g) return i + 1;
  // Chiron and the Ascendant have no number and give 0 as well; IsHouseElement answers false for 0
  // and the ruler rules leave at once.
  return 0;
}

// Glyphs are passed as unsigned char and widen to int, so a code such as 0x94 compares as 148 on
// both sides.
bool among(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}
bool minorNeutral(int a) { return a >= 233 && a <= 239; }
bool isSoft(int a) { return among(a, {203, 207, 211}); }
// 213 has no fixed side: it counts as soft here and as neutral in isNeutralPlus. No rule tests
// both groups, so the choice of predicate settles how that rule treats 213.
bool isSoftPlus(int a) { return isSoft(a) || a == 213; }
bool isHard(int a) { return among(a, {205, 209, 215, 216}); }
bool isNeutral(int a) { return a == 202 || minorNeutral(a); }
bool isNeutralPlus(int a) { return isNeutral(a) || a == 213; }
// Used by transit rules only. The house rules stop at isNeutralPlus, so 230 and 231 leave their
// tone unchanged.
bool isNeutralPlusPlus(int a) { return isNeutralPlus(a) || a == 230 || a == 231; }
bool isBeneficCode(int o) { return among(o, {1, 2, 3, 5, 6, 8, 11}); }
bool isBeneficGlyph(unsigned char g) {
  return among(g, {kSun, kMoon, kMercury, kVenus, kJupiter, kChiron, kNorthNode});
}
bool isMaleficGlyph(unsigned char g) {
  return among(g, {kMars, kSaturn, kUranus, kNeptune, kPluto, kSouthNode});
}
// These themes lean to Tense: a ruler transit becomes Tense whatever its aspect, a soft
// TransitPlanet aspect gives no tone, and most of the Mixed outcomes are withheld.
bool isDangerTheme(int theme) { return theme >= 7 && theme <= 9; }

// The facts of one cell that the rules read.
struct CellFacts {
  char kind = 0;             // the technique letter
  unsigned char moving = 0;  // M: the moving point's glyph
  unsigned char natal = 0;   // N: the natal point's glyph or house label
  int aspect = 0;            // A
  int house = 0;             // H
  int object = 0;            // O
  int natalObject = 0;       // NP
  int cusp = 0;              // C
};

// Expects the spaced text of DecideCellTone, never empty: "Pb", aspect, "[" becomes the letter at
// 0, the moving glyph at 2, the aspect at 4 and the natal glyph at 6. A line too short for a place
// yields 0, which equals none of the glyph constants.
CellFacts factsOf(const std::string& text) {
  CellFacts f;
  f.kind = text[0];
  // Without the cast a glyph above 0x7F would be negative where char is signed and would never
  // match constants such as kNorthNode.
  f.moving = text.size() > 2 ? static_cast<unsigned char>(text[2]) : 0;
  f.natal = text.size() > 6 ? static_cast<unsigned char>(text[6]) : 0;
  f.aspect = AspectGlyphOfText(text);
  f.house = HouseOfText(text);
  f.object = ObjectCodeOfText(text, 'N').value;
  // Takes two characters. The blank added at the end of the text lets a one-glyph natal point at
  // the very end of a line pass the length test.
  f.natalObject = text.size() > 7 ? ObjectCodeOfText(text.substr(6, 2), 'P').value : 0;
  f.cusp = CuspLabelCode(text);
  return f;
}

// One run of a theme's rules over one cell.
class Judge {
 public:
  Judge(const CellFacts& f, int theme, const HighlightContext& ctx) : f_(f), theme_(theme), ctx_(ctx) {}

  // Written by whichever rule fits last; it stays Unrelated when none does.
  CellTone tone = CellTone::Unrelated;

  void apply(const ThemeRule& r);
  void cuspTransit();

 private:
  // apply() by the family of the rule.
  void houseRule(const ThemeRule& r);
  void movingPointRule(const ThemeRule& r);
  void aspectRule(const ThemeRule& r);
  void transitRulerRule(const ThemeRule& r);
  void transitRule(const ThemeRule& r);

  // The "mixed" tests closing some transit rules: Neptune with a benefic, and the
  // Mars–Jupiter pair, one direction always and the other outside the danger themes.
  enum class MarsJupiter { MarsFirst,
                           JupiterFirst,
                           Both };
  // Runs after the aspect has set a tone and ignores the aspect, so it replaces even a Tense from
  // a hard one. With MarsFirst in theme 8, Mars to Jupiter becomes Mixed while Jupiter to Mars
  // keeps its tone; in theme 1 both become Mixed.
  void mixed(MarsJupiter always) {
    const unsigned char m = f_.moving, n = f_.natal;
    if (!isDangerTheme(theme_) &&
        ((m == kNeptune && isBeneficGlyph(n)) || (n == kNeptune && isBeneficGlyph(m))))
      tone = CellTone::Mixed;
    const bool marsFirst = m == kMars && n == kJupiter, jupiterFirst = m == kJupiter && n == kMars;
    const bool danger = isDangerTheme(theme_);
    if (marsFirst && (always != MarsJupiter::JupiterFirst || !danger)) tone = CellTone::Mixed;
    if (jupiterFirst && (always != MarsJupiter::MarsFirst || !danger)) tone = CellTone::Mixed;
  }
  // The natal point must be g itself, while the moving one may be g or any planet whose element
  // line names house 1.
  bool transitToNatalHolds(unsigned char g) const {
    return f_.natal == g && (f_.moving == g || IsHouseElement(ctx_, 1, planetOfGlyph(f_.moving)));
  }

  // Both references are borrowed: the facts and the context must outlive the Judge, as they do in
  // DecideCellTone.
  const CellFacts& f_;
  int theme_;
  const HighlightContext& ctx_;
};

// Only sends the rule to its family. A new kind needs a case here and another in the family's own
// switch; lacking either, the rule has no effect and raises no error.
void Judge::apply(const ThemeRule& r) {
  switch (r.kind) {
    case RuleKind::HouseObject:
    case RuleKind::HouseObjectTense:
    case RuleKind::HouseObjectSoft:
    case RuleKind::HouseObjectFavour:
    case RuleKind::House:
    case RuleKind::NodesOfMarriage:
      houseRule(r);
      return;
    case RuleKind::MovingPoint:
    case RuleKind::MovingPointFavour:
      movingPointRule(r);
      return;
    case RuleKind::Aspect:
    case RuleKind::AspectConjunctionTense:
    case RuleKind::AspectTense:
    case RuleKind::AspectSoft:
    case RuleKind::Moon:
    case RuleKind::GlyphTest:
      aspectRule(r);
      return;
    case RuleKind::TransitRuler:
    case RuleKind::TransitRulerTense:
      transitRulerRule(r);
      return;
    case RuleKind::TransitPlanet:
    case RuleKind::TransitPlanetTense:
    case RuleKind::TransitPair:
    case RuleKind::TransitToNatal:
    case RuleKind::TransitToNatalSoft:
    case RuleKind::TransitToNatalFavour:
    case RuleKind::TransitToNatalTense:
    case RuleKind::NatalPoint:
      transitRule(r);
      return;
  }
}

// The rules on the house of the line and the point in it, and the nodes of marriage.
void Judge::houseRule(const ThemeRule& r) {
  using T = CellTone;
  const int a = f_.aspect;
  switch (r.kind) {
    case RuleKind::HouseObject:
      // In this family r.a is a house number and r.b an object code; in the moving point and
      // aspect families the same fields hold glyph codes.
      if (f_.house != r.a || f_.object != r.b) return;
      if (isSoft(a)) tone = T::Harmonious;
      else if (isNeutralPlus(a)) {
        // Houses 6, 8 and 12 lower a neutral aspect by one step: object 6 with aspect 202 is Mixed
        // in house 8 but Harmonious in house 2.
        if (among(r.a, {6, 8, 12})) tone = isBeneficCode(r.b) ? T::Mixed : T::Tense;
        else tone = isBeneficCode(r.b) ? T::Harmonious : T::Tense;
      } else if (isHard(a)) tone = T::Tense;
      return;
    case RuleKind::HouseObjectTense:
      if (f_.house == r.a && f_.object == r.b && (among(a, {202, 205, 209, 213, 215, 216}) || minorNeutral(a)))
        tone = T::Tense;
      return;
    case RuleKind::HouseObjectSoft:
      if (f_.house == r.a && f_.object == r.b && isSoftPlus(a)) tone = T::Harmonious;
      return;
    case RuleKind::HouseObjectFavour:
      if (f_.house == r.a && f_.object == r.b && (among(a, {202, 203, 207, 211, 213}) || minorNeutral(a)))
        tone = T::Harmonious;
      return;
    case RuleKind::House:
      if (f_.house != r.a) return;
      if (isSoft(a)) tone = T::Harmonious;
      else if (isHard(a)) tone = T::Tense;
      else if (isNeutralPlus(a)) {
        // Unlike HouseObject, this judges whatever object the line holds, and outside houses 6, 8
        // and 12 one that is not benefic gives Mixed rather than Tense.
        if (among(r.a, {6, 8, 12})) tone = isBeneficCode(f_.object) ? T::Mixed : T::Tense;
        else tone = isBeneficCode(f_.object) ? T::Harmonious : T::Mixed;
      }
      return;
    case RuleKind::NodesOfMarriage:
      if ((f_.house != 1 && f_.house != 7) || !(among(a, {202, 205, 209}) || minorNeutral(a))) return;
      // The node in the line must itself be listed for house 7 in its element line; standing in
      // house 1 or 7 is not enough.
      if (f_.object == 3 && IsHouseElement(ctx_, 7, 3)) tone = T::Harmonious;
      if (f_.object == 4 && IsHouseElement(ctx_, 7, 4)) tone = T::Tense;
      return;
    default: return;
  }
}

// The rules on the moving point alone, whatever it aspects.
void Judge::movingPointRule(const ThemeRule& r) {
  using T = CellTone;
  const int a = f_.aspect;
  const unsigned char m = f_.moving;
  const auto ga = static_cast<unsigned char>(r.a);
  switch (r.kind) {
    case RuleKind::MovingPoint:
      if (m != ga) return;
      // Neutral aspects are decided by both ends, soft and hard ones by the aspect alone. On 202,
      // Mars gives Mixed to object 1 but Tense to 11 or 4. A neutral aspect to an object in none
      // of the three lists, such as 0, changes nothing.
      if (isNeutral(a) && among(f_.natalObject, {1, 2, 3, 5, 6, 8, 13, 14})) {
        if (m == kMars || m == kNeptune) tone = T::Mixed;
        else if (among(m, {kSaturn, kUranus, kPluto, kSouthNode})) tone = T::Tense;
        else tone = T::Harmonious;
      } else if (isNeutral(a) && f_.natalObject == 11) {
        tone = m == kMars ? T::Tense : T::Mixed;
      } else if (isNeutral(a) && among(f_.natalObject, {4, 7, 9, 10, 12})) {
        tone = T::Tense;
      } else if (isSoftPlus(a)) {
        tone = T::Harmonious;
      } else if (isHard(a)) {
        tone = T::Tense;
      }
      return;
    case RuleKind::MovingPointFavour:
      if (m != ga) return;
      // Object 11 is in neither list here, so a neutral aspect to it leaves the tone as it was.
      // Hard aspects count in favour, unlike in MovingPoint.
      if (isNeutral(a) && among(f_.natalObject, {1, 2, 3, 5, 6, 8, 13, 14}))
        tone = isMaleficGlyph(m) ? T::Tense : T::Harmonious;
      else if (isNeutral(a) && among(f_.natalObject, {4, 7, 9, 10, 12})) tone = T::Tense;
      else if (isSoftPlus(a) || isHard(a)) tone = T::Harmonious;
      return;
    default: return;
  }
}

// The rules on a moving point and a natal point, and the glyph tests.
void Judge::aspectRule(const ThemeRule& r) {
  using T = CellTone;
  const int a = f_.aspect;
  const unsigned char m = f_.moving, n = f_.natal;
  const auto ga = static_cast<unsigned char>(r.a), gb = static_cast<unsigned char>(r.b);
  switch (r.kind) {
    case RuleKind::Aspect:
      if (m != ga || n != gb) return;
      if (among(a, {202, 203, 207, 211, 213}) || minorNeutral(a)) tone = T::Harmonious;
      else if (isHard(a)) tone = T::Tense;
      return;
    case RuleKind::AspectConjunctionTense:
      if (m != ga || n != gb) return;
      // Differs from Aspect in 202 and 233 to 239, which are Tense here and Harmonious there; 213
      // is Harmonious in both.
      if (isSoftPlus(a)) tone = T::Harmonious;
      else if (a == 202 || isHard(a) || minorNeutral(a)) tone = T::Tense;
      return;
    case RuleKind::AspectTense:
      if (m == ga && n == gb && (a == 202 || isHard(a) || minorNeutral(a))) tone = T::Tense;
      return;
    case RuleKind::AspectSoft:
      if (m == ga && n == gb && isSoftPlus(a)) tone = T::Harmonious;
      return;
    case RuleKind::Moon:
      if (m != kMoon) return;
      // The natal point matters for neutral and soft aspects, so 203 to Mercury fits no branch.
      // 205 and 209 are Tense to any point, while 215 and 216 are not judged.
      if (isNeutral(a) && among(n, {kAscendant, kSun, kMoon, kVenus, kJupiter, kNorthNode})) tone = T::Harmonious;
      else if (isSoftPlus(a) && among(n, {kSun, kMoon, kVenus, kMars, kJupiter, kSaturn})) tone = T::Harmonious;
      else if (isNeutral(a) && isMaleficGlyph(n)) tone = T::Tense;
      else if (a == 205 || a == 209) tone = T::Tense;
      return;
    case RuleKind::GlyphTest: {
      // An empty list accepts anything, so a rule with all three empty fits every line in its
      // scope. This is the one kind that brings its tone with it.
      const bool movingOk = r.moving.empty() || r.moving.find(static_cast<char>(m)) != std::string::npos;
      const bool natalOk = r.natal.empty() || r.natal.find(static_cast<char>(n)) != std::string::npos;
      const bool aspectOk = r.aspects.empty() || std::find(r.aspects.begin(), r.aspects.end(), a) != r.aspects.end();
      if (movingOk && natalOk && aspectOk) tone = r.tone;
      return;
    }
    default: return;
  }
}

// The rules on a transiting ruler of a house.
void Judge::transitRulerRule(const ThemeRule& r) {
  using T = CellTone;
  const int a = f_.aspect;
  const unsigned char m = f_.moving, n = f_.natal;
  switch (r.kind) {
    case RuleKind::TransitRuler:
    case RuleKind::TransitRulerTense: {
      const int i = planetOfGlyph(m), natalCode = planetOfGlyph(n);
      // A planet over its own natal place is not judged as a ruler.
      if (i == 0 || natalCode == i) return;
      // TransitRuler reads r.a and r.b as two houses, either of which will do; TransitRulerTense
      // reads r.b as the number of the natal planet that must be met.
      const bool ruler = r.kind == RuleKind::TransitRuler
                             ? IsHouseElement(ctx_, r.a, i) || IsHouseElement(ctx_, r.b, i)
                             : IsHouseElement(ctx_, r.a, i) && natalCode == r.b;
      if (!ruler) return;
      // The same six bodies as isMaleficGlyph, by number.
      const bool heavy = among(i, {4, 7, 9, 10, 11, 12});
      if (r.kind == RuleKind::TransitRulerTense) {
        if ((heavy && isNeutralPlus(a)) || isHard(a)) tone = T::Tense;
        return;
      }
      if (isHard(a)) tone = T::Tense;
      else if (isSoft(a)) tone = T::Harmonious;
      else if (isNeutralPlus(a)) tone = heavy || among(natalCode, {4, 7, 9, 10, 11, 12}) ? T::Tense : T::Harmonious;
      // The order matters: the danger test comes last and turns even a Mixed from the Mars and
      // Jupiter pair into Tense.
      mixed(MarsJupiter::Both);
      if (theme_ == 1 && a == 213) tone = T::Mixed;
      if (isDangerTheme(theme_)) tone = T::Tense;
      return;
    }
    default: return;
  }
}

// The rules on a transiting planet, a transiting pair and a transit to a natal point.
void Judge::transitRule(const ThemeRule& r) {
  using T = CellTone;
  const int a = f_.aspect;
  const unsigned char m = f_.moving, n = f_.natal;
  const auto ga = static_cast<unsigned char>(r.a), gb = static_cast<unsigned char>(r.b);
  switch (r.kind) {
    case RuleKind::TransitPlanet:
      if (m != ga) return;
      if (isHard(a)) tone = T::Tense;
      else if (isSoft(a)) {
        // In a danger theme the tone of the earlier rules stands.
        if (!isDangerTheme(theme_)) tone = T::Harmonious;
      } else if (isNeutralPlusPlus(a)) tone = isMaleficGlyph(ga) ? T::Tense : isBeneficGlyph(n) ? T::Harmonious
                                                                                                : T::Tense;
      mixed(MarsJupiter::MarsFirst);
      return;
    case RuleKind::TransitPlanetTense:
      if (m != ga) return;
      // Natal Venus is spared the neutral aspects only; a hard one to it is still Tense.
      if (isHard(a) || (isNeutralPlusPlus(a) && n != kVenus)) tone = T::Tense;
      return;
    case RuleKind::TransitPair:
      if (m != ga || n != gb) return;
      if (isSoft(a)) tone = T::Harmonious;
      else if (isHard(a)) tone = T::Tense;
      else if (isNeutralPlusPlus(a))
        tone = isMaleficGlyph(ga) || isMaleficGlyph(gb) || isDangerTheme(theme_) ? T::Tense : T::Harmonious;
      mixed(MarsJupiter::MarsFirst);
      return;
    case RuleKind::TransitToNatal:
      if (!transitToNatalHolds(ga)) return;
      // 230 and 231 count only when the point meets its own natal place. For a planet admitted
      // through house 1 they leave the tone alone.
      if (isSoft(a)) tone = T::Harmonious;
      else if (isHard(a)) tone = T::Tense;
      else if (isNeutralPlus(a) || ((a == 230 || a == 231) && m == ga))
        tone = !isMaleficGlyph(ga) && !isMaleficGlyph(m) ? T::Harmonious : T::Tense;
      return;
    case RuleKind::TransitToNatalSoft:
      if (transitToNatalHolds(ga) && isSoft(a)) tone = T::Harmonious;
      return;
    case RuleKind::TransitToNatalFavour:
      if (transitToNatalHolds(ga) && (among(a, {202, 203, 207, 211, 213, 230}) || minorNeutral(a)))
        tone = T::Harmonious;
      return;
    case RuleKind::TransitToNatalTense:
      if (transitToNatalHolds(ga) && (among(a, {202, 205, 209, 215, 216, 230, 231}) || minorNeutral(a)))
        tone = T::Tense;
      return;
    case RuleKind::NatalPoint:
      if (n != ga) return;
      if (isSoft(a)) tone = T::Harmonious;
      else if (isHard(a)) tone = T::Tense;
      else if (isNeutralPlusPlus(a)) tone = isMaleficGlyph(ga) || isMaleficGlyph(m) ? T::Tense : T::Harmonious;
      // Here the pair is seen from the natal side: in a danger theme Jupiter to natal Mars is
      // Mixed, but Mars to natal Jupiter keeps its tone.
      mixed(MarsJupiter::JupiterFirst);
      return;
    default: return;
  }
}
// A transit over an angle or a cusp: by the cusp the theme cares about, then the angles.
void Judge::cuspTransit() {
  using T = CellTone;
  const int c = f_.cusp;
  const unsigned char m = f_.moving;
  // Every other moving point is Tense, Chiron included, although isBeneficGlyph counts it as
  // benefic.
  auto byPlanet = [&] {
    tone = among(m, {kSun, kMoon, kMercury, kVenus, kJupiter, kNorthNode}) ? T::Harmonious : T::Tense;
  };
  // The codes are the house number plus 12, as CuspLabelCode gives them: 17 is the fifth cusp and
  // 19 the seventh.
  switch (theme_) {
    case 1:
    case 2:
      if (c == 17 || c == 19) byPlanet();
      break;
    case 3:
      if (c == 17) byPlanet();
      break;
    case 4:
      if (c == 14) byPlanet();
      break;
    case 5:
      if (c == 22) byPlanet();
      break;
    case 22:
      if (c == 18 || c == 22) byPlanet();
      break;
    case 6:
      if (c == 21) byPlanet();
      break;
    case 10:
      if (c == 23) byPlanet();
      break;
    case 8:
      if (c == 18) tone = T::Tense;
      break;
    case 7:
      if (c == 20) tone = T::Tense;
      break;
    case 9:
      if (c == 24) tone = T::Tense;
      break;
    default: break;
  }
  // These tests add the Ascendant (13) and the Midheaven (22) for themes that the switch does not
  // judge on that cusp, so the two parts never compete for one cell.
  const int t = theme_;
  if (c == 13 && (m == kMoon || m == kVenus) && t >= 1 && t <= 3) tone = T::Harmonious;
  if (c == 13 && m == kMercury && (t == 10 || t == 11)) tone = T::Harmonious;
  if (c == 13 && m == kMars && among(t, {7, 8, 19, 20})) tone = T::Tense;
  if (c == 22 && m == kMoon && t == 12) tone = T::Harmonious;
  if (c == 22 && m == kMercury && (t == 10 || t == 11)) tone = T::Harmonious;
  if (c == 22 && m == kVenus && (t == 13 || t == 14)) tone = T::Harmonious;
  if (c == 22 && m == kMars && (t == 19 || t == 20)) tone = T::Harmonious;
}

bool inScope(RuleScope scope, char kind) {
  switch (scope) {
    case RuleScope::All: return true;
    // The letters that begin the progression ("=" and "P"), degree direction, solar arc and
    // profection lines.
    case RuleScope::Progressions: return kind == '=' || kind == 'F' || kind == 'G' || kind == 'P' || kind == 'S';
    case RuleScope::Transits: return kind == 'T';
  }
  return false;
}

}  // namespace

int CuspLabelCode(std::string_view text) {
  // Any label beginning with "A" at the natal place counts as the Ascendant, before the numerals
  // are tried.
  if (text.size() > 6 && text[6] == 'A') return 13;
  static constexpr std::string_view kNumerals[] = {"II", "III", "IV", "V", "VI", "VII",
                                                   "VIII", "IX", "X", "XI", "XII"};
  int code = 0;
  std::size_t longest = 0;
  // Shorter numerals also begin longer ones, so the longest match is kept: "VIII" fits V, VI, VII
  // and VIII and ends as 14 + 6 = 20. The find must give exactly 6, so the same letters occurring
  // earlier in the text prevent a match.
  for (int i = 0; i < 11; ++i)
    if (text.find(kNumerals[i]) == 6 && kNumerals[i].size() > longest) {
      longest = kNumerals[i].size();
      code = 14 + i;
    }
  // The angles' labels of the table's columns: IC, Dе, MC for IV, VII, X.
  if (text.find("IC") == 6) code = 16;
  if (text.find("D\xE5") == 6) code = 19;
  if (text.find("MC") == 6) code = 22;
  return code;
}

bool IsHouseElement(const HighlightContext& context, int house, int planet) {
  // Guards the index below, since planetOfGlyph returns 0 for glyphs without a number.
  if (planet < 1 || planet > 12) return false;
  // The line reads "<glyph> - h,n,n,": every number after the dash is a house the planet
  // stands for, so the houses after the first count as well as the first.
  const std::string& line = context.elementLines[planet - 1];
  const std::size_t dash = line.find(" - ");
  if (dash == std::string::npos) return false;
  // -1 means no digits are pending, which keeps an empty stretch apart from a written 0.
  int number = -1;
  for (std::size_t i = dash + 3; i < line.size(); ++i) {
    const char c = line[i];
    if (c >= '0' && c <= '9') {
      number = (number < 0 ? 0 : number * 10) + (c - '0');
    } else {
      // Compared only once the number is complete: in "7,10," house 1 does not match the 1 of 10.
      // A last number without its comma is not counted.
      if (number == house && c == ',') return true;
      number = -1;
    }
  }
  return false;
}

CellTone DecideCellTone(std::string_view line, int theme, const HighlightContext& context) {
  // Comes before line[0] is read. Without a theme even an empty cell is Plain; with one, an empty
  // cell is Unrelated.
  if (theme == 0 || line.empty()) return theme == 0 ? CellTone::Plain : CellTone::Unrelated;
  std::string text;
  text.reserve(line.size() + 2);
  // The blank after the technique letter moves the rest along by one, giving the places that
  // factsOf and CuspLabelCode rely on.
  text += line[0];
  text += ' ';
  text.append(line.substr(1));
  text += ' ';
  const CellFacts facts = factsOf(text);
  Judge judge(facts, theme, context);
  for (const ThemeRule& rule : ThemeRules(theme)) {
    // Skipped rules leave the tone of the earlier ones in place.
    if (!inScope(rule.scope, facts.kind)) continue;
    if (rule.femaleChartOnly && context.sex != ChartSex::Female) continue;
    judge.apply(rule);
  }
  if (facts.kind == 'T' && HoldsCuspLabel(text)) {
    // Clears what the rules found, so a cusp that means nothing to the theme ends as Unrelated.
    judge.tone = CellTone::Unrelated;
    judge.cuspTransit();
  }
  return judge.tone;
}

}  // namespace vm
