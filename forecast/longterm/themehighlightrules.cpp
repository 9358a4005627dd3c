// The rules of the life themes of the long-term table, theme by theme. Each theme runs
// its rules in this order; a rule that matches sets the colour, so the last match wins.
#include "forecast/longterm/themehighlight.h"

#include <map>

namespace vm {

namespace {

// Glyphs of the points.
constexpr int Sun = '[', Moon = '_', Mercury = '`', Venus = 'b', Mars = 'f', Jupiter = 'j',
              Saturn = 'm', Uranus = 'o', Neptune = 'r', Pluto = 'w', NorthNode = 0x94,
              SouthNode = 0x96, Ascendant = 'A';
// Object codes of the planets (the houses' rules name these).
namespace code {
// These numbers run beside the glyph constants above and share their names: Venus is the byte 'b'
// (98), code::Venus is 6. Both go into the plain int fields a and b of a rule, so the compiler
// won't catch a mix-up. In the lists below the HouseObject kinds and TransitRulerTense take code::
// values, while the aspect, moving-point and other transit-point kinds take glyphs.
constexpr int Sun = 1, Moon = 2, NorthNode = 3, SouthNode = 4, Mercury = 5, Venus = 6, Mars = 7,
              Jupiter = 8, Saturn = 9, Uranus = 10, Neptune = 11, Pluto = 12;
}

using K = RuleKind;
using Rules = std::vector<ThemeRule>;
constexpr RuleScope kAll = RuleScope::All, kP = RuleScope::Progressions, kT = RuleScope::Transits;

// Aspect glyphs are kept as ints from 0 to 255. Where char is signed, the byte 202 reads as -54,
// so a byte of cell text has to be widened through unsigned char before it is looked up here.
// These vectors are filled during static initialisation and copied when the themes are built, so
// the first call of ThemeRules must not come from another file's static initialiser.
const std::vector<int> kNeutral = {202, 233, 234, 235, 236, 237, 238, 239};
// Shares no glyph with kNeutral or kSquareOpposition, so glyph rules that differ only in these
// three lists cannot match the same aspect.
const std::vector<int> kSoftPlus = {203, 207, 211, 213};
const std::vector<int> kSquareOpposition = {205, 209};
// kSquareOpposition plus 215 and 216; only the Sun-to-Sun rule of theme 8 uses it.
const std::vector<int> kHard = {205, 209, 215, 216};
// Exactly kNeutral and kSquareOpposition joined. It is written out by hand, so a change to either
// of those has to be repeated here.
const std::vector<int> kConjunctionSquareOpposition = {202, 205, 209, 233, 234, 235, 236, 237, 238, 239};

// Builds a theme's list.
class RuleList {
 public:
  // Appends one rule; the position in the list is the position in which it runs. Fields not set
  // here keep the defaults of ThemeRule, and kinds that need no argument leave a and b at 0.
  // Returning the builder itself lets the calls be chained.
  RuleList& add(RuleScope s, RuleKind k, int a = 0, int b = 0) {
    ThemeRule r;
    r.scope = s;
    r.kind = k;
    r.a = a;
    r.b = b;
    rules_.push_back(r);
    return *this;
  }
  // The same rule for every first argument.
  RuleList& each(RuleScope s, RuleKind k, std::initializer_list<int> as, int b) {
    // Expands into separate rules in list order: {1, 8, 9, 12} with code::Venus gives the pairs
    // (1, 6), (8, 6), (9, 6) and (12, 6).
    for (int a : as) add(s, k, a, b);
    return *this;
  }
  // The same rule for every second argument.
  RuleList& eachSecond(RuleScope s, RuleKind k, int a, std::initializer_list<int> bs) {
    // The mirror of each: a stays fixed and b varies, so house 10 with {Sun, NorthNode, SouthNode}
    // as codes gives (10, 1), (10, 3) and (10, 4).
    for (int b : bs) add(s, k, a, b);
    return *this;
  }
  // The only builder call that fills moving, natal, aspects and tone; a and b stay 0. The
  // arguments are taken by value and moved in, so the shared aspect lists passed by the themes are
  // copied and stay intact.
  RuleList& glyphs(RuleScope s, std::string moving, std::string natal, std::vector<int> aspects, CellTone tone) {
    ThemeRule r;
    r.scope = s;
    r.kind = K::GlyphTest;
    r.moving = std::move(moving);
    r.natal = std::move(natal);
    r.aspects = std::move(aspects);
    r.tone = tone;
    rules_.push_back(r);
    return *this;
  }
  // Marks only the rule added last, so it must directly follow that rule, and the list must not be
  // empty because back() on an empty vector is undefined. After each or eachSecond it would mark
  // just the final rule of the expansion.
  RuleList& femaleOnly() {
    rules_.back().femaleChartOnly = true;
    return *this;
  }
  // Moves the list out, so it has to be the last call on a builder. The result is returned by
  // value, which is why a chain may start from a temporary RuleList that is gone at the end of the
  // statement.
  Rules take() { return std::move(rules_); }

 private:
  Rules rules_;
};

// Packs glyph codes into a byte string, one char per code. Codes above 127, such as NorthNode
// (0x94), may become negative chars, so they should be compared with other chars or through
// unsigned char, not directly with the int constants.
std::string g(std::initializer_list<int> glyphs) {
  std::string s;
  for (int c : glyphs) s += static_cast<char>(c);
  return s;
}

// The two tones that the glyph rules below hand out.
constexpr CellTone HC = CellTone::Harmonious, TC = CellTone::Tense;

using ThemeMap = std::map<int, Rules>;

// Love, family and children (themes 1–3).
void addLoveFamilyAndChildren(ThemeMap& t) {
  // For a moving Moon the natal glyph decides the tone of a kNeutral aspect: glyph 202 to Venus
  // gives HC, the same glyph to Mars gives TC. The natal sets for the two tones don't overlap, so
  // these rules don't contradict each other. With 205 to the Sun only the kSquareOpposition rule
  // fits, giving TC. The closing femaleOnly covers the Mars rule alone; the rest of the theme
  // applies to both sexes.
  t[1] = RuleList()
             .each(kAll, K::HouseObject, {1, 8, 9, 12}, code::Venus)
             .add(kAll, K::House, 5)
             .add(kP, K::MovingPoint, Venus)
             .each(kP, K::Aspect, {Sun, Mercury, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, SouthNode, NorthNode}, Venus)
             .glyphs(kP, g({Moon}), g({Ascendant, Moon, Venus, NorthNode}), kNeutral, HC)
             .glyphs(kP, g({Moon}), g({Sun, Moon, Venus}), kSoftPlus, HC)
             .glyphs(kP, g({Moon}), g({Sun, Moon, Venus}), kSquareOpposition, TC)
             .glyphs(kP, g({Moon}), g({Sun, Moon, Venus}), kNeutral, HC)
             .glyphs(kP, g({Moon}), g({Mars, Saturn, Uranus, Pluto}), kNeutral, TC)
             .add(kT, K::TransitRuler, 5, 7)
             .add(kT, K::TransitToNatal, Venus)
             .add(kT, K::TransitToNatal, Moon)
             .add(kT, K::TransitPlanet, Venus)
             .add(kT, K::NatalPoint, Venus)
             .add(kT, K::TransitPair, NorthNode, Moon)
             .add(kT, K::TransitToNatalSoft, Mars)
             .femaleOnly()
             .take();

  // Three different Moons meet here: code::Moon is an object code, Moon is a glyph, and K::Moon is
  // a rule kind that takes no arguments. NodesOfMarriage takes none either.
  t[2] = RuleList()
             .add(kAll, K::HouseObject, 1, code::Moon)
             .add(kAll, K::HouseObject, 1, code::Venus)
             .add(kAll, K::HouseObject, 10, code::Moon)
             .add(kAll, K::HouseObject, 10, code::Venus)
             .add(kAll, K::HouseObject, 4, code::Moon)
             .add(kAll, K::HouseObject, 4, code::Venus)
             .add(kAll, K::House, 5)
             .add(kAll, K::House, 7)
             .add(kAll, K::NodesOfMarriage)
             .add(kP, K::MovingPoint, Venus)
             .add(kP, K::Aspect, Sun, Venus)
             .add(kP, K::Aspect, Sun, Moon)
             .add(kP, K::Aspect, Sun, NorthNode)
             .add(kP, K::Aspect, Mercury, Venus)
             .add(kP, K::AspectConjunctionTense, Mars, Venus)
             .add(kP, K::Moon)
             .add(kT, K::NatalPoint, Venus)
             .add(kT, K::NatalPoint, Moon)
             .add(kT, K::TransitRuler, 7, 7)
             .add(kT, K::TransitToNatal, Venus)
             .add(kT, K::TransitToNatal, Moon)
             .take();

  // Has no rule of transit scope, so a transit line can be coloured only through the three kAll
  // rules at the top.
  t[3] = RuleList()
             .add(kAll, K::HouseObject, 1, code::Moon)
             .add(kAll, K::HouseObject, 1, code::Venus)
             .add(kAll, K::House, 5)
             .eachSecond(kP, K::Aspect, Venus, {Sun, Moon, Venus, Jupiter})
             .add(kP, K::Aspect, Sun, Moon)
             .add(kP, K::Aspect, Sun, Venus)
             .glyphs(kP, g({Venus}), g({Mars, Saturn, Uranus, Pluto, SouthNode}), kConjunctionSquareOpposition, TC)
             .glyphs(kP, g({Moon}), g({Sun, Moon, Venus, Jupiter}), kSoftPlus, HC)
             .glyphs(kP, g({Moon}), g({Sun, Moon, Venus, Jupiter}), kSquareOpposition, TC)
             .glyphs(kP, g({Moon}), g({Sun, Moon, Venus, Jupiter}), kNeutral, HC)
             .glyphs(kP, g({Moon}), g({Mars, Saturn, Uranus, Pluto}), kNeutral, TC)
             .take();
}

// Material means, social status and emigration (themes 4–6).
void addWealthStatusAndEmigration(ThemeMap& t) {
  // The glyph rules for Jupiter come after MovingPointFavour, so where both match the glyph rule
  // has the final word. Moving them up would reverse that.
  t[4] = RuleList()
             .add(kAll, K::House, 2)
             .each(kP, K::Aspect, {Sun, Moon, Mercury, Mars}, Jupiter)
             .add(kP, K::MovingPointFavour, Jupiter)
             .glyphs(kP, g({Jupiter}), g({Ascendant, Sun, Moon, Venus, Jupiter}), kNeutral, HC)
             .glyphs(kP, g({Jupiter}), "", kSoftPlus, HC)
             .glyphs(kP, g({Jupiter}), "", kSquareOpposition, TC)
             .glyphs(kP, g({Jupiter}), g({Mars, Saturn, Uranus, Pluto}), kNeutral, TC)
             .add(kT, K::TransitRuler, 2, 2)
             .add(kT, K::NatalPoint, Jupiter)
             .add(kT, K::TransitToNatal, Jupiter)
             .add(kT, K::TransitPlanet, Jupiter)
             .take();

  // The aspect list names every point glyph except Venus, the Ascendant and Jupiter itself, where
  // theme 4 pairs Jupiter with four points only.
  t[5] = RuleList()
             .add(kAll, K::House, 10)
             .add(kAll, K::HouseObject, 1, code::Jupiter)
             .each(kP, K::Aspect, {Sun, Moon, Mercury, Mars, Saturn, Uranus, Neptune, Pluto, SouthNode, NorthNode}, Jupiter)
             .add(kP, K::MovingPointFavour, Jupiter)
             .add(kT, K::NatalPoint, Jupiter)
             .add(kT, K::TransitToNatal, Jupiter)
             .add(kT, K::TransitPlanet, Jupiter)
             .take();

  {
    RuleList r;
    r.add(kAll, K::House, 9).add(kAll, K::HouseObject, 4, code::Uranus).add(kAll, K::HouseObject, 4, code::Neptune);
    // Adds eight rules, alternating the second point: (Sun, Uranus), (Sun, Neptune), (Mercury,
    // Uranus) and so on.
    for (int x : {Sun, Mercury, Mars, Jupiter}) r.add(kP, K::Aspect, x, Uranus).add(kP, K::Aspect, x, Neptune);
    // The pair of Uranus and Neptune is entered both ways round, once in each TransitPair list,
    // because a and b are separate, ordered fields.
    r.add(kP, K::MovingPointFavour, Uranus).add(kP, K::MovingPointFavour, Neptune).add(kT, K::TransitRuler, 9, 9).eachSecond(kT, K::TransitPair, Uranus, {Sun, Mercury, Mars, Jupiter, Neptune, Pluto, NorthNode, SouthNode}).eachSecond(kT, K::TransitPair, Neptune, {Sun, Moon, Mercury, Mars, Jupiter, Uranus, Pluto, NorthNode, SouthNode}).add(kT, K::TransitToNatal, Uranus);
    t[6] = r.take();
  }
}

// The dangers: extreme situations, health and the loss of freedom (themes 7–9).
void addDangers(ThemeMap& t) {
  // Object codes, not glyphs, and they include the two nodes (3 and 4). The list only refers to an
  // array that lives as long as this variable, so it may be used within this function but must not
  // be stored beyond it.
  const std::initializer_list<int> allPlanets = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  {
    RuleList r;
    // Ten rules: five objects for house 1, then the same five for house 10.
    for (int h : {1, 10})
      r.eachSecond(kAll, K::HouseObjectTense, h, {code::SouthNode, code::Mars, code::Saturn, code::Uranus, code::Pluto});
    r.eachSecond(kAll, K::HouseObjectTense, 8, allPlanets);
    r.add(kP, K::AspectTense, Sun, Mars).add(kP, K::AspectTense, Sun, Uranus).add(kP, K::AspectTense, Sun, Pluto).add(kP, K::AspectTense, Moon, Mars).add(kP, K::AspectTense, Moon, Pluto);
    // Three points against seven give 21 rules, among them each of the three paired with itself,
    // such as (Mars, Mars).
    for (int m : {Uranus, Mars, Pluto})
      r.eachSecond(kP, K::AspectTense, m, {Sun, Mercury, Mars, Uranus, Pluto, NorthNode, SouthNode});
    r.add(kT, K::TransitToNatalTense, Mars)
        .add(kT, K::TransitPlanetTense, Mars)
        .add(kT, K::TransitPlanetTense, Uranus)
        .add(kT, K::TransitPlanetTense, Pluto)
        .add(kT, K::TransitToNatalTense, Uranus)
        .add(kT, K::TransitToNatalTense, Pluto)
        .add(kT, K::TransitRuler, 8, 8)
        .eachSecond(kT, K::TransitRulerTense, 1, {code::Mars, code::Uranus, code::Pluto});
    t[7] = r.take();
  }

  {
    RuleList r;
    for (int h : {1, 10})
      r.eachSecond(kAll, K::HouseObjectTense, h, {code::SouthNode, code::Mars, code::Saturn, code::Pluto});
    r.eachSecond(kAll, K::HouseObjectTense, 6, allPlanets);
    r.eachSecond(kP, K::AspectTense, Sun, {Mars, Saturn, Uranus, Pluto, SouthNode});
    // The outer points differ from theme 7, with Saturn in place of Uranus, while the seven inner
    // points are the same.
    for (int m : {Saturn, Mars, Pluto})
      r.eachSecond(kP, K::AspectTense, m, {Sun, Mercury, Mars, Uranus, Pluto, NorthNode, SouthNode});
    r.eachSecond(kP, K::AspectTense, Moon, {SouthNode, Mars, Saturn, Pluto});
    r.glyphs(kP, g({Sun}), g({Sun}), kHard, TC);
    r.add(kT, K::TransitToNatalTense, Mars).add(kT, K::TransitToNatalTense, Saturn).add(kT, K::TransitRuler, 6, 6).eachSecond(kT, K::TransitRulerTense, 1, {code::SouthNode, code::Mars, code::Saturn, code::Pluto});
    t[8] = r.take();
  }

  {
    RuleList r;
    for (int h : {1, 10}) r.eachSecond(kAll, K::HouseObjectTense, h, {code::Saturn, code::Neptune, code::Pluto});
    r.eachSecond(kAll, K::HouseObjectTense, 12, allPlanets);
    // Seven points with two partners each give 14 rules, including (Neptune, Neptune) and (Pluto,
    // Pluto).
    for (int m : {Sun, Mercury, Mars, Jupiter, Saturn, Neptune, Pluto})
      r.add(kP, K::AspectTense, m, Neptune).add(kP, K::AspectTense, m, Pluto);
    r.add(kT, K::TransitRuler, 12, 12)
        .add(kT, K::TransitRulerTense, 1, code::Saturn)
        .add(kT, K::TransitRulerTense, 1, code::Neptune);
    t[9] = r.take();
  }
}

// Science, letters and theatre (themes 10–12).
void addScienceLettersAndTheatre(ThemeMap& t) {
  // The house X objects don't share one kind: Mercury, the Sun and the nodes use HouseObject,
  // Saturn uses HouseObjectSoft and Uranus HouseObjectFavour. Merging them into one eachSecond
  // call would lose that distinction.
  t[10] = RuleList()
              .add(kAll, K::HouseObject, 1, code::Mercury)
              .add(kAll, K::HouseObject, 10, code::Mercury)
              .add(kAll, K::HouseObjectSoft, 10, code::Saturn)
              .add(kAll, K::HouseObjectFavour, 10, code::Uranus)
              .eachSecond(kAll, K::HouseObject, 10, {code::Sun, code::NorthNode, code::SouthNode})
              .eachSecond(kAll, K::HouseObjectFavour, 11, {code::Mercury, code::Jupiter, code::Uranus})
              .each(kP, K::Aspect, {Sun, Moon, Mars, Jupiter, Uranus, Saturn, Neptune, Pluto}, Mercury)
              .add(kP, K::AspectSoft, Sun, Saturn)
              .add(kP, K::AspectSoft, Sun, Uranus)
              .add(kP, K::MovingPoint, Mercury)
              .add(kT, K::TransitToNatal, Mercury)
              .add(kT, K::TransitRuler, 11, 10)
              .add(kT, K::TransitToNatalSoft, Saturn)
              .add(kT, K::TransitPlanet, Mercury)
              .add(kT, K::TransitToNatalSoft, Uranus)
              .take();

  // Near to theme 10 but not interchangeable with it: Mercury goes through MovingPointFavour here
  // and through MovingPoint there, and TransitRuler gets 3 and 10 instead of 11 and 10.
  t[11] = RuleList()
              .add(kAll, K::HouseObject, 1, code::Mercury)
              .add(kAll, K::HouseObject, 10, code::Mercury)
              .add(kAll, K::House, 3)
              .eachSecond(kAll, K::HouseObject, 10, {code::Sun, code::NorthNode, code::SouthNode})
              .each(kP, K::Aspect, {Sun, Moon, Venus, Mars, Jupiter, Uranus, Neptune, Pluto}, Mercury)
              .add(kP, K::MovingPointFavour, Mercury)
              .add(kT, K::TransitPlanet, Mercury)
              .add(kT, K::TransitToNatal, Mercury)
              .add(kT, K::TransitRuler, 3, 10)
              .take();

  t[12] = RuleList()
              .add(kAll, K::HouseObjectFavour, 10, code::Moon)
              .eachSecond(kAll, K::HouseObject, 10, {code::Sun, code::NorthNode, code::SouthNode})
              .add(kAll, K::House, 5)
              .add(kP, K::MovingPointFavour, Moon)
              .add(kT, K::TransitToNatal, Moon)
              .take();
}

// The stage, fashion, high art and religion (themes 13–16).
void addStageArtAndReligion(ThemeMap& t) {
  for (int theme : {13, 14}) {
    RuleList r;
    // Theme 13 is theme 14 with two extra rules in front. Since they run first, any shared rule
    // that matches later overrides them.
    if (theme == 13) r.add(kAll, K::HouseObject, 10, code::Moon).add(kAll, K::House, 5);
    r.eachSecond(kAll, K::HouseObject, 10, {code::Venus, code::Sun, code::NorthNode, code::SouthNode})
        .each(kP, K::Aspect, {Sun, Moon, Mercury, Jupiter, Uranus, Neptune}, Venus)
        .add(kP, K::MovingPointFavour, Venus)
        .add(kP, K::MovingPointFavour, Moon)
        .add(kT, K::TransitPlanet, Venus)
        .add(kT, K::TransitToNatal, Venus);
    t[theme] = r.take();
  }

  for (int theme : {15, 16}) {
    RuleList r;
    r.add(kAll, K::HouseObject, 1, code::Neptune)
        .eachSecond(kAll, K::HouseObject, 10, {code::Neptune, code::Sun, code::NorthNode, code::SouthNode});
    // Added in the middle on purpose of order: it runs after the house-object rules and before the
    // aspects and transits shared by both themes.
    if (theme == 15) r.add(kAll, K::House, 5);
    r.each(kP, K::Aspect, {Sun, Moon, Mercury, Jupiter, Uranus}, Neptune)
        .add(kP, K::MovingPointFavour, Neptune)
        .add(kT, K::TransitPlanet, Neptune)
        .add(kT, K::TransitToNatalFavour, Neptune);
    // The last rule of the list, so it outranks the others when it matches; theme 16 looks at
    // house 9 and theme 15 at house 5.
    if (theme == 16) r.add(kT, K::TransitRuler, 9, 9);
    else r.add(kT, K::TransitRuler, 5, 5);
    t[theme] = r.take();
  }
}

// Politics, administration, sport, the army and law (themes 17–21).
void addPublicCareers(ThemeMap& t) {
  // Jupiter and Pluto are treated alike except in the aspects, where Jupiter has five partners,
  // Pluto among them, and Pluto has three.
  t[17] = RuleList()
              .add(kAll, K::HouseObject, 1, code::Jupiter)
              .add(kAll, K::HouseObject, 10, code::Jupiter)
              .add(kAll, K::HouseObject, 1, code::Pluto)
              .add(kAll, K::HouseObject, 10, code::Pluto)
              .eachSecond(kAll, K::HouseObject, 10, {code::Sun, code::NorthNode, code::SouthNode})
              .add(kP, K::MovingPointFavour, Jupiter)
              .add(kP, K::MovingPointFavour, Pluto)
              .each(kP, K::Aspect, {Sun, Mercury, Moon, Saturn, Pluto}, Jupiter)
              .each(kP, K::Aspect, {Sun, Mercury, Saturn}, Pluto)
              .add(kT, K::TransitPlanet, Jupiter)
              .add(kT, K::TransitPlanet, Pluto)
              .add(kT, K::TransitToNatal, Jupiter)
              .add(kT, K::TransitToNatal, Pluto)
              .take();

  // The loop gives both numbers equal but separate lists. To make one theme differ, add a
  // condition on the number, as themes 13 to 16 do, or take it out of the loop.
  for (int theme : {18, 21})
    t[theme] = RuleList()
                   .add(kAll, K::HouseObject, 1, code::Jupiter)
                   .add(kAll, K::HouseObject, 10, code::Jupiter)
                   .eachSecond(kAll, K::HouseObject, 10, {code::Sun, code::NorthNode, code::SouthNode})
                   .add(kP, K::MovingPointFavour, Jupiter)
                   .each(kP, K::Aspect, {Sun, Mercury, Moon, Saturn, Pluto}, Jupiter)
                   .add(kT, K::TransitPlanet, Jupiter)
                   .add(kT, K::TransitToNatal, Jupiter)
                   .take();

  // Same shape as the loop above with Mars in place of Jupiter, but with six aspect partners and
  // the aspects placed before MovingPointFavour.
  for (int theme : {19, 20})
    t[theme] = RuleList()
                   .add(kAll, K::HouseObject, 1, code::Mars)
                   .add(kAll, K::HouseObject, 10, code::Mars)
                   .eachSecond(kAll, K::HouseObject, 10, {code::Sun, code::NorthNode, code::SouthNode})
                   .each(kP, K::Aspect, {Sun, Mercury, Jupiter, Saturn, Uranus, Pluto}, Mars)
                   .add(kP, K::MovingPointFavour, Mars)
                   .add(kT, K::TransitPlanet, Mars)
                   .add(kT, K::TransitToNatal, Mars)
                   .take();
}

// Work and real estate (themes 22–23).
void addWorkAndProperty(ThemeMap& t) {
  t[22] = RuleList().add(kAll, K::House, 6).add(kP, K::MovingPointFavour, Jupiter).add(kT, K::TransitRuler, 6, 6).take();
  t[23] = RuleList().add(kAll, K::House, 4).add(kT, K::TransitRuler, 4, 4).take();
}

// The rules of every theme by its number.
ThemeMap buildThemes() {
  // The order of these calls doesn't matter, as each function fills its own theme numbers and
  // together they cover 1 to 23 once. A number used twice would silently replace the earlier list,
  // because the entries are assigned.
  ThemeMap t;
  addLoveFamilyAndChildren(t);
  addWealthStatusAndEmigration(t);
  addDangers(t);
  addScienceLettersAndTheatre(t);
  addStageArtAndReligion(t);
  addPublicCareers(t);
  addWorkAndProperty(t);
  return t;
}

}  // namespace

const std::vector<ThemeRule>& ThemeRules(int theme) {
  // Built on the first call and then kept unchanged for the rest of the program, so the returned
  // references stay valid and callers may hold them. The language guarantees a single
  // initialisation even when several threads make the first call.
  static const std::map<int, Rules> themes = buildThemes();
  // Gives unknown numbers something lasting to refer to: themes 0 and 24 both return this one
  // empty list.
  static const Rules none;
  // A lookup with find adds no entry for an unknown number; operator[] would, and doesn't compile
  // on a const map.
  auto it = themes.find(theme);
  return it == themes.end() ? none : it->second;
}

}  // namespace vm
