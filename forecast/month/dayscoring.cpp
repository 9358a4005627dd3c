/*
 * Rates each day of a month on fourteen theme lists and three threat marks from the lines of the
 * saved month. For one day, a question object is built over the lines, a table of rule functions
 * turns its answers into levels, and arcs then raise those levels before they are capped. A run
 * object repeats this one day per step, and the table of scores can be turned into cache lines and
 * parsed back. A list's position ties together the rule table, the arc sets, the score rows and
 * the cache, so the order must match in all of them.
 */
#include "forecast/month/dayscoring.h"

#include "core/chartsex.h"
#include "core/fields.h"
#include "core/timebase.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vm {
namespace {

using namespace body;  // the rules name the bodies: Sun, Moon, NorthNode .. Pluto

using Bodies = std::vector<BodyIndex>;
using Houses = std::vector<int>;
// The sets overlap: Mars is both personal and malefic, Mercury and Venus both personal and
// benefic, so one contact can raise a favourable and a harmful list on the same day. The Moon is
// in neither kBen nor kPers; the lists test it in rules of its own.
const Bodies kAll{Sun, Moon, NorthNode, SouthNode, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto};
const Bodies kBen{Sun, NorthNode, Mercury, Venus, Jupiter};
const Bodies kBenMoon{Sun, Moon, NorthNode, Mercury, Venus, Jupiter};
const Bodies kMal{SouthNode, Mars, Saturn, Uranus, Neptune, Pluto};
const Bodies kPers{Sun, Mercury, Venus, Mars};
const Bodies kSlow{Jupiter, Saturn, Uranus, Neptune, Pluto};
const Bodies kHardPoints{SouthNode, Mars, Saturn, Uranus, Pluto};  // the malefics without Neptune

// One day's rules: the questions the rule tables ask of the day's lines.
class DayRules {
 public:
  // Keeps only a reference to the questions, so the DayLineQuestions object must outlive the
  // rules; ScoreDayThemes declares it first.
  DayRules(const DayLineQuestions& q, bool female) : q_(q), female_(female) {}

  bool inHouse(BodyIndex p, int h) const { return q_.in(p, h); }
  bool inAnyHouse(BodyIndex p, const Houses& houses) const {
    for (int h : houses)
      if (inHouse(p, h)) return true;
    return false;
  }
  bool conjunction(BodyIndex a, BodyIndex b) const { return q_.conjunction(a, b); }
  bool conjunction(BodyIndex a, ObjectCode cusp) const { return q_.conjunction(a, cusp); }
  bool selfAspect(BodyIndex a, int d) const { return q_.selfAspect(a, d); }
  // Where a list uses both this form and the plain one for the same angle, this one carries the
  // higher level: in loveDestructive Venus at 90 to itself gives 10 plain and 50 here.
  bool unlastingSelfAspect(BodyIndex a, int d) const { return q_.selfAspectFiltered(a, d); }
  bool markedConjunction(BodyIndex a, BodyIndex b) const { return q_.conjunctionMarked(a, b); }
  bool markedAspect(BodyIndex a, BodyIndex b, int d) const { return q_.aspectMarked(a, b, d); }
  bool markedSelfAspect(BodyIndex a, int d) const { return q_.selfAspectMarked(a, d); }
  bool significantArc(int h, BodyIndex p) const { return q_.arc(h, p, '*', false); }

  // Any j of the set for which f(j) holds.
  template <typename F>
  static bool any(const Bodies& js, F&& f) {
    for (BodyIndex j : js)
      if (f(j)) return true;
    return false;
  }
  // Any i of is standing in one of the houses (every i when no houses) and j of js, j != i,
  // for which f(i, j) holds.
  template <typename F>
  bool pair(const Bodies& is, const Houses& houses, const Bodies& js, F&& f) const {
    // An empty house list switches the house test off, which is how {Venus} is tested wherever it
    // stands. The test j != i drops a body against itself; such contacts count only through rules
    // that name them, such as selfAspect. The order of f's arguments matters: the first is the
    // body whose house was checked.
    for (BodyIndex i : is) {
      if (!houses.empty() && !inAnyHouse(i, houses)) continue;
      for (BodyIndex j : js)
        if (j != i && f(i, j)) return true;
    }
    return false;
  }
  // The returned test holds this object's address, so it may be used only while the DayRules
  // object lives; the lists pass it straight to pair.
  auto conjunctionTest() const {
    return [this](BodyIndex i, BodyIndex j) { return conjunction(i, j); };
  }
  auto markedConjunctionTest() const {
    return [this](BodyIndex i, BodyIndex j) { return markedConjunction(i, j); };
  }
  auto markedAspectTest(int d) const {
    return [this, d](BodyIndex i, BodyIndex j) { return markedAspect(i, j, d); };
  }

  bool female() const { return female_; }

 private:
  const DayLineQuestions& q_;
  bool female_;
};

// Overwrites the level, even with a smaller one, so the order of the calls is part of the rules.
// Except in loveDestructive, the levels in the lists below never fall from one call to the next,
// and the last rule that holds is also the highest. A new rule belongs at the place its level
// gives it.
void set(int& v, int level, bool holds) {
  if (holds) v = level;
}

// The level rules of each list, in order: the last one that holds decides.
int loveBenefic(const DayRules& r) {
  // Level 2 is the result of a day on which no rule holds. The set calls climb from 5 to 30, and a
  // marked contact outranks its plain form: Venus on the Sun gives 10 plain and 20 marked.
  int v = 2;
  set(v, 5, r.markedConjunction(Sun, Venus) || r.markedConjunction(Moon, Sun) || r.markedConjunction(Moon, Moon) || r.markedConjunction(Moon, Venus) || r.markedConjunction(Moon, Jupiter) || r.markedSelfAspect(Moon, 60) || r.conjunction(Venus, NorthNode) || r.conjunction(Venus, Mercury));
  set(v, 5, r.female() && r.unlastingSelfAspect(Mars, 60));
  set(v, 5, (r.inHouse(Moon, 5) || r.inHouse(Moon, 7)) && (r.markedConjunction(Moon, NorthNode) || r.markedConjunction(Moon, Mercury) || r.markedConjunction(Moon, Neptune)));
  set(v, 5, r.pair(kPers, {5, 7}, kAll, r.conjunctionTest()));
  set(v, 5, r.pair(kPers, {1}, {Moon, Venus}, r.conjunctionTest()));
  set(v, 5, r.conjunction(Moon, object::Descendant) || r.conjunction(Moon, object::CuspV));
  set(v, 5, r.selfAspect(Venus, 30) || r.selfAspect(Venus, 150));
  set(v, 10, r.conjunction(Venus, Sun) || r.conjunction(Venus, Moon) || r.conjunction(Venus, Jupiter) || r.conjunction(Venus, Neptune));
  set(v, 10, r.selfAspect(Venus, 0) || r.selfAspect(Venus, 60));
  set(v, 15, r.pair(kPers, {5, 7}, kAll, [&](BodyIndex i, BodyIndex j) { return r.markedConjunction(i, j) || r.markedAspect(i, j, 60); }));
  set(v, 15, r.pair(kAll, {1}, {Moon, Venus}, [&](BodyIndex i, BodyIndex j) { return r.markedConjunction(i, j) || r.markedAspect(i, j, 60); }));
  set(v, 15, DayRules::any(kPers, [&](BodyIndex i) { return r.conjunction(i, object::Descendant) || r.conjunction(i, object::CuspV); }));
  set(v, 20, r.markedConjunction(Venus, Sun) || r.markedConjunction(Venus, Moon) || r.markedConjunction(Venus, Jupiter) || r.markedConjunction(Venus, Neptune));
  set(v, 20, r.pair({Venus}, {}, kAll, r.markedAspectTest(60)));
  set(v, 20, r.unlastingSelfAspect(Venus, 30) || r.unlastingSelfAspect(Venus, 150));
  set(v, 30, r.unlastingSelfAspect(Venus, 0) || r.unlastingSelfAspect(Venus, 60));
  // A slow planet or a node of the 5th or 7th house touching a natal point multiplies.
  for (BodyIndex i : {NorthNode, SouthNode, Jupiter, Saturn, Uranus, Neptune, Pluto}) {
    // Every matching pair counts, so the value compounds: 5 becomes 20 at the first pair, 60 at
    // the second and 180 at the third. The cap of 88 is applied later, in ScoreDayThemes.
    if (!(r.inHouse(i, 5) || r.inHouse(i, 7))) continue;
    for (BodyIndex j : kAll)
      if (j != i && r.markedConjunction(i, j)) v = v < 8 ? 20 : v * 3;
  }
  for (BodyIndex i : kSlow) {
    // Continues from the value the loop above left, this time without the nodes. A pair counts
    // once even if several of the three angles hold: 10 becomes 20, and a second pair makes it 40.
    // Both loops must stay after the set calls, which would overwrite their product.
    if (!(r.inHouse(i, 5) || r.inHouse(i, 7))) continue;
    for (BodyIndex j : kAll)
      if (j != i && (r.markedAspect(i, j, 60) || r.markedAspect(i, j, 30) || r.markedAspect(i, j, 150))) v = v < 11 ? 20 : v * 2;
  }
  return v;
}

// The levels do not rise steadily here. A malefic of the 5th or 7th house sets 10, but a 45-degree
// aspect of Venus to itself further down sets 5 again unless a later rule also holds. The last
// rule, the unlasting 90 of Venus to itself, beats everything before it with 50. The Mars
// self-aspects count for a female chart only.
int loveDestructive(const DayRules& r) {
  int v = 2;
  set(v, 4, r.markedSelfAspect(Moon, 45));
  set(v, 5, r.pair(kBen, {5, 7}, kMal, r.conjunctionTest()));
  set(v, 10, r.pair(kMal, {5, 7}, kAll, r.conjunctionTest()));
  set(v, 5, r.female() && (r.unlastingSelfAspect(Mars, 45) || r.unlastingSelfAspect(Mars, 0) || r.unlastingSelfAspect(Mars, 90)));
  set(v, 5, r.conjunction(Mars, Venus));
  set(v, 5, r.selfAspect(Venus, 45));
  set(v, 10, DayRules::any(kHardPoints, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }) || r.markedSelfAspect(Moon, 90));
  set(v, 10, DayRules::any({SouthNode, Mars, Saturn, Uranus, Pluto, Neptune}, [&](BodyIndex j) { return r.conjunction(Venus, j); }));
  set(v, 10, r.selfAspect(Venus, 90));
  set(v, 17, r.pair({Venus}, {}, kAll, r.markedAspectTest(90)));
  set(v, 17, r.pair(kBen, {5, 7}, kMal, r.markedConjunctionTest()));
  set(v, 17, r.pair(kMal, {5, 7}, kAll, r.markedConjunctionTest()));
  set(v, 17, r.pair(kAll, {5, 7}, kAll, r.markedAspectTest(90)));
  set(v, 17, r.markedConjunction(Mars, Venus));
  set(v, 17, r.unlastingSelfAspect(Venus, 45));
  set(v, 17, r.pair(kHardPoints, {1}, {Moon, Venus}, r.markedConjunctionTest()));
  set(v, 17, r.pair(kAll, {1}, {Moon, Venus}, r.markedAspectTest(90)));
  set(v, 30, DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Venus, j); }));
  set(v, 50, r.unlastingSelfAspect(Venus, 90));
  return v;
}

const Houses kPartyHouses{5, 7, 11};
// Neptune counts as favourable here although it also belongs to kMal, so for parties it can raise
// both the benefic and the destructive list.
const Bodies kPartyPlanets{Sun, NorthNode, Mercury, Venus, Jupiter, Neptune};
const Bodies kPartyPoints{Sun, Moon, NorthNode, Mercury, Venus, Jupiter, Neptune};

// kPartyPlanets leaves the Moon out, so its conjunctions enter through a rule of their own: a
// marked one with the north node, Mercury or Neptune from house 5, 7 or 11 gives 10. Sextiles
// admit the Moon through kAll and give 17.
int partiesBenefic(const DayRules& r) {
  int v = 2;
  set(v, 5, r.pair(kPartyPlanets, kPartyHouses, kPartyPoints, r.conjunctionTest()));
  set(v, 10, (r.inHouse(Moon, 5) || r.inHouse(Moon, 7) || r.inHouse(Moon, 11)) && (r.markedConjunction(Moon, NorthNode) || r.markedConjunction(Moon, Mercury) || r.markedConjunction(Moon, Neptune)));
  set(v, 10, DayRules::any({Sun, Moon, NorthNode, Mercury, Jupiter, Neptune}, [&](BodyIndex j) { return r.conjunction(Venus, j); }) || r.markedConjunction(Sun, Venus));
  set(v, 17, r.pair(kPartyPlanets, kPartyHouses, kPartyPoints, r.markedConjunctionTest()));
  set(v, 17, r.pair(kAll, kPartyHouses, kAll, r.markedAspectTest(60)));
  set(v, 20, r.pair({Venus}, {}, kAll, r.markedAspectTest(60)));
  set(v, 30, DayRules::any({Sun, Moon, NorthNode, Mercury, Jupiter, Neptune}, [&](BodyIndex j) { return r.markedConjunction(Venus, j); }));
  set(v, 30, r.unlastingSelfAspect(Venus, 0) || r.unlastingSelfAspect(Venus, 60));
  return v;
}

// Venus and the Moon are tested against kHardPoints, which lacks Neptune, so Venus on Neptune
// counts here only through the house rules, while loveDestructive also counts it directly.
int partiesDestructive(const DayRules& r) {
  int v = 2;
  set(v, 4, r.markedSelfAspect(Moon, 45));
  set(v, 5, r.pair(kBen, kPartyHouses, kMal, r.conjunctionTest()));
  set(v, 5, r.selfAspect(Venus, 45));
  set(v, 5, r.pair(kMal, kPartyHouses, kAll, r.conjunctionTest()));
  set(v, 10, DayRules::any(kHardPoints, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }) || r.markedSelfAspect(Moon, 90));
  set(v, 10, r.selfAspect(Venus, 90));
  set(v, 10, DayRules::any(kHardPoints, [&](BodyIndex j) { return r.conjunction(Venus, j); }));
  set(v, 10, r.pair({Venus}, {}, kAll, r.markedAspectTest(90)));
  set(v, 17, r.pair(kBen, kPartyHouses, kMal, r.markedConjunctionTest()));
  set(v, 17, r.pair(kMal, kPartyHouses, kAll, r.markedConjunctionTest()));
  set(v, 17, r.pair(kAll, kPartyHouses, kAll, r.markedAspectTest(90)));
  set(v, 17, r.unlastingSelfAspect(Venus, 45));
  set(v, 30, DayRules::any(kHardPoints, [&](BodyIndex j) { return r.markedConjunction(Venus, j); }));
  set(v, 50, r.unlastingSelfAspect(Venus, 90));
  return v;
}

// Two threads run through the list: Jupiter's contacts, and house 2 with its cusp. Venus in house
// 2 on Jupiter gives 10 when plain and 30 when marked. Jupiter on its own place is asked for by
// name, because pair would skip a body against itself.
int moneyBenefic(const DayRules& r) {
  int v = 2;
  set(v, 5, DayRules::any({Sun, Moon, NorthNode, Venus, Mercury, Mars}, [&](BodyIndex j) { return r.conjunction(Jupiter, j); }) || r.unlastingSelfAspect(Jupiter, 0) || r.unlastingSelfAspect(Jupiter, 60));
  set(v, 5, r.conjunction(Moon, object::CuspII));
  set(v, 5, DayRules::any({Sun, Mercury, Venus, Jupiter}, [&](BodyIndex i) { return r.inHouse(i, 1) && r.conjunction(i, Jupiter); }));
  set(v, 10, r.inHouse(Moon, 2) && DayRules::any({Sun, NorthNode, Mercury, Venus, Jupiter}, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 10, r.pair(kBen, {2}, kBenMoon, r.conjunctionTest()));
  set(v, 15, DayRules::any(kBen, [&](BodyIndex i) { return r.inHouse(i, 1) && r.markedConjunction(i, Jupiter); }));
  set(v, 15, DayRules::any(kPers, [&](BodyIndex i) { return r.conjunction(i, object::CuspII); }));
  set(v, 20, r.pair(kAll, {2}, kAll, r.markedAspectTest(60)));
  set(v, 25, DayRules::any({Sun, Moon, NorthNode, Venus, Mercury}, [&](BodyIndex j) { return r.markedConjunction(Jupiter, j); }));
  set(v, 30, r.pair(kBen, {2}, kBenMoon, r.markedConjunctionTest()));
  set(v, 30, r.markedConjunction(Jupiter, Jupiter) || r.markedSelfAspect(Jupiter, 60));
  return v;
}

// A marked conjunction of Mercury with a malefic gives 15 wherever Mercury stands, and 30 when it
// stands in house 2, through the kBen pair rule. Jupiter's 45 and 90 aspects to itself give only
// 5.
int moneyDestructive(const DayRules& r) {
  int v = 2;
  set(v, 5, DayRules::any(kMal, [&](BodyIndex j) { return r.conjunction(Jupiter, j); }) || r.unlastingSelfAspect(Jupiter, 45) || r.unlastingSelfAspect(Jupiter, 90));
  set(v, 5, DayRules::any(kMal, [&](BodyIndex i) { return r.inHouse(i, 1) && r.conjunction(i, Jupiter); }));
  set(v, 10, r.inHouse(Moon, 2) && DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 10, r.pair(kBen, {2}, kMal, r.conjunctionTest()));
  set(v, 10, r.pair(kMal, {2}, kAll, r.conjunctionTest()));
  set(v, 15, DayRules::any(kMal, [&](BodyIndex i) { return r.inHouse(i, 1) && r.markedConjunction(i, Jupiter); }));
  set(v, 15, DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Mercury, j); }));
  set(v, 20, r.pair(kAll, {2}, kAll, r.markedAspectTest(90)));
  set(v, 30, r.pair(kBen, {2}, kMal, r.markedConjunctionTest()));
  set(v, 30, r.pair(kMal, {2}, kAll, r.markedConjunctionTest()));
  set(v, 30, DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Jupiter, j); }));
  return v;
}

const Houses kWorkHouses{6, 10};

// Jupiter's marked conjunctions are graded by partner: 17 for the Moon or Venus, 30 for the Sun,
// the north node, Mercury or its own place. Mercury's plain conjunctions with the listed points
// already give 17, against 10 for a plain one from house 6 or 10.
int workBenefic(const DayRules& r) {
  int v = 2;
  set(v, 5, DayRules::any({Sun, Moon, NorthNode, Venus, Mercury, Mars}, [&](BodyIndex j) { return r.conjunction(Jupiter, j); }) || r.unlastingSelfAspect(Jupiter, 0) || r.unlastingSelfAspect(Jupiter, 60));
  set(v, 10, (r.inHouse(Moon, 6) || r.inHouse(Moon, 10)) && DayRules::any({Sun, NorthNode, Mercury, Venus, Jupiter}, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 10, r.selfAspect(Mercury, 0) || r.selfAspect(Mercury, 60));
  set(v, 10, r.pair(kBen, kWorkHouses, kBenMoon, r.conjunctionTest()));
  set(v, 10, r.pair({Mercury}, {}, kAll, r.markedAspectTest(60)));
  set(v, 17, DayRules::any({Sun, Moon, NorthNode, Venus, Jupiter}, [&](BodyIndex j) { return r.conjunction(Mercury, j); }) || r.markedConjunction(Jupiter, Moon) || r.markedConjunction(Jupiter, Venus));
  set(v, 20, r.pair(kAll, kWorkHouses, kAll, r.markedAspectTest(60)));
  set(v, 30, DayRules::any({Sun, Moon, NorthNode, Venus, Jupiter}, [&](BodyIndex j) { return r.markedConjunction(Mercury, j); }) || r.unlastingSelfAspect(Mercury, 0) || r.unlastingSelfAspect(Mercury, 60) || DayRules::any({Sun, NorthNode, Mercury, Jupiter}, [&](BodyIndex j) { return r.markedConjunction(Jupiter, j); }) || r.markedSelfAspect(Jupiter, 60));
  set(v, 30, r.pair(kBen, kWorkHouses, kBenMoon, r.markedConjunctionTest()));
  return v;
}

int workDestructive(const DayRules& r) {
  int v = 2;
  set(v, 5, DayRules::any(kMal, [&](BodyIndex j) { return r.conjunction(Jupiter, j); }) || r.unlastingSelfAspect(Jupiter, 45) || r.unlastingSelfAspect(Jupiter, 90));
  set(v, 10, (r.inHouse(Moon, 6) || r.inHouse(Moon, 10)) && DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 10, r.pair({Mercury}, {}, kAll, r.markedAspectTest(90)));
  set(v, 10, DayRules::any(kMal, [&](BodyIndex j) { return r.conjunction(Mercury, j); }));
  set(v, 10, r.selfAspect(Mercury, 90) || r.selfAspect(Mercury, 45));
  set(v, 10, r.pair(kBen, kWorkHouses, kMal, r.conjunctionTest()));
  set(v, 10, r.pair(kMal, kWorkHouses, kAll, r.conjunctionTest()));
  set(v, 20, r.pair(kAll, kWorkHouses, kAll, r.markedAspectTest(90)));
  set(v, 30, r.unlastingSelfAspect(Mercury, 90) || r.unlastingSelfAspect(Mercury, 45) || r.markedSelfAspect(Jupiter, 45) || r.markedSelfAspect(Jupiter, 90));
  set(v, 30, r.pair(kBen, kWorkHouses, kMal, r.markedConjunctionTest()));
  set(v, 30, r.pair(kMal, kWorkHouses, kAll, r.markedConjunctionTest()));
  set(v, 30, DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Jupiter, j) || r.markedConjunction(Mercury, j); }));
  // A floor, not an overwrite: it lifts 2 or 5 to 10 and leaves 20 or 30 alone. The points are the
  // benefics and the Moon, whose arcs to house 6 are absent from this list's own arc set, so this
  // is where they enter.
  if (v < 10 && DayRules::any({Sun, Moon, NorthNode, Mercury, Venus, Jupiter}, [&](BodyIndex j) { return r.significantArc(6, j); })) v = 10;
  return v;
}

const Houses kTravelHouses{3, 9};

// The house 1 rules ask for another body meeting Mercury, so Mercury is not in their sets; its
// return to its own place is the self-aspect of 0, worth 10 plain and 30 unlasting. Neptune is
// favourable in house 1, but kBen leaves it out of the conjunctions from houses 3 and 9.
int travelBenefic(const DayRules& r) {
  int v = 2;
  set(v, 10, (r.inHouse(Moon, 3) || r.inHouse(Moon, 9)) && DayRules::any({Sun, NorthNode, Mercury, Venus, Jupiter}, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 10, DayRules::any({Sun, Moon, NorthNode, Venus, Jupiter}, [&](BodyIndex j) { return r.conjunction(Mercury, j); }));
  set(v, 10, r.selfAspect(Mercury, 0) || r.selfAspect(Mercury, 60));
  set(v, 10, r.pair(kBen, kTravelHouses, kBenMoon, r.conjunctionTest()));
  set(v, 10, DayRules::any({Sun, NorthNode, Venus, Jupiter, Neptune}, [&](BodyIndex i) { return r.inHouse(i, 1) && r.conjunction(i, Mercury); }));
  set(v, 20, r.pair({Mercury}, {}, kAll, r.markedAspectTest(60)));
  set(v, 20, r.pair(kAll, kTravelHouses, kAll, r.markedAspectTest(60)));
  set(v, 30, DayRules::any({Sun, NorthNode, Venus, Jupiter, Neptune}, [&](BodyIndex i) { return r.inHouse(i, 1) && r.markedConjunction(i, Mercury); }));
  set(v, 30, DayRules::any({Sun, Moon, NorthNode, Venus, Jupiter}, [&](BodyIndex j) { return r.markedConjunction(Mercury, j); }) || r.unlastingSelfAspect(Mercury, 0) || r.unlastingSelfAspect(Mercury, 60));
  set(v, 30, r.pair(kBen, kTravelHouses, kBenMoon, r.markedConjunctionTest()));
  return v;
}

// Mercury at 45 or 90 to itself gives 20, or 50 when unlasting; a significant arc would triple
// that 50 to 150, which the final cap turns into 88. Houses 3 and 9 have no rule for plain
// conjunctions, while marked ones with a malefic give 30.
int travelDestructive(const DayRules& r) {
  int v = 2;
  set(v, 10, (r.inHouse(Moon, 3) || r.inHouse(Moon, 9)) && DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 10, DayRules::any(kMal, [&](BodyIndex j) { return r.conjunction(Mercury, j); }));
  set(v, 17, r.pair({Mercury}, {}, kAll, r.markedAspectTest(90)));
  set(v, 20, r.selfAspect(Mercury, 90) || r.selfAspect(Mercury, 45));
  set(v, 20, DayRules::any(kMal, [&](BodyIndex i) { return r.inHouse(i, 1) && r.markedConjunction(i, Mercury); }));
  set(v, 20, r.pair(kAll, kTravelHouses, kAll, r.markedAspectTest(90)));
  set(v, 30, r.pair(kBen, kTravelHouses, kMal, r.markedConjunctionTest()));
  set(v, 30, r.pair(kMal, kTravelHouses, kAll, r.markedConjunctionTest()));
  set(v, 30, DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Mercury, j); }));
  set(v, 50, r.unlastingSelfAspect(Mercury, 90) || r.unlastingSelfAspect(Mercury, 45));
  return v;
}

int dealsBenefic(const DayRules& r) {
  int v = 2;
  set(v, 10, r.inHouse(Moon, 7) && DayRules::any({Sun, NorthNode, Mercury, Venus, Jupiter}, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 10, DayRules::any({Sun, Moon, NorthNode, Venus, Jupiter}, [&](BodyIndex j) { return r.conjunction(Mercury, j); }));
  set(v, 10, r.selfAspect(Mercury, 0) || r.selfAspect(Mercury, 60));
  set(v, 10, r.pair(kBen, {7}, kBenMoon, r.conjunctionTest()));
  set(v, 10, DayRules::any({Sun, NorthNode, Mercury, Venus, Jupiter, Neptune}, [&](BodyIndex i) { return r.inHouse(i, 1) && r.conjunction(i, Mercury); }));
  set(v, 20, r.pair({Mercury}, {}, kAll, r.markedAspectTest(60)));
  set(v, 20, r.pair({Jupiter}, {}, kAll, r.markedAspectTest(60)));
  set(v, 20, r.pair(kAll, {7}, kAll, r.markedAspectTest(60)));
  set(v, 30, DayRules::any(kAll, [&](BodyIndex i) {
        if (!r.inHouse(i, 1)) return false;
        // Each test leaves out the planet it aims at, so neither Mercury nor Jupiter is matched
        // with itself, yet Mercury on Jupiter and Jupiter on Mercury both count. The Moon, Mars
        // and the remaining bodies of kAll fail both tests.
        const bool toMercury = (i == Sun || i == NorthNode || i == Venus || i == Jupiter || i == Neptune) && r.markedConjunction(i, Mercury);
        const bool toJupiter = (i == Sun || i == NorthNode || i == Mercury || i == Venus || i == Neptune) && r.markedConjunction(i, Jupiter);
        return toMercury || toJupiter;
      }));
  set(v, 30, DayRules::any({Sun, Moon, NorthNode, Venus, Jupiter}, [&](BodyIndex j) { return r.markedConjunction(Mercury, j) || r.markedConjunction(Jupiter, j); }) || r.unlastingSelfAspect(Mercury, 0) || r.unlastingSelfAspect(Mercury, 60) || r.markedSelfAspect(Jupiter, 60));
  set(v, 30, r.pair(kBen, {7}, kBenMoon, r.markedConjunctionTest()));
  return v;
}

// Follows travelDestructive with house 7 and adds Jupiter beside Mercury. The order of the
// arguments separates two cases: a malefic of house 1 reaching Mercury gives 20, Mercury reaching
// a malefic gives 30.
int dealsDestructive(const DayRules& r) {
  int v = 2;
  set(v, 10, r.inHouse(Moon, 7) && DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 10, DayRules::any(kMal, [&](BodyIndex j) { return r.conjunction(Mercury, j); }));
  set(v, 17, r.pair({Mercury}, {}, kAll, r.markedAspectTest(90)));
  set(v, 17, r.pair({Jupiter}, {}, kAll, r.markedAspectTest(90)));
  set(v, 20, r.selfAspect(Mercury, 90) || r.selfAspect(Mercury, 45));
  set(v, 20, DayRules::any(kMal, [&](BodyIndex i) { return r.inHouse(i, 1) && (r.markedConjunction(i, Mercury) || r.markedConjunction(i, Jupiter)); }));
  set(v, 20, r.pair(kAll, {7}, kAll, r.markedAspectTest(90)));
  set(v, 30, r.pair(kBen, {7}, kMal, r.markedConjunctionTest()));
  set(v, 30, r.pair(kMal, {7}, kAll, r.markedConjunctionTest()));
  set(v, 30, DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Mercury, j) || r.markedConjunction(Jupiter, j); }));
  set(v, 50, r.unlastingSelfAspect(Mercury, 90) || r.unlastingSelfAspect(Mercury, 45) || r.markedSelfAspect(Jupiter, 45) || r.markedSelfAspect(Jupiter, 90));
  return v;
}

// Looks only at Mars, wherever it stands. Its return to its own place counts here with 10 or 30
// and in sportDestructive with 10 or 50, so such a day rises in both lists.
int sportBenefic(const DayRules& r) {
  int v = 2;
  set(v, 10, r.conjunction(Mars, Sun) || r.conjunction(Mars, NorthNode) || r.conjunction(Mars, Jupiter));
  set(v, 10, r.selfAspect(Mars, 0) || r.selfAspect(Mars, 60));
  set(v, 20, r.pair({Mars}, {}, kAll, r.markedAspectTest(60)));
  set(v, 30, r.markedConjunction(Mars, Sun) || r.markedConjunction(Mars, NorthNode) || r.markedConjunction(Mars, Jupiter) || r.unlastingSelfAspect(Mars, 0) || r.unlastingSelfAspect(Mars, 60));
  return v;
}

// The first rule runs over all of kAll, benefics included, so a plain conjunction of Mars with the
// Sun gives 10 here as well as in sportBenefic. Unlike pair, any does not drop Mars against
// itself.
int sportDestructive(const DayRules& r) {
  int v = 2;
  set(v, 10, DayRules::any(kAll, [&](BodyIndex i) { return r.conjunction(Mars, i); }));
  set(v, 10, r.selfAspect(Mars, 0) || r.selfAspect(Mars, 90) || r.selfAspect(Mars, 45));
  set(v, 10, r.pair({Mars}, {}, kAll, r.markedAspectTest(90)));
  set(v, 10, r.pair(kAll, {1}, {Mars}, r.conjunctionTest()));
  set(v, 25, r.pair(kAll, {1}, {Mars}, r.markedConjunctionTest()));
  set(v, 30, r.pair({Mars}, {}, kAll, r.markedConjunctionTest()));
  set(v, 50, r.unlastingSelfAspect(Mars, 0) || r.unlastingSelfAspect(Mars, 90) || r.unlastingSelfAspect(Mars, 45));
  return v;
}

// A mark's rules for a house of threat (8 extreme, 6 illness, 12 restriction) share a form.
int extremeMark(const DayRules& r) {
  // Marks start from 0, not 2, and the rules give at most 2; ScoreDayThemes turns this into 0 to
  // 3. Level 2 takes a marked conjunction from house 8, an unlasting hard contact of Mars with
  // itself, or a marked 45 or 90 of a slow planet in house 8.
  int v = 0;
  set(v, 1, r.inHouse(Moon, 8) && DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 1, DayRules::any({Sun, Mercury, Mars}, [&](BodyIndex i) { return r.conjunction(i, object::CuspVIII); }));
  set(v, 1, DayRules::any(kAll, [&](BodyIndex i) { return r.markedConjunction(Mars, i) || r.markedAspect(Mars, i, 90); }));
  set(v, 1, r.markedSelfAspect(Uranus, 45) || r.markedSelfAspect(Uranus, 90) || r.markedConjunction(Uranus, Uranus) || r.markedSelfAspect(Pluto, 45) || r.markedSelfAspect(Pluto, 90) || r.markedConjunction(Pluto, Pluto));
  set(v, 1, r.pair(kAll, {1}, {SouthNode, Mars, Uranus, Pluto}, r.markedConjunctionTest()));
  set(v, 1, r.pair(kAll, {8}, kAll, r.markedAspectTest(90)));
  set(v, 1, r.selfAspect(Mars, 0) || r.selfAspect(Mars, 90) || r.selfAspect(Mars, 45));
  set(v, 1, r.pair(kAll, {8}, kAll, r.conjunctionTest()));
  set(v, 2, r.pair(kAll, {8}, kAll, r.markedConjunctionTest()));
  set(v, 2, r.unlastingSelfAspect(Mars, 0) || r.unlastingSelfAspect(Mars, 90) || r.unlastingSelfAspect(Mars, 45));
  set(v, 2, r.pair(kSlow, {8}, kAll, [&](BodyIndex i, BodyIndex j) { return r.markedAspect(i, j, 90) || r.markedAspect(i, j, 45); }));
  return v;
}

// Follows extremeMark with house 6 and its cusp. The self-aspects of the Sun and Saturn replace
// those of Uranus and Pluto, and Saturn replaces Uranus among the points that a body of house 1
// may touch.
int illnessMark(const DayRules& r) {
  int v = 0;
  set(v, 1, r.inHouse(Moon, 6) && DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 1, DayRules::any({Sun, Mercury, Mars}, [&](BodyIndex i) { return r.conjunction(i, object::CuspVI); }));
  set(v, 1, DayRules::any(kAll, [&](BodyIndex j) { return r.markedConjunction(Mars, j) || r.markedAspect(Mars, j, 90); }));
  set(v, 1, r.pair(kAll, {6}, kAll, r.markedAspectTest(90)));
  set(v, 1, r.unlastingSelfAspect(Sun, 90) || r.markedSelfAspect(Saturn, 45) || r.markedSelfAspect(Saturn, 90) || r.markedConjunction(Saturn, Saturn));
  set(v, 1, r.pair(kAll, {1}, {SouthNode, Mars, Saturn, Pluto}, r.markedConjunctionTest()));
  set(v, 1, r.pair(kAll, {6}, kAll, r.conjunctionTest()));
  set(v, 1, r.selfAspect(Mars, 0) || r.selfAspect(Mars, 90) || r.selfAspect(Mars, 45));
  set(v, 2, r.pair(kAll, {6}, kAll, r.markedConjunctionTest()));
  set(v, 2, r.pair(kSlow, {6}, kAll, [&](BodyIndex i, BodyIndex j) { return r.markedAspect(i, j, 90) || r.markedAspect(i, j, 45); }));
  set(v, 2, r.unlastingSelfAspect(Mars, 0) || r.unlastingSelfAspect(Mars, 90) || r.unlastingSelfAspect(Mars, 45));
  return v;
}

// Mars has no self-aspect rule here and counts through house 12, its cusp and the house 1 rule.
// Neptune's 45 and 90 to itself are asked for instead and give 1.
int restrictionMark(const DayRules& r) {
  int v = 0;
  set(v, 1, r.inHouse(Moon, 12) && DayRules::any(kMal, [&](BodyIndex j) { return r.markedConjunction(Moon, j); }));
  set(v, 1, DayRules::any({Sun, Mercury, Mars}, [&](BodyIndex i) { return r.conjunction(i, object::CuspXII); }));
  set(v, 1, r.markedSelfAspect(Neptune, 45) || r.markedSelfAspect(Neptune, 90));
  set(v, 1, r.pair(kAll, {1}, {SouthNode, Mars, Saturn, Pluto}, r.markedConjunctionTest()));
  set(v, 1, r.pair(kAll, {12}, kAll, r.markedAspectTest(90)));
  set(v, 1, r.pair(kAll, {12}, kAll, r.conjunctionTest()));
  set(v, 2, r.pair(kAll, {12}, kAll, r.markedConjunctionTest()));
  set(v, 2, r.pair(kSlow, {12}, kAll, [&](BodyIndex i, BodyIndex j) { return r.markedAspect(i, j, 90) || r.markedAspect(i, j, 45); }));
  return v;
}

// An arc of a set: house, point and whether its line carries "$".
struct ArcTerm {
  int house;
  BodyIndex point;
  bool dollar;
};
using ArcSet = std::vector<ArcTerm>;

ArcSet terms(std::initializer_list<int> houses, const Bodies& points, bool dollar = false) {
  ArcSet s;
  for (int h : houses)
    for (BodyIndex p : points) s.push_back({h, p, dollar});
  return s;
}
ArcSet join(std::initializer_list<ArcSet> parts) {
  ArcSet s;
  for (const ArcSet& p : parts) s.insert(s.end(), p.begin(), p.end());
  return s;
}

// The arcs of a list that drive its level: the significant ones and the others. Empty
// weak sets are the strong set read with '.' for '*'.
struct ListArcs {
  ArcSet strong, weak;
};

ArcSet harmfulTo(int h) {  // the malefic arcs to a house, with the lasting Mars and Neptune
  return {{h, SouthNode, false}, {h, Mars, false}, {h, Mars, true}, {h, Saturn, false}, {h, Uranus, false}, {h, Neptune, false}, {h, Neptune, true}, {h, Pluto, false}};
}

// Built once, on the first call, and then shared by reference. An index here is the index of the
// same list in kLevels: even ones are benefic, odd ones destructive.
const std::array<ListArcs, 14>& listArcs() {
  static const std::array<ListArcs, 14> arcs = [] {
    std::array<ListArcs, 14> a;
    const Bodies wide{Sun, Moon, NorthNode, Mercury, Venus, Mars, Jupiter, Neptune};
    a[0].strong = join({{{1, Moon, false}, {1, Venus, false}}, terms({5, 7}, wide)});
    a[1].strong = {{8, Venus, false}, {12, Venus, false}, {5, SouthNode, false}, {5, Mars, true}, {5, Saturn, false}, {5, Uranus, false}, {5, Neptune, true}, {5, Pluto, false}, {7, SouthNode, false}, {7, Mars, false}, {7, Saturn, false}, {7, Uranus, false}, {7, Neptune, false}, {7, Pluto, false}};
    // Differs from the strong set only in house 7: Mars and Neptune must carry the "$" here, while
    // the strong set takes them without it.
    a[1].weak = {{8, Venus, false}, {12, Venus, false}, {5, SouthNode, false}, {5, Mars, true}, {5, Saturn, false}, {5, Uranus, false}, {5, Neptune, true}, {5, Pluto, false}, {7, SouthNode, false}, {7, Mars, true}, {7, Saturn, false}, {7, Uranus, false}, {7, Neptune, true}, {7, Pluto, false}};
    a[2].strong = join({{{1, Venus, false}, {1, Neptune, false}}, terms({5, 11}, wide), terms({7}, {Sun, Moon, NorthNode, Mercury, Venus, Mars, Jupiter})});
    ArcSet partyHarm;
    for (int h : {5, 7, 11})
      partyHarm = join({partyHarm, {{h, SouthNode, false}, {h, Mars, true}, {h, Saturn, false}, {h, Uranus, false}, {h, Neptune, true}, {h, Pluto, false}}});
    a[3].strong = join({{{1, Neptune, false}, {1, Neptune, true}}, partyHarm});
    a[3].weak = join({{{1, Neptune, true}}, partyHarm});
    a[4].strong = terms({2}, wide);
    a[5].strong = harmfulTo(2);
    a[6].strong = join({{{1, Jupiter, false}}, terms({6}, {Sun, Moon, NorthNode, Mercury, Venus, Jupiter}), terms({10}, {Sun, Moon, NorthNode, Mercury, Venus, Mars, Jupiter})});
    // terms gives the plain arcs of all six malefics to both houses; the four added terms admit
    // Mars and Neptune with the "$" as well.
    a[7].strong = join({terms({6, 10}, kMal), {{6, Mars, true}, {6, Neptune, true}, {10, Mars, true}, {10, Neptune, true}}});
    a[8].strong = join({{{1, Mercury, false}, {10, Mercury, false}}, terms({3, 9}, {Sun, Moon, NorthNode, Mercury, Venus, Jupiter})});
    a[9].strong = join({harmfulTo(3), harmfulTo(9)});
    a[10].strong = join({{{1, Jupiter, false}, {10, Jupiter, false}}, terms({7}, {Sun, Moon, NorthNode, Mercury, Venus, Jupiter})});
    a[11].strong = harmfulTo(7);
    a[12].strong = {{1, Mars, false}, {10, Sun, false}, {10, NorthNode, false}, {10, Mars, false}, {10, Jupiter, false}, {10, Pluto, false}};
    a[13].strong = {{1, Mars, false}, {1, Mars, true}, {10, Mars, true}, {1, Saturn, false}, {10, Mars, false}, {10, Saturn, false}, {10, Pluto, false}};
    // Must follow all the assignments above, since it copies each finished strong set. Only lists
    // 1 and 3 have a weak set of their own; a list that leaves it empty gets the copy.
    for (ListArcs& l : a)
      if (l.weak.empty()) l.weak = l.strong;
    return a;
  }();
  return arcs;
}

// Ordered extreme, illness, restriction, as kLevels has them from index 14. The illness arcs take
// house 12 beside house 6, although illnessMark itself asks only about houses 6 and 1. House 1
// admits malefics only, the other houses all twelve bodies.
const std::array<ArcSet, 3>& markArcs() {
  static const std::array<ArcSet, 3> arcs = {
      join({{{1, SouthNode, false}, {1, Mars, false}, {1, Mars, true}, {1, Saturn, false}, {1, Uranus, false}, {1, Pluto, false}, {8, Mars, true}, {8, Neptune, true}},
            terms({8}, kAll)}),
      join({{{1, SouthNode, false}, {1, Mars, false}, {1, Mars, true}, {1, Saturn, false}, {1, Pluto, false}, {6, Mars, true}, {6, Neptune, true}, {12, Mars, true}, {12, Neptune, true}},
            terms({6, 12}, kAll)}),
      join({{{1, SouthNode, false}, {1, Saturn, false}, {1, Neptune, false}, {1, Neptune, true}, {12, Mars, true}, {12, Neptune, true}},
            terms({12}, kAll)}),
  };
  return arcs;
}

// One matching arc is enough; further matches do not raise the score.
bool anyArc(const DayLineQuestions& q, const ArcSet& set, char mark) {
  for (const ArcTerm& t : set)
    if (q.arc(t.house, t.point, mark, t.dollar)) return true;
  return false;
}

}  // namespace

DayThemeScores UnscoredDayThemes() {
  DayThemeScores s;
  // Days not yet scored, and columns past the end of a short month, keep this marker.
  for (auto& list : s) list.fill(kUnscoredDayTheme);
  return s;
}

DayThemeDayValues ScoreDayThemes(const ScoredMonthLines& lines, const DayScoringContext& context,
                                 int day) {
  const DayLineQuestions q(lines, context, day);
  const DayRules r(q, context.female);
  using Rule = int (*)(const DayRules&);
  // Entries 0 to 13 are combined with listArcs and 14 to 16 with markArcs, by position. Moving one
  // would also shift the rows of the scores and of the cache.
  static constexpr Rule kLevels[kDayThemeLists] = {
      loveBenefic, loveDestructive, partiesBenefic, partiesDestructive, moneyBenefic,
      moneyDestructive, workBenefic, workDestructive, travelBenefic, travelDestructive,
      dealsBenefic, dealsDestructive, sportBenefic, sportDestructive, extremeMark,
      illnessMark, restrictionMark};
  DayThemeDayValues values{};
  for (int list = 0; list < 14; ++list) {
    int v = kLevels[list](r);
    const ListArcs& arcs = listArcs()[list];
    if (anyArc(q, arcs.strong, '*')) {
      // A significant arc triples the level and gives at least 20: 2 becomes 20, 10 becomes 30.
      // The weak arcs are asked about only when there is none, so the two boosts never combine.
      v = std::max(v * 3, 20);
    } else {
      // List 7 is workDestructive. This is the weak counterpart of its house 6 floor and lifts 2
      // to 4, which matters for the next step: with a weak harmful arc 4 becomes 8, while 2 would
      // become 5.
      if (list == 7 && v < 4 &&
          DayRules::any({Sun, Moon, NorthNode, Mercury, Venus, Jupiter}, [&](BodyIndex j) { return q.arc(6, j, '.', false); }))
        v = 4;
      if (anyArc(q, arcs.weak, '.')) v = std::max(v * 2, 5);
    }
    // Brings the boosts and the compounding of loveBenefic back into range: 30 tripled is 90 and
    // is stored as 88.
    values[list] = std::min(v, 88);
  }
  for (int m = 0; m < 3; ++m) {
    int v = kLevels[14 + m](r);
    if (anyArc(q, markArcs()[m], '*')) v = std::max(v * 3, 1);
    // The division truncates: a 2 without an arc falls to 1, a 1 tripled to 3 gives 2, and a 2
    // tripled to 6 gives 4, which the next line cuts to 3. A final 3 therefore needs both level 2
    // and a significant arc.
    if (v > 1) v = static_cast<int>(v / 1.49);
    values[14 + m] = std::min(v, 3);
  }
  return values;
}

DayThemeScoringRun::DayThemeScoringRun(const SavedMonth& month, const DayScoringContext& context)
    : lines_(ReadScoredMonthLines(month)), context_(context), scores_(UnscoredDayThemes()) {
  // step writes to column day_ - 1 of rows that hold kDayThemeDays values, so a larger count would
  // run past the row. A negative count becomes 0.
  context_.daysInMonth = std::clamp(context_.daysInMonth, 0, kDayThemeDays);
}

bool DayThemeScoringRun::step() {
  if (finished()) return false;
  // Days count from 1 and columns from 0. The day is moved on before scoring, so day_ is the last
  // day scored once the step is done.
  ++day_;
  const DayThemeDayValues values = ScoreDayThemes(lines_, context_, day_);
  for (int k = 0; k < kDayThemeLists; ++k) scores_[k][day_ - 1] = values[k];
  return true;
}

int DayThemeScoringRun::progressPercent() const {
  // A month without days counts as complete, which avoids dividing by zero. Otherwise the
  // percentage is rounded down: 10 of 31 days gives 32.
  return context_.daysInMonth > 0 ? day_ * 100 / context_.daysInMonth : 100;
}

DayScoringContext DayScoringContextOf(int month, int year, ChartSex sex) {
  DayScoringContext c;
  c.daysInMonth = DaysInMonth(month, year);
  // January looks back to December of the year before; March 2024 gets 29 days for its previous
  // month.
  c.previousMonthDays = month == 1 ? DaysInMonth(12, year - 1) : DaysInMonth(month - 1, year);
  c.female = sex == ChartSex::Female;
  return c;
}

// Writes list after list with all the days of each, so day 5 of list 2 is at index 2 *
// kDayThemeDays + 4. ParseDayThemeCache relies on this order, and the two must change together.
Lines DayThemeCacheLines(const DayThemeScores& scores) {
  Lines lines;
  lines.reserve(kDayThemeLists * kDayThemeDays);
  for (const auto& list : scores)
    for (int v : list) lines.push_back(std::to_string(v));
  return lines;
}

std::optional<DayThemeScores> ParseDayThemeCache(const Lines& lines) {
  if (lines.size() < static_cast<size_t>(kDayThemeLists * kDayThemeDays)) return std::nullopt;
  DayThemeScores s;
  size_t i = 0;
  for (auto& list : s)
    for (int& v : list) {
      const std::string text = Trim(lines[i++]);
      // Six characters keep std::stoi inside the range of int, as 999999 is the largest value that
      // passes.
      if (text.empty() || text.size() > 6) return std::nullopt;
      // A leading minus is allowed, a minus alone is not. One bad line rejects the whole cache, so
      // the caller never gets a half-filled table.
      size_t k = text[0] == '-' ? 1 : 0;
      if (k == text.size()) return std::nullopt;
      for (size_t j = k; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return std::nullopt;
      v = std::stoi(text);
    }
  return s;
}

std::string DayThemeCachePath(const std::string& chartName, const std::string& chartId, int month,
                              int year) {
  return SavedMonthFolder(chartName, chartId) + "\\" + MonthScoreCacheName(month, year);
}

}  // namespace vm
