#include "forecast/month/dayscoring.h"

#include "core/fields.h"
#include "core/timebase.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace vm {
namespace {

using Set = std::vector<int>;
const Set kAll{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const Set kBen{1, 3, 5, 6, 8};
const Set kBenMoon{1, 2, 3, 5, 6, 8};
const Set kMal{4, 7, 9, 10, 11, 12};
const Set kPers{1, 5, 6, 7};
const Set kSlow{8, 9, 10, 11, 12};
const Set kHardPoints{4, 7, 9, 10, 12};  // the malefics without Neptune

// One day's rules: the questions the rule tables ask of the day's lines.
class DayRules {
 public:
  DayRules(const DayLineQuestions& q, bool female) : q_(q), female_(female) {}

  bool inHouse(int p, int h) const { return q_.in(p, h); }
  bool inAnyHouse(int p, const Set& houses) const {
    for (int h : houses)
      if (inHouse(p, h)) return true;
    return false;
  }
  bool conjunction(int a, int b) const { return q_.conjunction(a, b); }
  bool selfAspect(int a, int d) const { return q_.selfAspect(a, d); }
  bool unlastingSelfAspect(int a, int d) const { return q_.selfAspectFiltered(a, d); }
  bool markedConjunction(int a, int b) const { return q_.conjunctionMarked(a, b); }
  bool markedAspect(int a, int b, int d) const { return q_.aspectMarked(a, b, d); }
  bool markedSelfAspect(int a, int d) const { return q_.selfAspectMarked(a, d); }
  bool significantArc(int h, int p) const { return q_.arc(h, p, '*', false); }
  bool significantLastingArc(int h, int p) const { return q_.arc(h, p, '*', true); }
  bool weakArc(int h, int p) const { return q_.arc(h, p, '.', false); }
  bool weakLastingArc(int h, int p) const { return q_.arc(h, p, '.', true); }

  // Any j of the set for which f(j) holds.
  template <typename F>
  static bool any(const Set& js, F&& f) {
    for (int j : js)
      if (f(j)) return true;
    return false;
  }
  // Any i of is standing in one of the houses (every i when no houses) and j of js, j != i,
  // for which f(i, j) holds.
  template <typename F>
  bool pair(const Set& is, const Set& houses, const Set& js, F&& f) const {
    for (int i : is) {
      if (!houses.empty() && !inAnyHouse(i, houses)) continue;
      for (int j : js)
        if (j != i && f(i, j)) return true;
    }
    return false;
  }
  auto conjunctionTest() const {
    return [this](int i, int j) { return conjunction(i, j); };
  }
  auto markedConjunctionTest() const {
    return [this](int i, int j) { return markedConjunction(i, j); };
  }
  auto markedAspectTest(int d) const {
    return [this, d](int i, int j) { return markedAspect(i, j, d); };
  }

  bool female() const { return female_; }

 private:
  const DayLineQuestions& q_;
  bool female_;
};

void set(int& v, int level, bool holds) {
  if (holds) v = level;
}

// The level rules of each list, in order: the last one that holds decides.
int loveBenefic(const DayRules& r) {
  int v = 2;
  set(v, 5, r.markedConjunction(1, 6) || r.markedConjunction(2, 1) || r.markedConjunction(2, 2) || r.markedConjunction(2, 6) || r.markedConjunction(2, 8) || r.markedSelfAspect(2, 60) || r.conjunction(6, 3) || r.conjunction(6, 5));
  set(v, 5, r.female() && r.unlastingSelfAspect(7, 60));
  set(v, 5, (r.inHouse(2, 5) || r.inHouse(2, 7)) && (r.markedConjunction(2, 3) || r.markedConjunction(2, 5) || r.markedConjunction(2, 11)));
  set(v, 5, r.pair(kPers, {5, 7}, kAll, r.conjunctionTest()));
  set(v, 5, r.pair(kPers, {1}, {2, 6}, r.conjunctionTest()));
  set(v, 5, r.conjunction(2, 15) || r.conjunction(2, 19));
  set(v, 5, r.selfAspect(6, 30) || r.selfAspect(6, 150));
  set(v, 10, r.conjunction(6, 1) || r.conjunction(6, 2) || r.conjunction(6, 8) || r.conjunction(6, 11));
  set(v, 10, r.selfAspect(6, 0) || r.selfAspect(6, 60));
  set(v, 15, r.pair(kPers, {5, 7}, kAll, [&](int i, int j) { return r.markedConjunction(i, j) || r.markedAspect(i, j, 60); }));
  set(v, 15, r.pair(kAll, {1}, {2, 6}, [&](int i, int j) { return r.markedConjunction(i, j) || r.markedAspect(i, j, 60); }));
  set(v, 15, DayRules::any(kPers, [&](int i) { return r.conjunction(i, 15) || r.conjunction(i, 19); }));
  set(v, 20, r.markedConjunction(6, 1) || r.markedConjunction(6, 2) || r.markedConjunction(6, 8) || r.markedConjunction(6, 11));
  set(v, 20, r.pair({6}, {}, kAll, r.markedAspectTest(60)));
  set(v, 20, r.unlastingSelfAspect(6, 30) || r.unlastingSelfAspect(6, 150));
  set(v, 30, r.unlastingSelfAspect(6, 0) || r.unlastingSelfAspect(6, 60));
  // A slow planet or a node of the 5th or 7th house touching a natal point multiplies.
  for (int i : {3, 4, 8, 9, 10, 11, 12}) {
    if (!(r.inHouse(i, 5) || r.inHouse(i, 7))) continue;
    for (int j : kAll)
      if (j != i && r.markedConjunction(i, j)) v = v < 8 ? 20 : v * 3;
  }
  for (int i : kSlow) {
    if (!(r.inHouse(i, 5) || r.inHouse(i, 7))) continue;
    for (int j : kAll)
      if (j != i && (r.markedAspect(i, j, 60) || r.markedAspect(i, j, 30) || r.markedAspect(i, j, 150))) v = v < 11 ? 20 : v * 2;
  }
  return v;
}

int loveDestructive(const DayRules& r) {
  int v = 2;
  set(v, 4, r.markedSelfAspect(2, 45));
  set(v, 5, r.pair(kBen, {5, 7}, kMal, r.conjunctionTest()));
  set(v, 10, r.pair(kMal, {5, 7}, kAll, r.conjunctionTest()));
  set(v, 5, r.female() && (r.unlastingSelfAspect(7, 45) || r.unlastingSelfAspect(7, 0) || r.unlastingSelfAspect(7, 90)));
  set(v, 5, r.conjunction(7, 6));
  set(v, 5, r.selfAspect(6, 45));
  set(v, 10, DayRules::any(kHardPoints, [&](int j) { return r.markedConjunction(2, j); }) || r.markedSelfAspect(2, 90));
  set(v, 10, DayRules::any({4, 7, 9, 10, 12, 11}, [&](int j) { return r.conjunction(6, j); }));
  set(v, 10, r.selfAspect(6, 90));
  set(v, 17, r.pair({6}, {}, kAll, r.markedAspectTest(90)));
  set(v, 17, r.pair(kBen, {5, 7}, kMal, r.markedConjunctionTest()));
  set(v, 17, r.pair(kMal, {5, 7}, kAll, r.markedConjunctionTest()));
  set(v, 17, r.pair(kAll, {5, 7}, kAll, r.markedAspectTest(90)));
  set(v, 17, r.markedConjunction(7, 6));
  set(v, 17, r.unlastingSelfAspect(6, 45));
  set(v, 17, r.pair(kHardPoints, {1}, {2, 6}, r.markedConjunctionTest()));
  set(v, 17, r.pair(kAll, {1}, {2, 6}, r.markedAspectTest(90)));
  set(v, 30, DayRules::any(kMal, [&](int j) { return r.markedConjunction(6, j); }));
  set(v, 50, r.unlastingSelfAspect(6, 90));
  return v;
}

const Set kPartyHouses{5, 7, 11};
const Set kPartyPlanets{1, 3, 5, 6, 8, 11};
const Set kPartyPoints{1, 2, 3, 5, 6, 8, 11};

int partiesBenefic(const DayRules& r) {
  int v = 2;
  set(v, 5, r.pair(kPartyPlanets, kPartyHouses, kPartyPoints, r.conjunctionTest()));
  set(v, 10, (r.inHouse(2, 5) || r.inHouse(2, 7) || r.inHouse(2, 11)) && (r.markedConjunction(2, 3) || r.markedConjunction(2, 5) || r.markedConjunction(2, 11)));
  set(v, 10, DayRules::any({1, 2, 3, 5, 8, 11}, [&](int j) { return r.conjunction(6, j); }) || r.markedConjunction(1, 6));
  set(v, 17, r.pair(kPartyPlanets, kPartyHouses, kPartyPoints, r.markedConjunctionTest()));
  set(v, 17, r.pair(kAll, kPartyHouses, kAll, r.markedAspectTest(60)));
  set(v, 20, r.pair({6}, {}, kAll, r.markedAspectTest(60)));
  set(v, 30, DayRules::any({1, 2, 3, 5, 8, 11}, [&](int j) { return r.markedConjunction(6, j); }));
  set(v, 30, r.unlastingSelfAspect(6, 0) || r.unlastingSelfAspect(6, 60));
  return v;
}

int partiesDestructive(const DayRules& r) {
  int v = 2;
  set(v, 4, r.markedSelfAspect(2, 45));
  set(v, 5, r.pair(kBen, kPartyHouses, kMal, r.conjunctionTest()));
  set(v, 5, r.selfAspect(6, 45));
  set(v, 5, r.pair(kMal, kPartyHouses, kAll, r.conjunctionTest()));
  set(v, 10, DayRules::any(kHardPoints, [&](int j) { return r.markedConjunction(2, j); }) || r.markedSelfAspect(2, 90));
  set(v, 10, r.selfAspect(6, 90));
  set(v, 10, DayRules::any(kHardPoints, [&](int j) { return r.conjunction(6, j); }));
  set(v, 10, r.pair({6}, {}, kAll, r.markedAspectTest(90)));
  set(v, 17, r.pair(kBen, kPartyHouses, kMal, r.markedConjunctionTest()));
  set(v, 17, r.pair(kMal, kPartyHouses, kAll, r.markedConjunctionTest()));
  set(v, 17, r.pair(kAll, kPartyHouses, kAll, r.markedAspectTest(90)));
  set(v, 17, r.unlastingSelfAspect(6, 45));
  set(v, 30, DayRules::any(kHardPoints, [&](int j) { return r.markedConjunction(6, j); }));
  set(v, 50, r.unlastingSelfAspect(6, 90));
  return v;
}

int moneyBenefic(const DayRules& r) {
  int v = 2;
  set(v, 5, DayRules::any({1, 2, 3, 6, 5, 7}, [&](int j) { return r.conjunction(8, j); }) || r.unlastingSelfAspect(8, 0) || r.unlastingSelfAspect(8, 60));
  set(v, 5, r.conjunction(2, 17));
  set(v, 5, DayRules::any({1, 5, 6, 8}, [&](int i) { return r.inHouse(i, 1) && r.conjunction(i, 8); }));
  set(v, 10, r.inHouse(2, 2) && DayRules::any({1, 3, 5, 6, 8}, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 10, r.pair(kBen, {2}, kBenMoon, r.conjunctionTest()));
  set(v, 15, DayRules::any(kBen, [&](int i) { return r.inHouse(i, 1) && r.markedConjunction(i, 8); }));
  set(v, 15, DayRules::any(kPers, [&](int i) { return r.conjunction(i, 17); }));
  set(v, 20, r.pair(kAll, {2}, kAll, r.markedAspectTest(60)));
  set(v, 25, DayRules::any({1, 2, 3, 6, 5}, [&](int j) { return r.markedConjunction(8, j); }));
  set(v, 30, r.pair(kBen, {2}, kBenMoon, r.markedConjunctionTest()));
  set(v, 30, r.markedConjunction(8, 8) || r.markedSelfAspect(8, 60));
  return v;
}

int moneyDestructive(const DayRules& r) {
  int v = 2;
  set(v, 5, DayRules::any(kMal, [&](int j) { return r.conjunction(8, j); }) || r.unlastingSelfAspect(8, 45) || r.unlastingSelfAspect(8, 90));
  set(v, 5, DayRules::any(kMal, [&](int i) { return r.inHouse(i, 1) && r.conjunction(i, 8); }));
  set(v, 10, r.inHouse(2, 2) && DayRules::any(kMal, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 10, r.pair(kBen, {2}, kMal, r.conjunctionTest()));
  set(v, 10, r.pair(kMal, {2}, kAll, r.conjunctionTest()));
  set(v, 15, DayRules::any(kMal, [&](int i) { return r.inHouse(i, 1) && r.markedConjunction(i, 8); }));
  set(v, 15, DayRules::any(kMal, [&](int j) { return r.markedConjunction(5, j); }));
  set(v, 20, r.pair(kAll, {2}, kAll, r.markedAspectTest(90)));
  set(v, 30, r.pair(kBen, {2}, kMal, r.markedConjunctionTest()));
  set(v, 30, r.pair(kMal, {2}, kAll, r.markedConjunctionTest()));
  set(v, 30, DayRules::any(kMal, [&](int j) { return r.markedConjunction(8, j); }));
  return v;
}

const Set kWorkHouses{6, 10};

int workBenefic(const DayRules& r) {
  int v = 2;
  set(v, 5, DayRules::any({1, 2, 3, 6, 5, 7}, [&](int j) { return r.conjunction(8, j); }) || r.unlastingSelfAspect(8, 0) || r.unlastingSelfAspect(8, 60));
  set(v, 10, (r.inHouse(2, 6) || r.inHouse(2, 10)) && DayRules::any({1, 3, 5, 6, 8}, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 10, r.selfAspect(5, 0) || r.selfAspect(5, 60));
  set(v, 10, r.pair(kBen, kWorkHouses, kBenMoon, r.conjunctionTest()));
  set(v, 10, r.pair({5}, {}, kAll, r.markedAspectTest(60)));
  set(v, 17, DayRules::any({1, 2, 3, 6, 8}, [&](int j) { return r.conjunction(5, j); }) || r.markedConjunction(8, 2) || r.markedConjunction(8, 6));
  set(v, 20, r.pair(kAll, kWorkHouses, kAll, r.markedAspectTest(60)));
  set(v, 30, DayRules::any({1, 2, 3, 6, 8}, [&](int j) { return r.markedConjunction(5, j); }) || r.unlastingSelfAspect(5, 0) || r.unlastingSelfAspect(5, 60) || DayRules::any({1, 3, 5, 8}, [&](int j) { return r.markedConjunction(8, j); }) || r.markedSelfAspect(8, 60));
  set(v, 30, r.pair(kBen, kWorkHouses, kBenMoon, r.markedConjunctionTest()));
  return v;
}

int workDestructive(const DayRules& r) {
  int v = 2;
  set(v, 5, DayRules::any(kMal, [&](int j) { return r.conjunction(8, j); }) || r.unlastingSelfAspect(8, 45) || r.unlastingSelfAspect(8, 90));
  set(v, 10, (r.inHouse(2, 6) || r.inHouse(2, 10)) && DayRules::any(kMal, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 10, r.pair({5}, {}, kAll, r.markedAspectTest(90)));
  set(v, 10, DayRules::any(kMal, [&](int j) { return r.conjunction(5, j); }));
  set(v, 10, r.selfAspect(5, 90) || r.selfAspect(5, 45));
  set(v, 10, r.pair(kBen, kWorkHouses, kMal, r.conjunctionTest()));
  set(v, 10, r.pair(kMal, kWorkHouses, kAll, r.conjunctionTest()));
  set(v, 20, r.pair(kAll, kWorkHouses, kAll, r.markedAspectTest(90)));
  set(v, 30, r.unlastingSelfAspect(5, 90) || r.unlastingSelfAspect(5, 45) || r.markedSelfAspect(8, 45) || r.markedSelfAspect(8, 90));
  set(v, 30, r.pair(kBen, kWorkHouses, kMal, r.markedConjunctionTest()));
  set(v, 30, r.pair(kMal, kWorkHouses, kAll, r.markedConjunctionTest()));
  set(v, 30, DayRules::any(kMal, [&](int j) { return r.markedConjunction(8, j) || r.markedConjunction(5, j); }));
  if (v < 10 && DayRules::any({1, 2, 3, 5, 6, 8}, [&](int j) { return r.significantArc(6, j); })) v = 10;
  return v;
}

const Set kTravelHouses{3, 9};

int travelBenefic(const DayRules& r) {
  int v = 2;
  set(v, 10, (r.inHouse(2, 3) || r.inHouse(2, 9)) && DayRules::any({1, 3, 5, 6, 8}, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 10, DayRules::any({1, 2, 3, 6, 8}, [&](int j) { return r.conjunction(5, j); }));
  set(v, 10, r.selfAspect(5, 0) || r.selfAspect(5, 60));
  set(v, 10, r.pair(kBen, kTravelHouses, kBenMoon, r.conjunctionTest()));
  set(v, 10, DayRules::any({1, 3, 6, 8, 11}, [&](int i) { return r.inHouse(i, 1) && r.conjunction(i, 5); }));
  set(v, 20, r.pair({5}, {}, kAll, r.markedAspectTest(60)));
  set(v, 20, r.pair(kAll, kTravelHouses, kAll, r.markedAspectTest(60)));
  set(v, 30, DayRules::any({1, 3, 6, 8, 11}, [&](int i) { return r.inHouse(i, 1) && r.markedConjunction(i, 5); }));
  set(v, 30, DayRules::any({1, 2, 3, 6, 8}, [&](int j) { return r.markedConjunction(5, j); }) || r.unlastingSelfAspect(5, 0) || r.unlastingSelfAspect(5, 60));
  set(v, 30, r.pair(kBen, kTravelHouses, kBenMoon, r.markedConjunctionTest()));
  return v;
}

int travelDestructive(const DayRules& r) {
  int v = 2;
  set(v, 10, (r.inHouse(2, 3) || r.inHouse(2, 9)) && DayRules::any(kMal, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 10, DayRules::any(kMal, [&](int j) { return r.conjunction(5, j); }));
  set(v, 17, r.pair({5}, {}, kAll, r.markedAspectTest(90)));
  set(v, 20, r.selfAspect(5, 90) || r.selfAspect(5, 45));
  set(v, 20, DayRules::any(kMal, [&](int i) { return r.inHouse(i, 1) && r.markedConjunction(i, 5); }));
  set(v, 20, r.pair(kAll, kTravelHouses, kAll, r.markedAspectTest(90)));
  set(v, 30, r.pair(kBen, kTravelHouses, kMal, r.markedConjunctionTest()));
  set(v, 30, r.pair(kMal, kTravelHouses, kAll, r.markedConjunctionTest()));
  set(v, 30, DayRules::any(kMal, [&](int j) { return r.markedConjunction(5, j); }));
  set(v, 50, r.unlastingSelfAspect(5, 90) || r.unlastingSelfAspect(5, 45));
  return v;
}

int dealsBenefic(const DayRules& r) {
  int v = 2;
  set(v, 10, r.inHouse(2, 7) && DayRules::any({1, 3, 5, 6, 8}, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 10, DayRules::any({1, 2, 3, 6, 8}, [&](int j) { return r.conjunction(5, j); }));
  set(v, 10, r.selfAspect(5, 0) || r.selfAspect(5, 60));
  set(v, 10, r.pair(kBen, {7}, kBenMoon, r.conjunctionTest()));
  set(v, 10, DayRules::any({1, 3, 5, 6, 8, 11}, [&](int i) { return r.inHouse(i, 1) && r.conjunction(i, 5); }));
  set(v, 20, r.pair({5}, {}, kAll, r.markedAspectTest(60)));
  set(v, 20, r.pair({8}, {}, kAll, r.markedAspectTest(60)));
  set(v, 20, r.pair(kAll, {7}, kAll, r.markedAspectTest(60)));
  set(v, 30, DayRules::any(kAll, [&](int i) {
        if (!r.inHouse(i, 1)) return false;
        const bool toMercury = (i == 1 || i == 3 || i == 6 || i == 8 || i == 11) && r.markedConjunction(i, 5);
        const bool toJupiter = (i == 1 || i == 3 || i == 5 || i == 6 || i == 11) && r.markedConjunction(i, 8);
        return toMercury || toJupiter;
      }));
  set(v, 30, DayRules::any({1, 2, 3, 6, 8}, [&](int j) { return r.markedConjunction(5, j) || r.markedConjunction(8, j); }) || r.unlastingSelfAspect(5, 0) || r.unlastingSelfAspect(5, 60) || r.markedSelfAspect(8, 60));
  set(v, 30, r.pair(kBen, {7}, kBenMoon, r.markedConjunctionTest()));
  return v;
}

int dealsDestructive(const DayRules& r) {
  int v = 2;
  set(v, 10, r.inHouse(2, 7) && DayRules::any(kMal, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 10, DayRules::any(kMal, [&](int j) { return r.conjunction(5, j); }));
  set(v, 17, r.pair({5}, {}, kAll, r.markedAspectTest(90)));
  set(v, 17, r.pair({8}, {}, kAll, r.markedAspectTest(90)));
  set(v, 20, r.selfAspect(5, 90) || r.selfAspect(5, 45));
  set(v, 20, DayRules::any(kMal, [&](int i) { return r.inHouse(i, 1) && (r.markedConjunction(i, 5) || r.markedConjunction(i, 8)); }));
  set(v, 20, r.pair(kAll, {7}, kAll, r.markedAspectTest(90)));
  set(v, 30, r.pair(kBen, {7}, kMal, r.markedConjunctionTest()));
  set(v, 30, r.pair(kMal, {7}, kAll, r.markedConjunctionTest()));
  set(v, 30, DayRules::any(kMal, [&](int j) { return r.markedConjunction(5, j) || r.markedConjunction(8, j); }));
  set(v, 50, r.unlastingSelfAspect(5, 90) || r.unlastingSelfAspect(5, 45) || r.markedSelfAspect(8, 45) || r.markedSelfAspect(8, 90));
  return v;
}

int sportBenefic(const DayRules& r) {
  int v = 2;
  set(v, 10, r.conjunction(7, 1) || r.conjunction(7, 3) || r.conjunction(7, 8));
  set(v, 10, r.selfAspect(7, 0) || r.selfAspect(7, 60));
  set(v, 20, r.pair({7}, {}, kAll, r.markedAspectTest(60)));
  set(v, 30, r.markedConjunction(7, 1) || r.markedConjunction(7, 3) || r.markedConjunction(7, 8) || r.unlastingSelfAspect(7, 0) || r.unlastingSelfAspect(7, 60));
  return v;
}

int sportDestructive(const DayRules& r) {
  int v = 2;
  set(v, 10, DayRules::any(kAll, [&](int i) { return r.conjunction(7, i); }));
  set(v, 10, r.selfAspect(7, 0) || r.selfAspect(7, 90) || r.selfAspect(7, 45));
  set(v, 10, r.pair({7}, {}, kAll, r.markedAspectTest(90)));
  set(v, 10, r.pair(kAll, {1}, {7}, r.conjunctionTest()));
  set(v, 25, r.pair(kAll, {1}, {7}, r.markedConjunctionTest()));
  set(v, 30, r.pair({7}, {}, kAll, r.markedConjunctionTest()));
  set(v, 50, r.unlastingSelfAspect(7, 0) || r.unlastingSelfAspect(7, 90) || r.unlastingSelfAspect(7, 45));
  return v;
}

// A mark's rules for a house of threat (8 extreme, 6 illness, 12 restriction) share a form.
int extremeMark(const DayRules& r) {
  int v = 0;
  set(v, 1, r.inHouse(2, 8) && DayRules::any(kMal, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 1, DayRules::any({1, 5, 7}, [&](int i) { return r.conjunction(i, 21); }));
  set(v, 1, DayRules::any(kAll, [&](int i) { return r.markedConjunction(7, i) || r.markedAspect(7, i, 90); }));
  set(v, 1, r.markedSelfAspect(10, 45) || r.markedSelfAspect(10, 90) || r.markedConjunction(10, 10) || r.markedSelfAspect(12, 45) || r.markedSelfAspect(12, 90) || r.markedConjunction(12, 12));
  set(v, 1, r.pair(kAll, {1}, {4, 7, 10, 12}, r.markedConjunctionTest()));
  set(v, 1, r.pair(kAll, {8}, kAll, r.markedAspectTest(90)));
  set(v, 1, r.selfAspect(7, 0) || r.selfAspect(7, 90) || r.selfAspect(7, 45));
  set(v, 1, r.pair(kAll, {8}, kAll, r.conjunctionTest()));
  set(v, 2, r.pair(kAll, {8}, kAll, r.markedConjunctionTest()));
  set(v, 2, r.unlastingSelfAspect(7, 0) || r.unlastingSelfAspect(7, 90) || r.unlastingSelfAspect(7, 45));
  set(v, 2, r.pair(kSlow, {8}, kAll, [&](int i, int j) { return r.markedAspect(i, j, 90) || r.markedAspect(i, j, 45); }));
  return v;
}

int illnessMark(const DayRules& r) {
  int v = 0;
  set(v, 1, r.inHouse(2, 6) && DayRules::any(kMal, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 1, DayRules::any({1, 5, 7}, [&](int i) { return r.conjunction(i, 20); }));
  set(v, 1, DayRules::any(kAll, [&](int j) { return r.markedConjunction(7, j) || r.markedAspect(7, j, 90); }));
  set(v, 1, r.pair(kAll, {6}, kAll, r.markedAspectTest(90)));
  set(v, 1, r.unlastingSelfAspect(1, 90) || r.markedSelfAspect(9, 45) || r.markedSelfAspect(9, 90) || r.markedConjunction(9, 9));
  set(v, 1, r.pair(kAll, {1}, {4, 7, 9, 12}, r.markedConjunctionTest()));
  set(v, 1, r.pair(kAll, {6}, kAll, r.conjunctionTest()));
  set(v, 1, r.selfAspect(7, 0) || r.selfAspect(7, 90) || r.selfAspect(7, 45));
  set(v, 2, r.pair(kAll, {6}, kAll, r.markedConjunctionTest()));
  set(v, 2, r.pair(kSlow, {6}, kAll, [&](int i, int j) { return r.markedAspect(i, j, 90) || r.markedAspect(i, j, 45); }));
  set(v, 2, r.unlastingSelfAspect(7, 0) || r.unlastingSelfAspect(7, 90) || r.unlastingSelfAspect(7, 45));
  return v;
}

int restrictionMark(const DayRules& r) {
  int v = 0;
  set(v, 1, r.inHouse(2, 12) && DayRules::any(kMal, [&](int j) { return r.markedConjunction(2, j); }));
  set(v, 1, DayRules::any({1, 5, 7}, [&](int i) { return r.conjunction(i, 24); }));
  set(v, 1, r.markedSelfAspect(11, 45) || r.markedSelfAspect(11, 90));
  set(v, 1, r.pair(kAll, {1}, {4, 7, 9, 12}, r.markedConjunctionTest()));
  set(v, 1, r.pair(kAll, {12}, kAll, r.markedAspectTest(90)));
  set(v, 1, r.pair(kAll, {12}, kAll, r.conjunctionTest()));
  set(v, 2, r.pair(kAll, {12}, kAll, r.markedConjunctionTest()));
  set(v, 2, r.pair(kSlow, {12}, kAll, [&](int i, int j) { return r.markedAspect(i, j, 90) || r.markedAspect(i, j, 45); }));
  return v;
}

// An arc of a set: house, point and whether its line carries "$".
struct ArcTerm {
  int house, point;
  bool dollar;
};
using ArcSet = std::vector<ArcTerm>;

ArcSet terms(std::initializer_list<int> houses, const Set& points, bool dollar = false) {
  ArcSet s;
  for (int h : houses)
    for (int p : points) s.push_back({h, p, dollar});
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
  return {{h, 4, false}, {h, 7, false}, {h, 7, true}, {h, 9, false}, {h, 10, false}, {h, 11, false}, {h, 11, true}, {h, 12, false}};
}

const std::array<ListArcs, 14>& listArcs() {
  static const std::array<ListArcs, 14> arcs = [] {
    std::array<ListArcs, 14> a;
    const Set wide{1, 2, 3, 5, 6, 7, 8, 11};
    a[0].strong = join({{{1, 2, false}, {1, 6, false}}, terms({5, 7}, wide)});
    a[1].strong = {{8, 6, false}, {12, 6, false}, {5, 4, false}, {5, 7, true}, {5, 9, false}, {5, 10, false}, {5, 11, true}, {5, 12, false}, {7, 4, false}, {7, 7, false}, {7, 9, false}, {7, 10, false}, {7, 11, false}, {7, 12, false}};
    a[1].weak = {{8, 6, false}, {12, 6, false}, {5, 4, false}, {5, 7, true}, {5, 9, false}, {5, 10, false}, {5, 11, true}, {5, 12, false}, {7, 4, false}, {7, 7, true}, {7, 9, false}, {7, 10, false}, {7, 11, true}, {7, 12, false}};
    a[2].strong = join({{{1, 6, false}, {1, 11, false}}, terms({5, 11}, wide), terms({7}, {1, 2, 3, 5, 6, 7, 8})});
    ArcSet partyHarm;
    for (int h : {5, 7, 11})
      partyHarm = join({partyHarm, {{h, 4, false}, {h, 7, true}, {h, 9, false}, {h, 10, false}, {h, 11, true}, {h, 12, false}}});
    a[3].strong = join({{{1, 11, false}, {1, 11, true}}, partyHarm});
    a[3].weak = join({{{1, 11, true}}, partyHarm});
    a[4].strong = terms({2}, wide);
    a[5].strong = harmfulTo(2);
    a[6].strong = join({{{1, 8, false}}, terms({6}, {1, 2, 3, 5, 6, 8}), terms({10}, {1, 2, 3, 5, 6, 7, 8})});
    a[7].strong = join({terms({6, 10}, kMal), {{6, 7, true}, {6, 11, true}, {10, 7, true}, {10, 11, true}}});
    a[8].strong = join({{{1, 5, false}, {10, 5, false}}, terms({3, 9}, {1, 2, 3, 5, 6, 8})});
    a[9].strong = join({harmfulTo(3), harmfulTo(9)});
    a[10].strong = join({{{1, 8, false}, {10, 8, false}}, terms({7}, {1, 2, 3, 5, 6, 8})});
    a[11].strong = harmfulTo(7);
    a[12].strong = {{1, 7, false}, {10, 1, false}, {10, 3, false}, {10, 7, false}, {10, 8, false}, {10, 12, false}};
    a[13].strong = {{1, 7, false}, {1, 7, true}, {10, 7, true}, {1, 9, false}, {10, 7, false}, {10, 9, false}, {10, 12, false}};
    for (ListArcs& l : a)
      if (l.weak.empty()) l.weak = l.strong;
    return a;
  }();
  return arcs;
}

const std::array<ArcSet, 3>& markArcs() {
  static const std::array<ArcSet, 3> arcs = {
      join({{{1, 4, false}, {1, 7, false}, {1, 7, true}, {1, 9, false}, {1, 10, false}, {1, 12, false}, {8, 7, true}, {8, 11, true}},
            terms({8}, kAll)}),
      join({{{1, 4, false}, {1, 7, false}, {1, 7, true}, {1, 9, false}, {1, 12, false}, {6, 7, true}, {6, 11, true}, {12, 7, true}, {12, 11, true}},
            terms({6, 12}, kAll)}),
      join({{{1, 4, false}, {1, 9, false}, {1, 11, false}, {1, 11, true}, {12, 7, true}, {12, 11, true}},
            terms({12}, kAll)}),
  };
  return arcs;
}

bool anyArc(const DayLineQuestions& q, const ArcSet& set, char mark) {
  for (const ArcTerm& t : set)
    if (q.arc(t.house, t.point, mark, t.dollar)) return true;
  return false;
}

}  // namespace

DayThemeScores UnscoredDayThemes() {
  DayThemeScores s;
  for (auto& list : s) list.fill(kUnscoredDayTheme);
  return s;
}

DayThemeDayValues ScoreDayThemes(const ScoredMonthLines& lines, const DayScoringContext& context,
                                 int day) {
  const DayLineQuestions q(lines, context, day);
  const DayRules r(q, context.female);
  using Rule = int (*)(const DayRules&);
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
      v = std::max(v * 3, 20);
    } else {
      if (list == 7 && v < 4 &&
          DayRules::any({1, 2, 3, 5, 6, 8}, [&](int j) { return q.arc(6, j, '.', false); }))
        v = 4;
      if (anyArc(q, arcs.weak, '.')) v = std::max(v * 2, 5);
    }
    values[list] = std::min(v, 88);
  }
  for (int m = 0; m < 3; ++m) {
    int v = kLevels[14 + m](r);
    if (anyArc(q, markArcs()[m], '*')) v = std::max(v * 3, 1);
    if (v > 1) v = static_cast<int>(v / 1.49);
    values[14 + m] = std::min(v, 3);
  }
  return values;
}

DayThemeScoringRun::DayThemeScoringRun(const SavedMonth& month, const DayScoringContext& context)
    : lines_(ReadScoredMonthLines(month)), context_(context), scores_(UnscoredDayThemes()) {
  context_.daysInMonth = std::clamp(context_.daysInMonth, 0, kDayThemeDays);
}

bool DayThemeScoringRun::step() {
  if (finished()) return false;
  ++day_;
  const DayThemeDayValues values = ScoreDayThemes(lines_, context_, day_);
  for (int k = 0; k < kDayThemeLists; ++k) scores_[k][day_ - 1] = values[k];
  return true;
}

int DayThemeScoringRun::progressPercent() const {
  return context_.daysInMonth > 0 ? day_ * 100 / context_.daysInMonth : 100;
}

DayScoringContext DayScoringContextOf(int month, int year, char kindLetter) {
  DayScoringContext c;
  c.daysInMonth = DaysInMonth(month, year);
  c.previousMonthDays = month == 1 ? DaysInMonth(12, year - 1) : DaysInMonth(month - 1, year);
  c.female = kindLetter == '\xC6' || kindLetter == 'F';
  return c;
}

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
      if (text.empty() || text.size() > 6) return std::nullopt;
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
