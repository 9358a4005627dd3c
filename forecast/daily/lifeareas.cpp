/*
 * Picks the highlight colour of a page line for the chosen life area. A table gives the area its
 * ordered rules; the line is split into its points, aspect and house, and the rules for its kind
 * are run over it. The rules share one colour that starts grey and may be overwritten by later
 * matches, so the order of the steps is part of the result. The natal facts they consult, such as
 * house elements and afflictions, come from a context prepared from the forecast state.
 */
#include "forecast/daily/lifeareas.h"
#include "forecast/daily/lifearearules.h"

#include "core/chartsex.h"
#include "core/timebase.h"
#include "core/glyphs.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vm {
namespace {

using namespace lifeAreaPoint;

bool in(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Chiron counts as benign here, while the Ascendant and Midheaven are in neither group. Rules that
// ask "not malign" therefore treat the angles as favourable, and rules that ask "benign" do not.
bool benign(int p) { return in(p, {Sun, Moon, Mercury, Venus, Jupiter, Chiron, NorthNode}); }
bool malign(int p) { return in(p, {Mars, Saturn, Uranus, Neptune, Pluto, SouthNode}); }

// The soft, hard and joining sets share no code, so a line falls under one of them at most. The
// conjQuinc set is the part of joining without 230 and 231, for rules that must not react to those
// two.
bool soft(int a) { return in(a, {203, 207, 211}); }
bool hard(int a) { return in(a, {205, 209, 215, 216}); }
bool joining(int a) { return in(a, {202, 213, 230, 231}); }
bool conjQuinc(int a) { return in(a, {202, 213}); }

using Rule = LifeAreaRule;
using Step = LifeAreaStep;
using CuspStep = LifeAreaCuspStep;
using AreaRules = LifeAreaRules;
using R = Rule;
using C = CuspStep::Colour;
// These agree with cusp(1) = 13 and cusp(10) = 22, so the angles and the numbered houses use one
// range of cusp codes.
constexpr int kAsc = 13, kMc = 22;
constexpr int cusp(int house) { return 12 + house; }

// The rules of areas 1..22 (index 0 unused), in the order they are tried.
const std::array<AreaRules, 23>& areaTable() {
  // Built once, on the first call, and then shared by reference for the rest of the run. In an
  // entry the lists stand in the order transits, retrograde, arcs, cusps. Moving a step within a
  // list can change a colour, because a later match replaces an earlier one.
  static const std::array<AreaRules, 23> t = [] {
    std::array<AreaRules, 23> a;
    a[1] = {{{R::ElementAspect, 5, 7}, {R::Pair, NorthNode, Moon}, {R::ToPoint, Moon}, {R::ToPoint, Venus}, {R::ToPlanet, Venus}, {R::FromPlanet, Venus}, {R::FromPlanet, Moon}},
            {Venus},
            {{R::ArcToHouse, 5}, {R::ArcToHouse, 7}, {R::ArcColour, 1, Moon}, {R::ArcColour, 1, Venus}, {R::ArcColour, 3, Venus}, {R::ArcColour, 8, Venus}, {R::ArcColour, 9, Venus}, {R::ArcColour, 10, Venus}, {R::ArcColour, 12, Venus}},
            {{cusp(5), 0, C::ByPlanet}, {cusp(7), 0, C::ByPlanet}, {kAsc, Moon, C::Harmonious}, {kAsc, Venus, C::Harmonious}, {kMc, Venus, C::Harmonious}}};
    a[2] = {{{R::FromPlanet, Venus}, {R::ToPoint, Venus}, {R::ToPlanet, Venus}, {R::Pair, Sun, Neptune}, {R::Pair, Moon, Neptune}, {R::Pair, Venus, Neptune}, {R::Pair, Mars, Neptune}, {R::Pair, Mercury, Neptune}},
            {},
            {{R::ArcToHouse, 5}, {R::ArcToHouse, 11}, {R::ArcColour, 1, Venus}},
            {{cusp(5), 0, C::ByPlanet}, {kAsc, Venus, C::Harmonious}, {kMc, Venus, C::Harmonious}}};
    a[3] = {{{R::ToPoint, Jupiter}, {R::FromPlanet, Jupiter}, {R::ElementAspect, 2, 2}},
            {Jupiter},
            {{R::ArcToHouse, 2}},
            {{cusp(2), 0, C::ByPlanet}}};
    a[4] = {{{R::ToPoint, Mercury}, {R::FromPlanet, Mercury}, {R::ToPlanet, Mercury}, {R::ElementAspect, 3, 9}},
            {Mercury},
            {{R::ArcToHouse, 3}, {R::ArcToHouse, 9}},
            {{cusp(3), 0, C::ByPlanet}, {cusp(9), 0, C::ByPlanet}, {kAsc, Mercury, C::Harmonious}, {kMc, Mercury, C::Harmonious}}};
    // This is a copy, so area 4 must be filled before it, and any change to area 4 also changes
    // area 6. Areas 20 and 21 are made in the same way from 19 and 18.
    a[6] = a[4];
    a[5] = {{{R::ToPoint, Mercury}, {R::FromPlanet, Mercury}, {R::ToPlanet, Mercury}, {R::ToPlanet, Jupiter}, {R::ElementAspect, 7, 7}},
            {Mercury, Jupiter},
            {{R::ArcToHouse, 7}},
            {{cusp(7), 0, C::ByPlanet}}};
    a[7] = {{{R::HardConjToPoint, Mars}, {R::HardConjToPoint, Saturn}, {R::Pair, NorthNode, NorthNode}, {R::Pair, NorthNode, SouthNode}, {R::HardConjToPoint, Pluto}, {R::HardToPoint, Sun}, {R::ElementAspect, 6, 6}, {R::ElementHardTo, 1, SouthNode}, {R::ElementHardTo, 1, Mars}, {R::ElementHardTo, 1, Saturn}, {R::ElementHardTo, 1, Pluto}},
            {},
            {{R::ArcToHouse, 6}, {R::ArcColour, 1, SouthNode}, {R::ArcColour, 1, Mars}, {R::ArcColour, 1, Saturn}, {R::ArcColour, 1, Pluto}},
            {{cusp(6), 0, C::Tense}, {kAsc, Mars, C::Tense}}};
    a[8] = {{{R::HardConjToPoint, Mars}, {R::HardConjToPoint, Uranus}, {R::FromPlanetHard, Mars}, {R::Pair, NorthNode, NorthNode}, {R::Pair, NorthNode, SouthNode}, {R::HardConjToPoint, Pluto}, {R::FromPlanetHard, Uranus}, {R::FromPlanetHard, Pluto}, {R::ElementAspect, 8, 8}, {R::ElementHardTo, 1, Mars}, {R::ElementHardTo, 1, Uranus}, {R::ElementHardTo, 1, Pluto}},
            {},
            {{R::ArcToHouse, 8}, {R::ArcColour, 1, SouthNode}, {R::ArcColour, 1, Mars}, {R::ArcColour, 1, Uranus}, {R::ArcColour, 1, Pluto}},
            {{cusp(8), 0, C::Tense}, {kAsc, Mars, C::Tense}}};
    a[9] = {{{R::ElementAspect, 12, 12}, {R::ElementHardTo, 1, Saturn}, {R::ElementHardTo, 1, Neptune}},
            {},
            {{R::ArcToHouse, 12}, {R::ArcColour, 1, SouthNode}, {R::ArcColour, 1, Saturn}, {R::ArcColour, 1, Neptune}, {R::ArcColour, 1, Pluto}},
            {{cusp(12), 0, C::Tense}}};
    a[10] = {{{R::ToPoint, Mercury}, {R::ElementAspect, 11, 10}, {R::SoftToPoint, Saturn}, {R::SoftToPoint, Uranus}, {R::FromPlanet, Mercury}, {R::ToPlanet, Mercury}},
             {Mercury},
             {{R::ArcColour, 1, Mercury}, {R::ArcToHouse, 10}, {R::ArcToHouse, 11}},
             {{cusp(11), 0, C::ByPlanet}, {kAsc, Mercury, C::Harmonious}, {kMc, Mercury, C::Harmonious}}};
    a[11] = {{{R::ToPoint, Mercury}, {R::ElementAspect, 3, 10}, {R::ToPlanet, Mercury}, {R::FromPlanet, Mercury}},
             {Mercury},
             {{R::ArcColour, 1, Mercury}, {R::ArcToHouse, 10}},
             {{kAsc, Mercury, C::Harmonious}, {kMc, Mercury, C::Harmonious}}};
    a[12] = {{{R::ToPoint, Moon}, {R::FromPlanet, Moon}, {R::ElementAspect, 5, 10}},
             {},
             {{R::ArcToHouse, 5}, {R::ArcToHouse, 10}},
             {{kMc, Moon, C::Harmonious}}};
    a[13] = {{{R::ToPoint, Moon}, {R::ToPoint, Venus}, {R::FromPlanet, Venus}, {R::ToPlanet, Venus}, {R::ElementAspect, 5, 5}, {R::ElementAspect, 10, 10}},
             {Venus},
             {{R::ArcToHouse, 5}, {R::ArcToHouse, 10}},
             {{kMc, Venus, C::Harmonious}}};
    a[14] = {{{R::ToPoint, Venus}, {R::FromPlanet, Venus}, {R::ToPlanet, Venus}, {R::ElementAspect, 10, 10}},
             {Venus},
             {{R::ArcToHouse, 10}},
             {{kAsc, Venus, C::Harmonious}, {kMc, Venus, C::Harmonious}}};
    a[15] = {{{R::SoftConjToPoint, Neptune}, {R::ElementAspect, 10, 10}, {R::FromPlanet, Neptune}, {R::ToPlanet, Neptune}, {R::ElementAspect, 5, 5}},
             {Neptune},
             {{R::ArcColour, 1, Neptune}, {R::ArcToHouse, 10}, {R::ArcToHouse, 5}},
             {}};
    a[16] = {{{R::SoftConjToPoint, Neptune}, {R::ElementAspect, 10, 10}, {R::FromPlanet, Neptune}, {R::ToPlanet, Neptune}, {R::ElementAspect, 9, 9}},
             {},
             {{R::ArcColour, 1, Neptune}, {R::ArcToHouse, 10}},
             {}};
    a[17] = {{{R::FromPlanet, Jupiter}, {R::FromPlanet, Pluto}, {R::ToPoint, Jupiter}, {R::ToPoint, Pluto}, {R::ToPlanet, Jupiter}, {R::ElementAspect, 10, 10}},
             {Jupiter, Pluto},
             {{R::ArcColour, 1, Jupiter}, {R::ArcColour, 1, Pluto}, {R::ArcToHouse, 10}},
             {}};
    a[18] = {{{R::ToPoint, Jupiter}, {R::ElementAspect, 10, 10}, {R::FromPlanet, Jupiter}, {R::ToPlanet, Jupiter}},
             {Jupiter},
             {{R::ArcColour, 1, Jupiter}, {R::ArcToHouse, 10}},
             {}};
    a[21] = a[18];
    a[19] = {{{R::ToPoint, Mars}, {R::ElementAspect, 10, 10}, {R::FromPlanet, Mars}, {R::ToPlanet, Mars}},
             {Mars},
             {{R::ArcColour, 1, Mars}, {R::ArcToHouse, 10}},
             {{kAsc, Mars, C::Tense}, {kMc, Mars, C::Harmonious}}};
    a[20] = a[19];
    a[22] = {{{R::ToPoint, Mercury}, {R::FromPlanet, Mercury}, {R::ToPoint, Jupiter}, {R::FromPlanet, Jupiter}, {R::ElementAspect, 6, 10}},
             {Mercury, Jupiter},
             {{R::ArcToHouse, 6}, {R::ArcToHouse, 10}},
             {{cusp(6), 0, C::ByPlanet}, {cusp(10), 0, C::ByPlanet}}};
    return a;
  }();
  return t;
}

// The point number of one glyph character, 0 for none.
int pointOfGlyph(char glyph) {
  if (glyph == ' ') return 0;
  return ObjectCodeOfText(std::string(1, glyph), ' ').value;
}

// Reading past the end gives a blank, so short lines need no length check. The unsigned cast
// matters for the aspect codes: where char is signed, the byte 202 would otherwise read as -54 and
// match no set.
unsigned char at(const std::string& s, std::size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : ' ';
}

// One colouring pass over a line.
class Colouring {
 public:
  // The context is kept by reference and must outlive this object. Both readings of the line, as a
  // transit and as an arc, are prepared here whatever its kind; the caller's choice of steps
  // decides which one is used.
  Colouring(const LifeAreaContext& c, const std::string& line) : c_(c), line_(line + " ") {
    x_ = pointOfGlyph(static_cast<char>(at(line_, 0)));
    aspect_ = at(line_, 1);
    y_ = pointOfGlyph(static_cast<char>(at(line_, 2)));
    // An arc line: its house label and the planet glyph before the period in braces.
    const std::string beforePeriod = line.substr(0, line.find('{'));
    // Cutting at the brace keeps the distance in "{4}" from being read as part of the label or
    // glyph. A line without a brace is taken whole, since substr accepts npos as its length.
    arcHouse_ = HouseOfText(beforePeriod);
    arcPlanet_ = ObjectCodeOfText(beforePeriod, ' ').value;
  }

  // Grey is the answer when no rule matches. A step that does not apply leaves the colour of
  // earlier steps standing.
  long colour = kDailyGrey;

  // Here x_ is the point before the aspect and y_ the one after it. A rule first checks these
  // against its own numbers and then lets the aspect group choose the colour; an aspect outside
  // the groups it tests changes nothing.
  void transitStep(const Step& s) {
    switch (s.rule) {
      case Rule::ElementAspect: elementAspect(s.a, s.b); break;
      case Rule::ElementTense: elementTense(s.a, s.b); break;
      case Rule::ElementHardTo:
        // The first point must be an element of house a and differ from the second. A conjunction
        // or quincunx is tense here only when that first point is a malefic, whereas a hard aspect
        // is enough by itself.
        if (planet(x_) && y_ == s.b && y_ != x_ && element(x_, s.a) &&
            (hard(aspect_) || (conjQuinc(aspect_) && malign(x_))))
          colour = c_.tense;
        break;
      case Rule::FromPlanet:
        if (x_ != s.a) break;
        if (hard(aspect_)) colour = c_.tense;
        else if (soft(aspect_)) {
          // On the month page a soft aspect in areas 7 to 9 does not reset the colour; it leaves
          // whatever an earlier step had set.
          if (!c_.monthFamily || !severe()) colour = c_.harmonious;
        } else if (joining(aspect_)) {
          // The second point has to be benign to earn the harmonious colour, so Venus joining the
          // Ascendant comes out tense. Venus joining Neptune is also tense at first, but greens()
          // then turns it green outside areas 7 to 9.
          colour = malign(s.a) ? c_.tense : (benign(y_) ? c_.harmonious : c_.tense);
          greens(true);
        }
        break;
      case Rule::FromPlanetHard:
        // A joining aspect to Venus is exempt, but a hard aspect to Venus still counts.
        if (x_ == s.a && (hard(aspect_) || (joining(aspect_) && y_ != Venus))) colour = c_.tense;
        break;
      case Rule::Pair:
        if (x_ != s.a || y_ != s.b) break;
        if (soft(aspect_)) colour = c_.harmonious;
        else if (hard(aspect_)) colour = c_.tense;
        else if (joining(aspect_)) {
          colour = malign(s.a) || malign(s.b) || severe() ? c_.tense : c_.harmonious;
          greens(true);
        }
        break;
      case Rule::ToPoint:
        // The point must be the one aspected, and the first point must be the same planet or an
        // element of house 1. Codes 230 and 231 count only when the planet meets itself.
        if (y_ != s.a || !qualified(s.a)) break;
        if (soft(aspect_)) colour = c_.harmonious;
        else if (hard(aspect_)) colour = c_.tense;
        else if (conjQuinc(aspect_) || ((aspect_ == 230 || aspect_ == 231) && x_ == s.a))
          colour = malign(s.a) || malign(x_) ? c_.tense : c_.harmonious;
        break;
      case Rule::SoftToPoint:
        if (y_ == s.a && qualified(s.a) && soft(aspect_)) colour = c_.harmonious;
        break;
      case Rule::SoftConjToPoint:
        // This is the soft set plus 202, 213 and 230; 231 is left out, so it cannot be replaced by
        // joining() without changing the result.
        if (y_ == s.a && qualified(s.a) && in(aspect_, {202, 203, 207, 211, 213, 230})) colour = c_.harmonious;
        break;
      case Rule::HardConjToPoint:
        // The list equals the hard and joining sets taken together.
        if (y_ == s.a && qualified(s.a) && in(aspect_, {202, 205, 209, 213, 215, 216, 230, 231}))
          colour = c_.tense;
        break;
      case Rule::HardToPoint:
        if (y_ == s.a && qualified(s.a) && hard(aspect_)) colour = c_.tense;
        break;
      case Rule::ToPlanet:
        // Unlike ToPoint, this rule does not ask for a link with house 1, so any first point is
        // accepted. Where both rules match, the one placed later in the table decides.
        if (y_ != s.a) break;
        if (soft(aspect_)) colour = c_.harmonious;
        else if (hard(aspect_)) colour = c_.tense;
        else if (joining(aspect_)) {
          colour = malign(s.a) || malign(x_) ? c_.tense : c_.harmonious;
          greens(true);
        }
        break;
      default: break;
    }
  }

  // Only the two arc rules act here; another rule in an arc list would be ignored without notice.
  // ArcToHouse accepts whichever planet the line names, while ArcColour also demands a particular
  // one.
  void arcStep(const Step& s) {
    if (s.rule == Rule::ArcToHouse) {
      if (arcHouse_ == s.a) arcColour(s.a, arcPlanet_);
    } else if (s.rule == Rule::ArcColour) {
      if (arcHouse_ == s.a && arcPlanet_ == s.b) arcColour(s.a, s.b);
    }
  }

  void cuspStep(const CuspStep& s) {
    // The cusp is recognised from the numeral in the line and compared as a code, so house 5 must
    // match 17. Planet 0 in the step means that the transiting planet is not checked.
    if (CuspCodeFromNumeral(line_) != s.cuspCode) return;
    if (s.planet != 0 && x_ != s.planet) return;
    switch (s.colour) {
      case C::Harmonious: colour = c_.harmonious; break;
      case C::Tense: colour = c_.tense; break;
      case C::ByPlanet: {
        // The list is written out instead of calling benign() because Chiron is favourable on a
        // cusp only for the month page. On the daily page Chiron takes the tense colour.
        const bool favourable = in(x_, {Sun, Moon, Mercury, Venus, Jupiter, NorthNode}) ||
                                (c_.monthFamily && x_ == Chiron);
        colour = favourable ? c_.harmonious : c_.tense;
        break;
      } break;
    }
  }

  bool toCusp() const { return HoldsCuspLabel(line_); }

 private:
  // Only bodies 1 to 12 have element lines, so Chiron, the angles and an unknown glyph (0) are
  // kept out.
  static bool planet(int p) { return p >= 1 && p <= 12; }
  bool severe() const { return c_.area == 7 || c_.area == 8 || c_.area == 9; }
  bool element(int p, int house) const { return PlanetIsHouseElement(c_, p, house); }
  bool qualified(int g) const { return x_ == g || element(x_, 1); }

  // The Neptune and the Mars-Jupiter greens after a joining aspect.
  void greens(bool withMarsJupiter) {
    // Areas 7 to 9 never take these greens, so the tense or harmonious colour already chosen there
    // stays.
    if (severe()) return;
    if ((benign(x_) && y_ == Neptune) || (x_ == Neptune && benign(y_))) colour = kDailyGreen;
    if (withMarsJupiter && ((x_ == Mars && y_ == Jupiter) || (x_ == Jupiter && y_ == Mars))) colour = kDailyGreen;
  }

  void elementAspect(int h1, int h2) {
    // A planet aspecting its own place is left to other rules. Belonging to either house is
    // enough, and the table repeats the number, as in 10 and 10, when only one house is meant.
    if (!planet(x_) || y_ == x_ || !(element(x_, h1) || element(x_, h2))) return;
    if (hard(aspect_)) colour = c_.tense;
    else if (soft(aspect_)) colour = c_.harmonious;
    else if (conjQuinc(aspect_)) {
      colour = malign(x_) || malign(y_) ? c_.tense : c_.harmonious;
      // The order of these four assignments matters. Jupiter joined with Mars is first tense
      // because Mars is a malefic, and then green as a special pair; in areas 7 to 9 the last line
      // makes it tense again. That last line also makes two benefics tense there, though only for
      // a conjunction or quincunx.
      if (!severe() && ((benign(x_) && y_ == Neptune) || (x_ == Neptune && benign(y_)))) colour = kDailyGreen;
      if ((x_ == Mars && y_ == Jupiter) || (x_ == Jupiter && y_ == Mars) || (c_.area == 1 && aspect_ == 213))
        colour = kDailyGreen;
      if (severe()) colour = c_.tense;
    }
  }

  // Only the tense outcomes of the element rule: a hard aspect, or a conjunction or
  // quincunx with a malefic on either side.
  void elementTense(int h1, int h2) {
    if (!planet(x_) || y_ == x_ || !(element(x_, h1) || element(x_, h2))) return;
    if (hard(aspect_) || (conjQuinc(aspect_) && (malign(x_) || malign(y_)))) colour = c_.tense;
  }

  // The planet chooses the branch and the house refines it. In area 1 Venus on house 8 gives
  // green, while on house 9 she gives the harmonious colour. A planet outside the branches, such
  // as Chiron, leaves the colour alone unless the closing test applies.
  void arcColour(int h, int p) {
    const bool dusthana = h == 6 || h == 8 || h == 12;
    const bool trikona = h == 5 || h == 9 || h == 11;
    if (in(p, {Sun, Moon, NorthNode, Mercury, Venus, Jupiter})) {
      // Area 22 is exempt because house 6 is one of its own subjects: there Jupiter on house 6
      // stays harmonious and is not softened to green.
      colour = dusthana && c_.area != 22 ? kDailyGreen : c_.harmonious;
    } else if (p == SouthNode || p == Saturn) {
      colour = c_.tense;
    } else if (p == Uranus || p == Pluto) {
      colour = trikona ? kDailyGreen : c_.tense;
    } else if ((p == Mars || p == Neptune) && c_.monthFamily) {
      colour = trikona ? c_.harmonious : kDailyGreen;
    } else if (p == Mars || p == Neptune) {
      // An affliction in the natal chart is tested before the house, so an afflicted Mars is tense
      // even on houses 5, 9 and 11.
      const bool afflicted = p == Mars ? c_.marsAfflicted : c_.neptuneAfflicted;
      if (afflicted) colour = c_.tense;
      else if (dusthana && c_.area != 22) colour = c_.tense;
      else if (trikona) colour = c_.harmonious;
      else colour = kDailyGreen;
    }
    // Must stay last: it overrides every branch above, including the harmonious ones, for areas 7
    // to 9 and for the month page's "$" lines.
    if (severe() || (c_.monthFamily && line_.find('$') != std::string::npos)) colour = c_.tense;
  }

  const LifeAreaContext& c_;
  std::string line_;
  int x_ = 0, y_ = 0, aspect_ = 0, arcHouse_ = 0, arcPlanet_ = 0;
};

// Norm360(a) below `low` or above 360 - low.
bool near(double a, double low) {
  // Wrapping first makes the test work on both sides of the target: a difference of -2 becomes
  // 358, which is within 5 of the full circle.
  const double d = Norm360(a);
  return d < low || d > 360 - low;
}

}  // namespace

// The planet is afflicted near the South Node, or at certain angles from Saturn, each with its own
// orb. With Mars at 100 and Saturn at 12 the separation is 88, 2 degrees short of 90 and inside
// the orb of 3. A conjunction with Saturn is not among the tests.
bool NatalPlanetAfflicted(const BodyValues<double>& natal, BodyIndex planet) {
  const double p = natal[planet], saturn = natal[body::Saturn];
  if (near(p - natal[body::SouthNode], 5)) return true;
  if (near(p - saturn - 90, 3) || near(p - saturn - 270, 3)) return true;
  if (near(p - saturn - 180, 4)) return true;
  for (int k : {45, 315, 135, 225})
    if (near(p - saturn - k, 1)) return true;
  return false;
}

// Gathers the context for the daily page; monthFamily keeps its default of false, so the month
// variants stay off.
LifeAreaContext LifeAreaContextOf(const DailyForecastState& s, int area, long harmonious, long tense) {
  LifeAreaContext c;
  c.area = area;
  c.harmonious = harmonious;
  c.tense = tense;
  c.elementLines = s.elementLines;
  c.marsAfflicted = NatalPlanetAfflicted(s.natalPlanets, body::Mars);
  c.neptuneAfflicted = NatalPlanetAfflicted(s.natalPlanets, body::Neptune);
  c.femaleChart = SexOf(s.recordKind) == ChartSex::Female;
  return c;
}

bool PlanetIsHouseElement(const LifeAreaContext& c, int planet, int house) {
  // The range check comes first because the planet number indexes an array of 13 entries.
  if (planet < 1 || planet > 12 || house < 1 || house > 12) return false;
  // The added comma closes the last number, and the blank or comma required in front keeps numbers
  // whole. In "[ (4.5) — 10,5" house 5 is found as ",5," and house 10 as " 10,", but house 4 is
  // not found, because "4" there follows a bracket.
  const std::string line = c.elementLines[planet] + ",";
  const std::string h = std::to_string(house) + ",";
  return line.find(" " + h) != std::string::npos || line.find("," + h) != std::string::npos;
}

// The reference points to static data and stays valid after the call, also for the empty set.
const LifeAreaRules& DailyLifeAreaRules(int area) {
  static const LifeAreaRules none;
  return area >= 1 && area <= kLifeAreaCount ? areaTable()[area] : none;
}

long LifeAreaLineColour(const LifeAreaContext& c, DailyLineKind kind, const std::string& line) {
  // No chosen area means ordinary black text, unlike the grey of a line that an active area does
  // not touch.
  if (c.area < 1 || c.area > kLifeAreaCount) return kDailyBlack;
  return LifeAreaColourByRules(c, areaTable()[c.area], kind, line);
}

long LifeAreaColourByRules(const LifeAreaContext& c, const LifeAreaRules& rules, DailyLineKind kind,
                           const std::string& line) {
  Colouring paint(c, line);
  switch (kind) {
    case DailyLineKind::HouseArc:
      for (const Step& s : rules.arcs) paint.arcStep(s);
      // The additions for women's charts run after the table, so they have the last word on lines
      // that both match.
      if (c.area == 1 && c.femaleChart) {
        paint.arcStep({Rule::ArcColour, 1, Sun});
        paint.arcStep({Rule::ArcColour, 1, Mars});
      }
      break;
    case DailyLineKind::Retrograde: {
      // An empty line becomes a blank and hence 0, which is not a planet in the daily lists, so it
      // stays grey.
      const int glyph = pointOfGlyph(line.empty() ? ' ' : line[0]);
      for (int p : rules.retrograde)
        if (glyph == p) paint.colour = c.tense;
      break;
    }
    case DailyLineKind::ExtraTransit:
    case DailyLineKind::Transit:
      for (const Step& s : rules.transits) paint.transitStep(s);
      if (c.area == 1 && c.femaleChart) paint.transitStep({Rule::SoftToPoint, Mars});
      // A transit to a cusp is judged by the cusp rules alone. The reset discards what the transit
      // steps may have read from the same characters, so a cusp that the area does not list comes
      // out grey.
      if (paint.toCusp()) {
        paint.colour = kDailyGrey;
        for (const CuspStep& s : rules.cusps) paint.cuspStep(s);
      }
      break;
  }
  return paint.colour;
}

}  // namespace vm
