/*
 * Gives one line of the month page its colour for a chosen life area. A table built once holds,
 * for each area, ordered lists of small rule steps; MonthLineColour picks the area's entry and the
 * lists that suit the kind of line. Slow transits, day arcs, day transits and retrograde glyphs go
 * to LifeAreaColourByRules with the area's shared rules. The other kinds are parsed once by
 * LongRangeColouring, which applies the steps one after another to a single colour that starts
 * grey. Order therefore matters in the table: where two steps match the same line, the later one
 * decides.
 */
#include "forecast/month/monthhighlight.h"

#include "core/aspects.h"
#include "core/chartsex.h"
#include "core/glyphs.h"
#include "forecast/daily/lifearearules.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace vm {
namespace {

// The points by number; the Ascendant and Midheaven stand as the target of a progression.
using namespace lifeAreaPoint;

bool in(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
// Whether the aspect drawn by glyph a is one of `aspects`.
bool among(int a, std::initializer_list<Aspect> aspects) {
  // The range test must come before the cast: -1 would otherwise wrap to 255 and be looked up as a
  // glyph. A value outside 0..255 gives no aspect, so the answer is false.
  const std::optional<Aspect> drawn = a >= 0 && a <= 255 ? AspectOfGlyph(static_cast<unsigned char>(a)) : std::nullopt;
  return drawn && std::find(aspects.begin(), aspects.end(), *drawn) != aspects.end();
}
// The quincunx is in neither soft() nor hard(). Rules that colour it name it themselves, and they
// differ: HouseArcTense counts it as tense, softOrHard() as harmonious, houseArc() like a
// conjunction.
bool soft(int a) { return among(a, {Aspect::Sextile, Aspect::Trine, Aspect::Semisextile}); }
bool hard(int a) { return among(a, {Aspect::Square, Aspect::Opposition, Aspect::Semisquare, Aspect::Sesquiquadrate}); }
// The quintiles and nonagons drawn by their glyphs.
bool minor(int a) {
  return among(a, {Aspect::Quintile, Aspect::Decile, Aspect::Biquintile, Aspect::Tridecile, Aspect::Novile,
                   Aspect::Binovile, Aspect::Centile});
}
// Minor aspects count as conjunctions here, so a quintile to the natal Sun is judged by the nature
// of the points and not as soft or hard.
bool conjunction(int a) { return among(a, {Aspect::Conjunction}) || minor(a); }
// The points an arc or progression conjunction favours.
bool favoured(int p) { return in(p, {Sun, Moon, NorthNode, Mercury, Venus, Jupiter}); }
// Neptune is in neither this list nor favoured(), so code that wants to colour it has to test for
// it separately, as houseArc() and movingConjunction() do.
bool malefic(int p) { return in(p, {SouthNode, Mars, Saturn, Uranus, Pluto}); }

// The month's own rules of the long-range lines.
enum class LongRangeRule {
  HouseArcPoint,      // a: house, b: point
  HouseArcTense,      // a: house, b: point
  HouseArcSoft,       // a: house, b: point
  HouseArcFavour,     // a: house, b: point
  HouseArc,           // a: house
  MovingConjunction,  // a: moving planet
  MovingPoint,        // a: moving planet
  MovingPair,         // a: moving planet, b: natal point
  MovingPairTense,    // a, b as MovingPair
  MovingPairSoft,     // a, b as MovingPair
  MoonOfLove,         // the Moon rules of area 1
  SunOfHealth,        // the Sun rule of area 7
};

// What a and b mean depends on the rule. A field the rule does not use stays 0 and is not read.
struct LongRangeStep {
  LongRangeRule rule;
  int a = 0, b = 0;
};

struct MonthAreaRules {
  std::vector<LongRangeStep> arcs;          // equatorial arcs and both kinds of directions
  std::vector<LongRangeStep> progressions;  // progressions, directions and profections
  LifeAreaRules shared;                     // slow and day transits, day arcs, retrograde list
};

using L = LongRangeRule;
using R = LifeAreaRule;
using Steps = std::vector<LongRangeStep>;

// One rule for the house h with each point.
Steps withPoints(L rule, int h, std::initializer_list<int> points) {
  Steps s;
  // The first argument fills a and each point fills b. For the MovingPair rules the same helper is
  // called with a moving planet in place of the house.
  for (int p : points) s.push_back({rule, h, p});
  return s;
}
Steps everyPoint(L rule, int h) {
  Steps s;
  for (int p = 1; p <= 12; ++p) s.push_back({rule, h, p});
  return s;
}
// One pair rule for each moving planet with the natal point t.
Steps movingWith(L rule, std::initializer_list<int> moving, int t) {
  Steps s;
  // Here the list fills a and the fixed point fills b, the reverse of withPoints().
  for (int m : moving) s.push_back({rule, m, t});
  return s;
}
// Joins the parts in the order given, which keeps the override order of the steps. The fixed type
// lets a call mix helper results with plain braced lists of steps.
Steps cat(std::initializer_list<Steps> parts) {
  Steps s;
  for (const Steps& p : parts) s.insert(s.end(), p.begin(), p.end());
  return s;
}
std::vector<LifeAreaStep> pairsWith(std::initializer_list<int> moving, int t) {
  std::vector<LifeAreaStep> s;
  for (int m : moving) s.push_back({R::Pair, m, t});
  return s;
}
template <class T>
std::vector<T> join(std::initializer_list<std::vector<T>> parts) {
  std::vector<T> s;
  for (const std::vector<T>& p : parts) s.insert(s.end(), p.begin(), p.end());
  return s;
}

// The rules of every area, 1..22 (index 0 unused).
using MonthTable = std::array<MonthAreaRules, 23>;

// The arcs of the Sun and the Nodes to the tenth cusp, which the careers share.
Steps tenthLights() { return withPoints(L::HouseArcPoint, 10, {Sun, NorthNode, SouthNode}); }

// Love, entertainment, money, travel, contracts and study (areas 1–6).
void addEverydayAreas(MonthTable& a) {
  using S = std::vector<LifeAreaStep>;
  // Venus is a favoured point, so its conjunction with cusp 1 or 9 is harmonious, while with cusp
  // 8 or 12 houseArc() makes it green. The last step takes whatever point reaches cusp 5.
  a[1].arcs = cat({withPoints(L::HouseArcPoint, 1, {Venus}), withPoints(L::HouseArcPoint, 8, {Venus}), withPoints(L::HouseArcPoint, 9, {Venus}), withPoints(L::HouseArcPoint, 12, {Venus}), {{L::HouseArc, 5}}});
  // Venus as the moving planet is covered by the first step and Venus as the target by the pairs.
  // The moving Moon is absent from the pairs; MoonOfLove judges it by its own lists of targets.
  a[1].progressions = cat({{{L::MovingConjunction, Venus}},
                           movingWith(L::MovingPair, {Sun, Mercury, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto, SouthNode, NorthNode}, Venus),
                           {{L::MoonOfLove}}});
  a[1].shared = {{{R::ElementAspect, 5, 7}, {R::Pair, NorthNode, Moon}, {R::ToPoint, Moon}, {R::ToPoint, Venus}, {R::ToPlanet, Venus}, {R::FromPlanet, Venus}, {R::FromPlanet, Moon}},
                 {Venus},
                 {{R::ArcToHouse, 5}, {R::ArcToHouse, 7}, {R::ArcColour, 1, Moon}, {R::ArcColour, 1, Venus}, {R::ArcColour, 3, Venus}, {R::ArcColour, 8, Venus}, {R::ArcColour, 9, Venus}, {R::ArcColour, 10, Venus}, {R::ArcColour, 12, Venus}},
                 {}};
  // Area 2 has no arcs and no progressions, so its equatorial arcs, progressions, directions and
  // profections stay grey; colour comes from the shared rules alone.
  a[2].shared = {join<LifeAreaStep>({S{{R::FromPlanet, Venus}, {R::ToPoint, Venus}, {R::ToPlanet, Neptune}},
                                     pairsWith({Sun, Moon, Venus, Mars, Mercury}, Neptune),
                                     S{{R::ToPlanet, Neptune}, {R::ToPlanet, Venus}}}),
                 {},
                 {{R::ArcToHouse, 5}, {R::ArcToHouse, 11}, {R::ArcColour, 1, Venus}},
                 {}};
  a[3].arcs = {{L::HouseArc, 2}};
  a[3].progressions = cat({movingWith(L::MovingPair, {Sun, Moon, Mercury, Mars}, Jupiter), {{L::MovingPoint, Jupiter}}});
  a[3].shared = {{{R::ToPoint, Jupiter}, {R::FromPlanet, Jupiter}, {R::ElementAspect, 2, 2}},
                 {Jupiter},
                 {{R::ArcToHouse, 2}},
                 {}};
  a[4].arcs = {{L::HouseArc, 9}};
  a[4].progressions = {{L::MovingPoint, Mercury}};
  a[4].shared = {{{R::ToPoint, Mercury}, {R::FromPlanet, Mercury}, {R::ElementAspect, 3, 9}, {R::ToPlanet, Mercury}},
                 {Mercury},
                 {{R::ArcToHouse, 3}, {R::ArcToHouse, 9}},
                 {}};
  a[5].arcs = {{L::HouseArc, 7}, {L::HouseArcPoint, 1, Jupiter}};
  // Each of the eight moving points gets two steps, one to natal Mercury and one to natal Jupiter,
  // 16 in all. Mercury and Jupiter as movers are taken by the two MovingConjunction steps below,
  // so the two groups do not meet on one line.
  for (int m : {Sun, Moon, Saturn, Uranus, Neptune, Pluto, NorthNode, SouthNode}) {
    a[5].progressions.push_back({L::MovingPair, m, Mercury});
    a[5].progressions.push_back({L::MovingPair, m, Jupiter});
  }
  a[5].progressions.push_back({L::MovingConjunction, Mercury});
  a[5].progressions.push_back({L::MovingConjunction, Jupiter});
  a[5].shared = {{{R::ToPoint, Mercury}, {R::FromPlanet, Mercury}, {R::ToPlanet, Mercury}, {R::ToPlanet, Jupiter}, {R::ElementAspect, 7, 7}},
                 {Mercury, Jupiter},
                 {{R::ArcToHouse, 7}},
                 {}};
  a[6].arcs = {{L::HouseArc, 3}, {L::HouseArc, 9}, {L::HouseArcPoint, 1, Mercury}};
  a[6].progressions = cat({{{L::MovingPair, Sun, Mercury}, {L::MovingPair, Moon, Mercury}, {L::MovingConjunction, Mercury}},
                           movingWith(L::MovingPair, {Sun, Moon, Mars, Jupiter, Uranus, Saturn, Neptune, Pluto},
                                      Mercury)});
  a[6].shared = {{{R::ToPoint, Mercury}, {R::FromPlanet, Mercury}, {R::ToPlanet, Mercury}, {R::ElementAspect, 3, 9}},
                 {Mercury},
                 {{R::ArcToHouse, 9}, {R::ArcToHouse, 3}},
                 {}};
}

// Health, extreme situations and the loss of freedom (areas 7–9).
void addDangerAreas(MonthTable& a) {
  // The long-range rules of areas 7, 8 and 9 set the tense colour and no other, so a trine or
  // sextile leaves such a line grey. everyPoint() adds the points numbered 1 to 12 for one house,
  // here the sixth.
  a[7].arcs = cat({withPoints(L::HouseArcTense, 1, {SouthNode, Mars, Saturn, Pluto}),
                   withPoints(L::HouseArcTense, 10, {SouthNode, Mars, Saturn, Pluto}),
                   everyPoint(L::HouseArcTense, 6)});
  // The second argument is the moving planet here: Sun with Mars means the moving Sun to natal
  // Mars. The pairs are directed, so moving Mars to the natal Sun needs its own step, which
  // follows.
  a[7].progressions = cat({withPoints(L::MovingPairTense, Sun, {Mars, Saturn, Uranus, Pluto, SouthNode}),
                           withPoints(L::MovingPairTense, Mars,
                                      {Sun, Moon, Mars, Saturn, Uranus, Pluto, NorthNode, SouthNode}),
                           withPoints(L::MovingPairTense, Moon, {SouthNode, Mars, Saturn, Pluto}),
                           {{L::SunOfHealth}}});
  a[7].shared = {{{R::HardConjToPoint, Mars}, {R::HardConjToPoint, Saturn}, {R::Pair, NorthNode, NorthNode}, {R::Pair, NorthNode, SouthNode}, {R::HardConjToPoint, Pluto}, {R::HardToPoint, Sun}, {R::ElementTense, 6, 6}, {R::ElementHardTo, 1, SouthNode}, {R::ElementHardTo, 1, Mars}, {R::ElementHardTo, 1, Saturn}, {R::ElementHardTo, 1, Pluto}},
                 {},
                 {{R::ArcToHouse, 6}, {R::ArcColour, 1, SouthNode}, {R::ArcColour, 1, Mars}, {R::ArcColour, 1, Saturn}, {R::ArcColour, 1, Pluto}},
                 {}};
  a[8].arcs = cat({withPoints(L::HouseArcTense, 1, {SouthNode, Mars, Saturn, Uranus, Pluto}),
                   withPoints(L::HouseArcTense, 10, {SouthNode, Mars, Saturn, Uranus, Pluto}),
                   everyPoint(L::HouseArcTense, 8)});
  a[8].progressions = withPoints(L::MovingPairTense, Sun, {Mars, Uranus, Pluto});
  for (int m : {Uranus, Mars, Pluto})
    for (const LongRangeStep& s :
         withPoints(L::MovingPairTense, m, {Sun, Mercury, Mars, Uranus, Pluto, NorthNode, SouthNode}))
      a[8].progressions.push_back(s);
  for (const LongRangeStep& s : withPoints(L::MovingPairTense, Moon, {Mars, Pluto})) a[8].progressions.push_back(s);
  a[8].shared = {{{R::HardConjToPoint, Mars}, {R::HardConjToPoint, Uranus}, {R::Pair, NorthNode, NorthNode}, {R::Pair, NorthNode, SouthNode}, {R::HardConjToPoint, Pluto}, {R::FromPlanetHard, Mars}, {R::FromPlanetHard, Uranus}, {R::FromPlanetHard, Pluto}, {R::ElementAspect, 8, 8}, {R::ElementHardTo, 1, Mars}, {R::ElementHardTo, 1, Uranus}, {R::ElementHardTo, 1, Pluto}},
                 {},
                 {{R::ArcToHouse, 8}, {R::ArcColour, 1, SouthNode}, {R::ArcColour, 1, Mars}, {R::ArcColour, 1, Uranus}, {R::ArcColour, 1, Pluto}},
                 {}};
  a[9].arcs = cat({withPoints(L::HouseArcTense, 1, {Saturn, Neptune, Pluto}),
                   withPoints(L::HouseArcTense, 10, {Saturn, Neptune, Pluto}), everyPoint(L::HouseArcTense, 12)});
  for (int m : {Sun, Mercury, Mars, Jupiter, Saturn, Neptune, Pluto})
    for (int t2 : {Neptune, Pluto}) a[9].progressions.push_back({L::MovingPairTense, m, t2});
  a[9].shared = {{{R::ElementTense, 12, 12}, {R::ElementHardTo, 1, Saturn}, {R::ElementHardTo, 1, Neptune}},
                 {},
                 {{R::ArcToHouse, 12}, {R::ArcColour, 1, Saturn}, {R::ArcColour, 1, Neptune}},
                 {}};
}

// Science, letters and theatre (areas 10–12).
void addScienceLettersAndTheatre(MonthTable& a) {
  // At cusp 10 Saturn is coloured by soft aspects and the quincunx alone, while Uranus also turns
  // harmonious for conjunctions and minor aspects. A square of either matches no arc step here.
  a[10].arcs = cat({{{L::HouseArcPoint, 1, Mercury}, {L::HouseArcPoint, 10, Mercury}, {L::HouseArcSoft, 10, Saturn}},
                    tenthLights(),
                    {{L::HouseArcFavour, 10, Uranus}},
                    withPoints(L::HouseArcFavour, 11, {Mercury, Jupiter, Uranus})});
  a[10].progressions = cat({movingWith(L::MovingPair, {Sun, Moon, Mars, Jupiter, Uranus, Saturn, Neptune, Pluto},
                                       Mercury),
                            {{L::MovingPairSoft, Sun, Saturn}, {L::MovingPairSoft, Sun, Uranus}, {L::MovingConjunction, Mercury}}});
  a[10].shared = {{{R::ToPoint, Mercury}, {R::ElementAspect, 11, 10}, {R::ToPlanet, Mercury}, {R::SoftToPoint, Saturn}, {R::SoftToPoint, Uranus}, {R::FromPlanet, Mercury}},
                  {Mercury},
                  {{R::ArcColour, 1, Mercury}, {R::ArcToHouse, 10}, {R::ArcToHouse, 11}},
                  {}};
  a[11].arcs = cat({{{L::HouseArcPoint, 1, Mercury}, {L::HouseArcPoint, 10, Mercury}, {L::HouseArc, 3}},
                    tenthLights()});
  // MovingPoint gives no colour to a conjunction with natal Neptune, where the MovingConjunction
  // of area 10 turns it green. Moving Mercury conjunct Neptune is therefore left uncoloured here.
  a[11].progressions = cat({movingWith(L::MovingPair, {Sun, Moon, Venus, Mars, Jupiter, Uranus, Neptune, Pluto},
                                       Mercury),
                            {{L::MovingPoint, Mercury}}});
  a[11].shared = {{{R::ToPoint, Mercury}, {R::ElementAspect, 3, 10}, {R::FromPlanet, Mercury}, {R::ToPlanet, Mercury}},
                  {Mercury},
                  {{R::ArcColour, 1, Mercury}, {R::ArcToHouse, 10}},
                  {}};
  a[12].arcs = cat({{{L::HouseArcFavour, 10, Moon}}, tenthLights(), {{L::HouseArc, 5}}});
  a[12].progressions = {{L::MovingPoint, Moon}};
  a[12].shared = {{{R::ToPoint, Moon}, {R::FromPlanet, Moon}, {R::ElementAspect, 5, 10}},
                  {},
                  {{R::ArcToHouse, 5}, {R::ArcToHouse, 10}},
                  {}};
}

// The stage, fashion, high art and religion (areas 13–16).
void addStageArtAndReligion(MonthTable& a) {
  // Shared by areas 13 and 14, so a change here reaches both. The moving Moon with natal Venus
  // matches two steps, which agree: a trine is harmonious and a square tense in each.
  const Steps stage = cat({movingWith(L::MovingPair, {Sun, Moon, Mercury, Jupiter, Uranus, Neptune}, Venus),
                           {{L::MovingPoint, Venus}, {L::MovingPoint, Moon}}});
  a[13].arcs = cat({{{L::HouseArcPoint, 10, Moon}, {L::HouseArc, 5}},
                    withPoints(L::HouseArcPoint, 10, {Venus, Sun, NorthNode, SouthNode})});
  a[13].progressions = stage;
  a[13].shared = {{{R::ToPoint, Moon}, {R::ToPoint, Venus}, {R::FromPlanet, Venus}, {R::ToPlanet, Venus}, {R::ElementAspect, 5, 5}},
                  {Venus},
                  {{R::ArcToHouse, 5}, {R::ArcToHouse, 10}},
                  {}};
  a[14].arcs = withPoints(L::HouseArcPoint, 10, {Venus, Sun, NorthNode, SouthNode});
  a[14].progressions = stage;
  a[14].shared = {{{R::ToPoint, Venus}, {R::FromPlanet, Venus}, {R::ToPlanet, Venus}},
                  {Venus},
                  {{R::ArcToHouse, 10}},
                  {}};
  // Areas 15 and 16 share these arcs, and area 15 adds cusp 5. Neptune conjunct cusp 1 or 10 comes
  // out harmonious, since houseArc() treats Neptune like a favoured point.
  const Steps art = cat({{{L::HouseArcPoint, 1, Neptune}},
                         withPoints(L::HouseArcPoint, 10, {Neptune, Sun, NorthNode, SouthNode})});
  const Steps artProgressions = cat({movingWith(L::MovingPair, {Sun, Moon, Mercury, Jupiter, Uranus}, Neptune),
                                     {{L::MovingPoint, Neptune}}});
  a[15].arcs = cat({art, {{L::HouseArc, 5}}});
  a[15].progressions = artProgressions;
  a[15].shared = {{{R::SoftConjToPoint, Neptune}, {R::FromPlanet, Neptune}, {R::ToPlanet, Neptune}, {R::ElementAspect, 5, 5}},
                  {Neptune},
                  {{R::ArcColour, 1, Neptune}, {R::ArcToHouse, 10}, {R::ArcToHouse, 5}},
                  {}};
  a[16].arcs = art;
  a[16].progressions = artProgressions;
  a[16].shared = {{{R::SoftConjToPoint, Neptune}, {R::FromPlanet, Neptune}, {R::ToPlanet, Neptune}, {R::ElementAspect, 9, 9}},
                  {},
                  {{R::ArcColour, 1, Neptune}, {R::ArcToHouse, 10}},
                  {}};
}

// Politics, administration, sport, the army, law and work (areas 17–22).
void addPublicCareersAndWork(MonthTable& a) {
  // Jupiter and Pluto use the same rule with opposite results: conjunct cusp 10, Jupiter is
  // harmonious as a favoured point and Pluto is tense.
  a[17].arcs = cat({{{L::HouseArcPoint, 1, Jupiter}, {L::HouseArcPoint, 10, Jupiter}, {L::HouseArcPoint, 1, Pluto}, {L::HouseArcPoint, 10, Pluto}},
                    tenthLights()});
  // The points must come before the pairs. Moving Pluto conjunct natal Jupiter is made tense by
  // MovingPoint and then harmonious by the later MovingPair; swapped, the line would end up tense.
  a[17].progressions = cat({{{L::MovingPoint, Jupiter}, {L::MovingPoint, Pluto}},
                            movingWith(L::MovingPair, {Sun, Mercury, Moon, Saturn, Pluto}, Jupiter),
                            movingWith(L::MovingPair, {Sun, Mercury, Saturn}, Pluto)});
  a[17].shared = {{{R::FromPlanet, Jupiter}, {R::FromPlanet, Pluto}, {R::ToPoint, Jupiter}, {R::ToPoint, Pluto}, {R::ToPlanet, Jupiter}},
                  {Jupiter, Pluto},
                  {{R::ArcColour, 1, Jupiter}, {R::ArcColour, 1, Pluto}, {R::ArcToHouse, 10}},
                  {}};
  a[18].arcs = cat({{{L::HouseArcPoint, 1, Jupiter}}, withPoints(L::HouseArcPoint, 10, {Jupiter, Sun, NorthNode, SouthNode})});
  a[18].progressions = cat({{{L::MovingPoint, Jupiter}},
                            movingWith(L::MovingPair, {Sun, Mercury, Moon, Saturn, Pluto}, Jupiter)});
  a[18].shared = {{{R::FromPlanet, Jupiter}, {R::ToPlanet, Mars}, {R::ToPoint, Jupiter}},
                  {Jupiter},
                  {{R::ArcColour, 1, Jupiter}, {R::ArcToHouse, 10}},
                  {}};
  // Area 21 is a full copy, taken once area 18 is complete; a step added to area 18 below this
  // line would not reach it. monthTable() replaces the cusp rules later, so those still belong to
  // area 21.
  a[21] = a[18];
  a[19].arcs = cat({{{L::HouseArcPoint, 1, Mars}}, withPoints(L::HouseArcPoint, 10, {Mars, Sun, NorthNode, SouthNode})});
  a[19].progressions = cat({movingWith(L::MovingPair, {Sun, Moon, Mercury, Jupiter, Saturn, Uranus, Pluto}, Mars),
                            {{L::MovingPoint, Mars}}});
  a[19].shared = {{{R::FromPlanet, Mars}, {R::ToPoint, Mars}},
                  {Mars},
                  {{R::ArcColour, 1, Mars}, {R::ArcToHouse, 10}},
                  {}};
  a[20] = a[19];
  // A conjunction of Saturn is tense at cusp 6 and green at cusp 10; one of the Sun is green at
  // cusp 6 and harmonious at cusp 10.
  a[22].arcs = {{L::HouseArc, 6}, {L::HouseArc, 10}};
  a[22].progressions = {{L::MovingPoint, Mercury}, {L::MovingPoint, Jupiter}};
  a[22].shared = {{{R::ToPoint, Mercury}, {R::FromPlanet, Mercury}, {R::ToPoint, Jupiter}, {R::FromPlanet, Jupiter}, {R::ElementAspect, 6, 10}},
                  {Mercury, Jupiter},
                  {{R::ArcToHouse, 6}, {R::ArcToHouse, 10}},
                  {}};
}

// The rules of areas 1..22 (index 0 unused), in the order they are tried.
const MonthTable& monthTable() {
  // Built on the first call and kept for the life of the program. The cusp loop runs after the
  // areas are filled, so it overwrites what the whole-entry copies for areas 20 and 21 brought
  // along. The array has 23 entries, so kLifeAreaCount must not exceed 22.
  static const MonthTable t = [] {
    MonthTable a;
    addEverydayAreas(a);
    addDangerAreas(a);
    addScienceLettersAndTheatre(a);
    addStageArtAndReligion(a);
    addPublicCareersAndWork(a);
    // The transits to cusps are judged by the daily page's cusp rules of the area.
    for (int area = 1; area <= kLifeAreaCount; ++area) a[area].shared.cusps = DailyLifeAreaRules(area).cusps;
    return a;
  }();
  return t;
}

// The point of one glyph character, 0 for a blank or none.
int pointOfGlyph(unsigned char glyph) {
  // A blank is answered without a lookup. at() also returns a blank for a position past the end,
  // so a short line gives point 0.
  if (glyph == ' ') return 0;
  return ObjectCodeOfText(std::string(1, static_cast<char>(glyph)), ' ').value;
}

// One colouring pass of a long-range line.
class LongRangeColouring {
 public:
  // The context is kept by reference and must outlive the object; the line is copied with one
  // blank added. Everything is read here once, so apply() can run for many steps without parsing
  // again.
  LongRangeColouring(const LifeAreaContext& c, const std::string& line) : c_(c), line_(line + " ") {
    house_ = HouseOfText(line_);
    aspect_ = AspectGlyphOfText(line_);
    point_ = ObjectCodeOfText(line_, 'N').value;
    // Positions are fixed: the moving glyph is read at index 2 and the target at index 6.
    // MonthProgressionLines puts a two-character mark in front, which makes index 2 the first
    // character of its text.
    c3_ = at(2);
    c7_ = at(6);
    moving_ = pointOfGlyph(c3_);
    target_ = pointOfGlyph(c7_);
    // Reads two characters where target_ reads one, and is the value compared with the Ascendant
    // and Midheaven. The size includes the added blank: a line of six characters has size 7 and
    // reads just that blank, while a shorter one gives 0 without calling substr.
    target7_ = line_.size() > 6 ? ObjectCodeOfText(line_.substr(6, 2) + " ", 'P').value : 0;
  }

  long colour = kDailyGrey;

  // A step that does not fit leaves the colour as it was, which is how an earlier match survives
  // the steps after it.
  void apply(const LongRangeStep& s) {
    switch (s.rule) {
      case L::HouseArcPoint:
        if (house_ == s.a && point_ == s.b) houseArc(s.a, s.b, c_.tense);
        break;
      case L::HouseArcTense:
        // The quincunx counts as tense in this rule, though MovingPairTense leaves it out.
        if (house_ == s.a && point_ == s.b && (among(aspect_, {Aspect::Conjunction, Aspect::Square, Aspect::Opposition, Aspect::Quincunx, Aspect::Semisquare, Aspect::Sesquiquadrate}) || minor(aspect_)))
          colour = c_.tense;
        break;
      case L::HouseArcSoft:
        if (house_ == s.a && point_ == s.b && among(aspect_, {Aspect::Sextile, Aspect::Trine, Aspect::Semisextile, Aspect::Quincunx})) colour = c_.harmonious;
        break;
      case L::HouseArcFavour:
        if (house_ == s.a && point_ == s.b && (among(aspect_, {Aspect::Conjunction, Aspect::Sextile, Aspect::Trine, Aspect::Semisextile, Aspect::Quincunx}) || minor(aspect_)))
          colour = c_.harmonious;
        break;
      case L::HouseArc:
        // Field b is not consulted, so the point in the line does not decide whether the step
        // matches, but it still steers the colour of a conjunction.
        if (house_ == s.a) houseArc(s.a, point_, kDailyGreen);
        break;
      case L::MovingConjunction:
        if (moving_ == s.a) movingConjunction(s.a);
        break;
      case L::MovingPoint:
        if (moving_ == s.a) movingPoint(s.a);
        break;
      case L::MovingPair:
        if (moving_ != s.a || target_ != s.b) break;
        // A conjunction is harmonious here whatever the nature of the two points: in area 1 moving
        // Saturn conjunct natal Venus is harmonious.
        if (among(aspect_, {Aspect::Conjunction, Aspect::Sextile, Aspect::Trine, Aspect::Semisextile, Aspect::Quincunx}) || minor(aspect_)) colour = c_.harmonious;
        else if (hard(aspect_)) colour = c_.tense;
        break;
      case L::MovingPairTense:
        if (moving_ == s.a && target_ == s.b && (among(aspect_, {Aspect::Conjunction, Aspect::Square, Aspect::Opposition, Aspect::Semisquare, Aspect::Sesquiquadrate}) || minor(aspect_)))
          colour = c_.tense;
        break;
      case L::MovingPairSoft:
        if (moving_ == s.a && target_ == s.b && among(aspect_, {Aspect::Sextile, Aspect::Trine, Aspect::Semisextile, Aspect::Quincunx})) colour = c_.harmonious;
        break;
      case L::MoonOfLove: moonOfLove(); break;
      case L::SunOfHealth:
        // The conjunction is left out, unlike in MovingPairTense, so the moving Sun on its natal
        // place gets no colour from this step.
        if (moving_ == Sun && target_ == Sun && hard(aspect_)) colour = c_.tense;
        break;
    }
  }

 private:
  unsigned char at(std::size_t i) const { return i < line_.size() ? static_cast<unsigned char>(line_[i]) : ' '; }

  // An arc of point p to the cusp of house h; `otherwise` for a conjunction of any other
  // point outside the houses 6, 8 and 12.
  void houseArc(int h, int p, long otherwise) {
    // Conjunctions, quincunxes and minor aspects depend on both house and point. The Sun is green
    // at cusp 8 and harmonious at cusp 10; Mars is tense at cusp 8 and takes `otherwise` at cusp
    // 10, which is tense for HouseArcPoint and green for HouseArc.
    const bool kind = favoured(p) || p == Neptune;
    if (soft(aspect_)) colour = c_.harmonious;
    else if (hard(aspect_)) colour = c_.tense;
    else if (among(aspect_, {Aspect::Conjunction, Aspect::Quincunx}) || minor(aspect_)) {
      if (h == 6 || h == 8 || h == 12) colour = kind ? kDailyGreen : c_.tense;
      else colour = kind ? c_.harmonious : otherwise;
    }
  }

  // Judges a conjunction by mover and target, then runs softOrHard() in each case. The second call
  // cannot undo the first result, because no aspect belongs to both conjunction() and
  // softOrHard().
  void movingConjunction(int m) {
    if (conjunction(aspect_)) {
      if (favoured(target7_) || target7_ == Ascendant || target7_ == Midheaven) {
        if (m == Mars || m == Neptune) colour = kDailyGreen;
        else if (in(m, {Saturn, Uranus, Pluto, SouthNode})) colour = c_.tense;
        else colour = c_.harmonious;
      } else if (target7_ == Neptune) {
        // Neptune as the target sits between the two groups: moving Venus conjunct natal Neptune
        // turns green, neither harmonious nor tense.
        colour = m == Mars ? c_.tense : kDailyGreen;
      } else if (malefic(target7_)) {
        colour = c_.tense;
      }
    }
    softOrHard();
  }

  // Differs from movingConjunction() in two places: moving Mars and Neptune turn tense instead of
  // green on a favoured point, the Ascendant or the Midheaven, and natal Neptune gets no colour
  // from a conjunction.
  void movingPoint(int m) {
    if (conjunction(aspect_)) {
      if (favoured(target7_) || target7_ == Ascendant || target7_ == Midheaven)
        colour = in(m, {Mars, Saturn, Uranus, Neptune, Pluto, SouthNode}) ? c_.tense : c_.harmonious;
      else if (malefic(target7_))
        colour = c_.tense;
    }
    softOrHard();
  }

  void softOrHard() {
    if (among(aspect_, {Aspect::Sextile, Aspect::Trine, Aspect::Semisextile, Aspect::Quincunx})) colour = c_.harmonious;
    else if (hard(aspect_)) colour = c_.tense;
  }

  // Independent tests run in sequence, so the last that matches decides. The Ascendant is
  // recognised by the letter at index 6 and not by a point number.
  void moonOfLove() {
    if (moving_ != Moon) return;
    const bool toAscendant = c7_ == 'A';
    if (conjunction(aspect_) && (toAscendant || in(target_, {Moon, Venus, NorthNode}))) colour = c_.harmonious;
    if (among(aspect_, {Aspect::Sextile, Aspect::Trine, Aspect::Semisextile, Aspect::Quincunx}) && in(target_, {Sun, Moon, Venus})) colour = c_.harmonious;
    // Narrower than hard(): a semisquare or sesquiquadrate of the moving Moon keeps the colour it
    // had.
    if (among(aspect_, {Aspect::Square, Aspect::Opposition}) && in(target_, {Sun, Moon, Venus})) colour = c_.tense;
    // Adds the Sun to the conjunctions already accepted above; Moon and Venus simply get the same
    // colour again.
    if (conjunction(aspect_) && in(target_, {Sun, Moon, Venus})) colour = c_.harmonious;
    if (conjunction(aspect_) && in(target_, {Mars, Saturn, Uranus, Pluto})) colour = c_.tense;
  }

  const LifeAreaContext& c_;
  std::string line_;
  int house_ = 0, aspect_ = 0, point_ = 0, moving_ = 0, target_ = 0, target7_ = 0;
  unsigned char c3_ = ' ', c7_ = ' ';
};

}  // namespace

LifeAreaContext MonthLifeAreaContext(const MonthForecastState& s, const Lines& elements, int area,
                                     long harmonious, long tense) {
  LifeAreaContext c;
  c.area = area;
  c.harmonious = harmonious;
  c.tense = tense;
  // Entry 0 is skipped, so element line k sits at index k. A list with fewer than 13 entries
  // leaves the remaining element lines at their defaults.
  for (int k = 1; k <= 12 && k < static_cast<int>(elements.size()); ++k) c.elementLines[k] = elements[k];
  c.femaleChart = s.chartSex == ChartSex::Female;
  c.monthFamily = true;
  return c;
}

long MonthLineColour(const LifeAreaContext& c, MonthLineKind kind, const std::string& line) {
  // Must precede the table lookup, since the area is used as an index.
  if (c.area < 1 || c.area > kLifeAreaCount) return kDailyBlack;
  const MonthAreaRules& rules = monthTable()[c.area];
  switch (kind) {
    // The four kinds handled in this switch return at once and do not reach the long-range steps;
    // each is translated to a daily line kind for the shared rules.
    case MonthLineKind::SlowTransit:
      return LifeAreaColourByRules(c, rules.shared, DailyLineKind::ExtraTransit, line);
    case MonthLineKind::DayArc: return LifeAreaColourByRules(c, rules.shared, DailyLineKind::HouseArc, line);
    case MonthLineKind::DayTransit: return LifeAreaColourByRules(c, rules.shared, DailyLineKind::Transit, line);
    case MonthLineKind::Retrograde: return LifeAreaColourByRules(c, rules.shared, DailyLineKind::Retrograde, line);
    default: break;
  }
  LongRangeColouring paint(c, line);
  // Both kinds of directions run both lists, arcs first, so a matching progression step overrides
  // an arc step. Equatorial arcs use the arcs alone, progressions and profections the progressions
  // alone.
  const bool arcRules = kind == MonthLineKind::EquatorialArc || kind == MonthLineKind::DegreeDirection ||
                        kind == MonthLineKind::SolarArcDirection;
  const bool progressionRules = kind != MonthLineKind::EquatorialArc;
  if (arcRules)
    for (const LongRangeStep& s : rules.arcs) paint.apply(s);
  if (progressionRules)
    for (const LongRangeStep& s : rules.progressions) paint.apply(s);
  return paint.colour;
}

}  // namespace vm
