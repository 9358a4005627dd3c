#include "chart/aspectfinder.h"

#include "chart/aspectslots.h"
#include "chart/chartresults.h"
#include "chart/chartstore.h"
#include "chart/mutualreception.h"
#include "chart/rulerships.h"
#include "core/glyphs.h"
#include "core/rounding.h"
#include "core/timebase.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vm {
namespace {

using K = ChartKind;
using SK = SecondChartKind;

constexpr unsigned char kNoGlyph = ' ';

struct PointPosition {
  double longitude = 0, later = 0, declination = 0, laterDeclination = 0;
};

// The orbs of slots 1..20 (arc minutes) that pairs share.
struct OrbSet {
  std::array<int, 21> orb{};
  int largest = 0;  // the largest magnitude of the orbs
};

struct NearFamilies;

// The working record of one pair, the same for every family: worked out once per search.
struct AspectPair {
  int first = 0, second = 0;
  PointPosition one, two;  // as stored, for the sign and partile tests
  double arcNow = 0, arcLater = 0;
  const OrbSet* orbs = nullptr;  // the pair's orbs, kept by the search or its settings
  const NearFamilies* tables = nullptr;  // what is worked out once for them, when kept
  bool receptionLine = false;  // a mutual reception by rulership is drawn
  // Bit f set for the families (by kFamilies) whose step may find an aspect of the pair: one
  // of its slots is near (its angle lies within the pair's orb of the slot, at the larger of
  // the applying and separating percentages, of the arc now: the orb test of any other slot
  // fails), or, for the parallels, a declination distance lies within the
  // pair's orb of the parallel or the contraparallel at the larger percentage.
  unsigned families = 0;
};

// The families of the filter 'L' in the order of their passes; a family's bit in a pair's
// families is its index here.
constexpr char kFamilies[] = {'P', 'K', 'C', 'E', 'H', '7', 'O'};
constexpr unsigned familyBit(char family) {
  for (unsigned f = 0; f < std::size(kFamilies); ++f)
    if (kFamilies[f] == family) return 1u << f;
  return 0;
}

// The slots whose orb tests a family's step makes.
constexpr unsigned slotsOfFamily(char family) {
  auto bits = [](std::initializer_list<Aspect> aspects) {
    unsigned b = 0;
    for (Aspect a : aspects) b |= 1u << SlotOf(a);
    return b;
  };
  switch (family) {
    case 'O': return bits({Aspect::Conjunction});
    case 'E': return bits({Aspect::Sextile, Aspect::Trine, Aspect::Semisextile, Aspect::Quincunx});
    case 'H': return bits({Aspect::Square, Aspect::Opposition, Aspect::Semisquare, Aspect::Sesquiquadrate});
    case 'C': return bits({Aspect::Decile, Aspect::Quintile, Aspect::Tridecile, Aspect::Biquintile});
    case 'K': return bits({Aspect::Novile, Aspect::Binovile, Aspect::Centile, Aspect::Vigintile});
    case '7': return bits({Aspect::Septile});
    default: return 0;
  }
}

// The families' bits (by kFamilies) of each slot.
constexpr std::array<unsigned, 21> kFamilyOfSlot = [] {
  std::array<unsigned, 21> of{};
  for (std::size_t f = 0; f < std::size(kFamilies); ++f)
    for (int slot = 1; slot <= 20; ++slot)
      if (slotsOfFamily(kFamilies[f]) & (1u << slot)) of[static_cast<std::size_t>(slot)] |= 1u << f;
  return of;
}();

// How one family draws a pair's line.
struct PairLine {
  char family = 'L';
  int penStyle = 5;  // 5: no line
  unsigned char glyph = kNoGlyph;
};

// A small fixed list of point numbers.
struct PointList {
  std::array<int, 40> points{};
  int count = 0;
  void add(int p) { points[count++] = p; }
  void addRange(int from, int to) {
    for (int p = from; p <= to; ++p) add(p);
  }
};

bool isAsteroid(int p) { return p >= body::Vesta.value && p <= body::Ceres.value; }

// What the orbs of a pair of orb classes depend on besides the classes and whether the first
// point is an angle or cusp: the orb table and the switches of the search; and the
// percentages, which their tables of the families near follow.
struct ClassOrbInputs {
  OrbTable table;
  int applyingPercent = 0, separatingPercent = 0;
  bool exact = false;
  int exactPercent = 0;
  bool moving = false;
  SecondChartKind secondKind = SecondChartKind::None;
  int movingPoint = 0;
  bool relocationMode = false, relocationShown = false;
  bool operator==(const ClassOrbInputs&) const = default;
};

// What the search works out once for a set of orbs and the settings' percentages: the
// families whose step may find an aspect of a pair of these orbs, by the pair's arc now in
// steps of half a degree over 0..200 (every family one of whose slots has its angle within the
// slot's orb, at the larger percentage and a hair wider, of some arc of the step; a family it
// names may still find nothing, its own test decides), and the orb test's limit of each slot.
constexpr int kNearSteps = 400;
struct NearFamilies {
  std::array<unsigned char, kNearSteps> families{};
  std::array<std::array<double, 21>, 2> limit{};  // degrees, separating [0] and applying [1]
  std::array<double, 2> parallels{};  // the parallels' limits for the weighing (parallelLimits)
};

// The orbs that pairs of classes share, and their table of the families near.
struct SharedOrbs {
  OrbSet set;
  NearFamilies near;
};

// The orb sets of the pairs of classes, and their tables of the families near, kept from one
// search to the next while their inputs stay the same: the charts of one session mostly share
// their settings. Pairs of classes with the same orbs share one set, so that the few a chart
// reads stay in the cache.
struct KeptClassOrbs {
  static constexpr int kClassKeys = 20;
  static constexpr int kKeys = 2 * kClassKeys * kClassKeys;
  std::optional<ClassOrbInputs> inputs;
  std::array<short, kKeys> sharedOfKey;  // index into shared; -1 none yet
  std::deque<SharedOrbs> shared;         // stays in place as it grows: the pairs point into it
};

// What the pairs take of one of their points, worked out once for all its pairs.
struct PairEnd {
  int number = 0;
  PointPosition at;
  double screen = 0, screenLater = 0;  // the wheel's angles now and a moment later
  int orbClass = 0;
  bool reception = false;  // may take part in a reception line
  // The end's part of the key of the kept orbs of its pairs' classes (the first's row, the
  // second's column); -1 for a class outside the keys.
  int classKey = -1;
};

// The lists a search fills, kept from one search of the thread to the next so that a chart
// takes no memory for them: each search empties them first. A pair is written straight into
// its record, which stays the pair's when the pair is kept.
struct SearchLists {
  std::vector<AspectPair> records;  // room for every pair; the kept ones first
  std::size_t kept = 0;             // the number of pairs kept
  // The kept pairs each family's pass visits, in their order: those the family may draw
  // and those with a reception line.
  std::array<std::vector<unsigned short>, std::size(kFamilies)> ofFamily;
  std::vector<OrbSet> ownSets;      // the orbs of pairs that no pair of classes shares
  std::vector<PairEnd> seconds;     // the second points shown, in their order
};

SearchLists& searchListsEmptied() {
  thread_local SearchLists lists;
  lists.kept = 0;
  for (auto& pairs : lists.ofFamily) pairs.clear();
  lists.ownSets.clear();
  lists.seconds.clear();
  return lists;
}

KeptClassOrbs& keptClassOrbsFor(const ClassOrbInputs& inputs) {
  thread_local KeptClassOrbs kept;
  if (!(kept.inputs == inputs)) {
    kept.inputs = inputs;
    kept.sharedOfKey.fill(-1);
    kept.shared.clear();
  }
  return kept;
}

class AspectSearch {
 public:
  AspectSearch(const ChartContext& ctx, const AspectSearchSettings& menu, double wheelRotation)
      : store_(ctx.store),
        list_(ctx.results.aspectDrawing),
        k_(store_.settings.kind),
        colours_(store_.settings.colours),
        find_(store_.settings.find),
        menu_(menu),
        lists_(searchListsEmptied()) {
    const ChartKindMode& mode = store_.mode;
    kind_ = mode.displayedChartKind();
    horaryKinds_ = kind_ == K::SearchHorary || kind_ == K::Horary;
    horary_ = mode.kind == ChartKind::Horary;
    search_ = mode.kind == ChartKind::SearchHorary;
    relocation_ = mode.kind == ChartKind::Relocation;
    secondKind_ = mode.secondChartKind;
    moving_ = mode.hasMovingChart();
    movingOrbSet_ = moving_ && secondKind_ != SK::Transits;
    m_ = MovingPointNumber(menu.movingPointCode);
    rotation_ = wheelRotation;
    d_ = wheelRotation >= 0 ? 1 : -1;
    signRuleApplies_ = SignRuleApplies(k_.signsForMajorAspects, kind_);
    collectPairs();
  }

  int direction() const { return d_; }

  // One pass of a family over the pairs in their order. Only the pairs that the family may
  // draw, or whose reception line every family draws again, take part: on any other pair no
  // step leaves a mark. A pass of its own for each family, so that what the family decides
  // is decided once.
  template <char Family>
  void runFamily() {
    constexpr unsigned bit = familyBit(Family);
    if constexpr (bit == 0) {  // no family of its own ('R'): the reception lines alone
      for (const AspectPair& p : std::span(lists_.records.data(), lists_.kept)) receptionStep(p);
    } else {
      for (unsigned short k : lists_.ofFamily[static_cast<std::size_t>(std::countr_zero(bit))]) {
        const AspectPair& p = lists_.records[k];
        if (!(p.families & bit)) {
          receptionStep(p);
          continue;
        }
        PairLine line;
        line.family = Family;
        testFamily<Family>(p, line);
      }
    }
  }

  // The passes of all families of the filter 'L' in their order.
  void runEveryFamily() {
    [this]<std::size_t... f>(std::index_sequence<f...>) {
      (runFamily<kFamilies[f]>(), ...);
    }(std::make_index_sequence<std::size(kFamilies)>());
  }

 private:
  const ChartStore& store_;
  AspectDrawing& list_;
  const KindSettings& k_;
  const AspectColours& colours_;
  const FindSettings& find_;
  const AspectSearchSettings& menu_;
  ChartKind kind_ = K::Live;
  SecondChartKind secondKind_ = SK::None;
  bool horaryKinds_ = false, horary_ = false, search_ = false, relocation_ = false;
  bool moving_ = false, movingOrbSet_ = false;
  bool signRuleApplies_ = false;  // major aspects only within their signs
  int m_ = 0, d_ = 1;
  double rotation_ = 0;  // the wheel's rotation, degrees
  // The pairs some family may draw or with a reception line, kept in the order of their
  // records, and the orbs of the pairs that have their own.
  SearchLists& lists_;
  // The pairs' orbs. Outside horary charts a pair's orbs follow from the orb classes of its
  // points and whether the first is an angle or cusp: worked out once for each such kind of
  // pair, and kept for the next search of the same settings.
  static constexpr int kOrbClassKeys = KeptClassOrbs::kClassKeys;
  KeptClassOrbs* classOrbSets_ = nullptr;
  double widestOrb_ = 0;                                              // degrees: no orb test of the search passes beyond it
  bool receptionsPossible_ = false;  // the chart, the settings and the menu draw reception lines
  // The rulers of the sign each planet of a possible reception stands in, by its number, by
  // the settings' rulership system (the third names two, the others one twice).
  std::array<std::array<int, 2>, body::Pluto.value + 1> signRulers_{};

  // Arcs are measured on the wheel as it is turned.
  double screenAngle(double longitude) const { return longitude * d_ - rotation_; }

  PointList firstPoints() const {
    PointList l;
    bool houses = HasHouses(store_.houseSystemInUse);
    if (relocation_) {
      if (houses) {
        l.add(13);
        l.add(14);
      }
    } else if (horary_) {
      for (int p = 1; p <= 14; ++p)
        if (p != body::SouthNode.value) l.add(p);
    } else if (search_) {
      l.add(1);
      l.add(2);
      if (find_[14] == 1) {
        l.add(3);
        l.add(4);
      }
      l.addRange(5, 12);
      if (find_[10] == 1) l.add(13);
      if (find_[11] == 1) l.add(15);
      if (find_[12] == 1) l.add(14);
      if (find_[13] == 1) l.add(16);
      if (find_[15] == 1) l.add(25);
      if (find_[16] == 1) l.addRange(17, 24);
    } else {
      l.addRange(body::First.value, houses ? 25 : 12);
    }
    return l;
  }

  PointPosition firstPosition(int p) const {
    const ChartPositions& c = store_.positions;
    // Up to 12 a body; above, the angles and cusps by object code and 25 the Part of Fortune.
    if (p <= 12) {
      const BodyIndex b(p);
      return {c.longitude[b], c.laterLongitude[b], c.declination[b], c.laterDeclination[b]};
    }
    if (p == 25) return {c.longitude[body::PartOfFortune], c.laterLongitude[body::PartOfFortune], 0, 0};
    double lon = c.cusp[CuspOfObjectCode(ObjectCode(p))];
    double dec = p == 13 ? c.angleDeclination[0] : p == 14 ? c.angleDeclination[1]
                                                           : 0;
    if (horaryKinds_) return {lon, lon, dec, dec};
    return {lon, Norm360(lon + kCuspLaterStep), dec, dec};
  }

  PointPosition secondPosition(int q) const {
    const ChartPositions& c = store_.positions;
    if (moving_)
      return {c.movingPointLongitude, c.movingPointLaterLongitude, c.movingPointDeclination,
              c.movingPointLaterDeclination};
    if (q <= 12) {
      const BodyIndex b(q);
      return {c.longitude[b], c.laterLongitude[b], c.declination[b], c.laterDeclination[b]};
    }
    return {c.longitude[body::PartOfFortune], c.laterLongitude[body::PartOfFortune], 0, 0};
  }

  bool secondTaken(int q) const {
    if (horary_) return q != body::SouthNode.value && q != body::Proserpina.value;
    if (search_ && (q == body::Proserpina.value || body::IsNode(BodyIndex(q)))) return find_[14] != 0;
    return true;
  }

  // A pair is shown when each of its points may be shown in its place of the pair.
  // A body the library cannot give at the chart's moment takes part in no aspect.
  bool missing(int p) const { return p <= 12 && store_.positions.missing[BodyIndex(p)]; }
  static bool dark(int p) { return p == body::BlackMoon.value || p == body::Selena.value; }
  bool shownAsEither(int p) const {
    if (p == body::Chiron.value && k_.showChiron == 0) return false;
    if (isAsteroid(p) && k_.showAsteroids == 0) return false;
    return !(dark(p) && k_.showBlackMoonSelena == 0);
  }
  bool shownAsFirst(int first) const {
    if (missing(first) || !shownAsEither(first)) return false;
    if (first == body::Proserpina.value && k_.showProserpina == 0) return false;
    return !(first == 25 && k_.showPartOfFortune == 0);
  }
  bool shownAsSecond(int second) const {
    if ((!moving_ && missing(second)) || !shownAsEither(second)) return false;
    if (second == body::Proserpina.value && !moving_ && k_.showProserpina == 0) return false;
    return !(second == 13 && k_.showPartOfFortune == 0);
  }

  PointList secondPoints() const {
    PointList l;
    if (moving_) {
      l.add(m_);
    } else {
      for (int q = body::First.value; q <= 13; ++q)
        if (secondTaken(q)) l.add(q);
    }
    return l;
  }

  // Only pairs that are tested and shown are kept; the others leave no trace.
  bool kept(int first, int second) const {
    if (moving_) return true;
    // The two nodes stand opposite by construction: no aspect of any family joins them.
    if (first > second) return !(first == body::SouthNode.value && second == body::NorthNode.value);
    return horary_ && first == 13 && second == 13;
  }

  PairEnd pairEnd(int number, const PointPosition& at, int orbClass) const {
    return {number, at, screenAngle(at.longitude), screenAngle(at.later), orbClass,
            receptionsPossible_ && TakesPartInReception(BodyIndex(number), k_.rulershipSystem),
            orbClass >= 0 && orbClass < kOrbClassKeys ? orbClass : -1};
  }

  static int orbOf(const AspectPair& p, int slot) { return p.orbs->orb[slot]; }

  // Every pair of points shown is weighed once: its orbs, its arc and the slots near it. Only
  // the pairs some family may draw, or with a reception line, are kept for the passes.
  void collectPairs() {
    const PointList firsts = firstPoints(), seconds = secondPoints();
    classOrbSets_ = &keptClassOrbsFor({k_.orbTable, k_.applyingOrbPercent, k_.separatingOrbPercent, menu_.exactTicked,
                                       k_.exactOrbPercent, moving_, secondKind_, m_, relocation_, kind_ == K::Relocation});
    receptionsPossible_ = ReceptionsShown(store_.mode) && k_.receptionByRulership == 1 && menu_.colourMode == 1 &&
                          (menu_.familyFilter == 'L' || menu_.familyFilter == 'R');
    if (receptionsPossible_) fillSignRulers();
    for (int j = 0; j < seconds.count; ++j) {
      const int q = seconds.points[j];
      if (shownAsSecond(q)) lists_.seconds.push_back(pairEnd(q, secondPosition(q), secondOrbClass(q)));
    }
    // Room for every pair: the pairs' own orb sets are pointed at and must stay in place.
    const std::size_t room = static_cast<std::size_t>(firsts.count) * static_cast<std::size_t>(seconds.count);
    if (lists_.records.size() < room) lists_.records.resize(room);
    for (auto& pairs : lists_.ofFamily) pairs.reserve(room);
    lists_.ownSets.reserve(room);
    const Weighing weighing(k_);
    int largest = 0;  // the largest orb of all pairs
    for (int i = 0; i < firsts.count; ++i) {
      const int first = firsts.points[i];
      if (!shownAsFirst(first)) continue;
      PairEnd one = pairEnd(first, firstPosition(first), firstOrbClass(first));
      if (one.classKey >= 0) one.classKey = ((first >= 13) * kOrbClassKeys + one.classKey) * kOrbClassKeys;
      for (const PairEnd& two : lists_.seconds)
        if (kept(first, two.number)) largest = std::max(largest, weighPair(one, two, weighing));
    }
    // The orb test's limit for the largest orb and the larger percentage: no smaller orb or
    // percentage gives a larger limit, so an arc this far from the angle fails every test
    // without the divisions of the limit.
    widestOrb_ = std::fabs(largest / 60.0) * weighing.percent / 100.0;
  }

  // What the weighing of every pair shares: the percentages and the limits they give per arc
  // minute of orb. The limits are a hair wider than the tests' own, which divide where these
  // multiply, so that no arc a test passes is left out.
  struct Weighing {
    explicit Weighing(const KindSettings& k)
        : applyingPercent(k.applyingOrbPercent),
          separatingPercent(k.separatingOrbPercent),
          percent(std::max({0, k.applyingOrbPercent, k.separatingOrbPercent})),
          largerPercent(std::max(k.applyingOrbPercent, k.separatingOrbPercent)) {}
    static constexpr double kWiden = 1 + 1e-9;
    int percentOf(bool applying) const { return applying ? applyingPercent : separatingPercent; }
    int applyingPercent, separatingPercent;
    int percent;
    double largerPercent;
    // Degrees beyond which no slot of a pair can be near, per arc minute of its largest orb.
    double reachPerMinute = kWiden * kWiden * kWiden * percent / 6000.0;
    // The parallels' limit per arc minute of their orb, at the larger percentage.
    double parallelPerMinute = largerPercent / 6000.0 * kWiden;
  };

  // Weighs the pair and keeps it when a family may draw it or it has a reception line;
  // returns its largest orb.
  int weighPair(const PairEnd& one, const PairEnd& two, const Weighing& w) {
    const PairOrbs orbs = pairOrbs(one, two, w);
    const OrbSet& set = *orbs.set;
    const double arcNow = arcOf(one.screen - two.screen);
    unsigned families = orbs.near && arcNow >= 0 && arcNow < 200
                            ? orbs.near->families[static_cast<std::size_t>(arcNow * 2)]
                            : familiesNear(set, arcNow, w);
    // The parallels' distances as the step measures them.
    const double dA = one.at.declination, dB = two.at.declination;
    const std::array<double, 2> parallels = orbs.near ? orbs.near->parallels : parallelLimits(set, w);
    if (AngularDistance(dA - dB) < parallels[0] || std::fabs(std::fabs(dA) - std::fabs(dB)) < parallels[1])
      families |= familyBit('P');
    const bool mayReceive = one.reception && two.reception;
    if (families == 0 && !mayReceive) return set.largest;

    AspectPair& p = lists_.records[lists_.kept];
    p.first = one.number;
    p.second = two.number;
    p.one = one.at;
    p.two = two.at;
    p.orbs = &set;
    p.tables = orbs.near;
    p.arcNow = arcNow;
    p.arcLater = arcOf(moving_ ? one.screen - two.screenLater : one.screenLater - two.screenLater);
    p.receptionLine = mayReceive && receptionDrawn(p);
    p.families = families;
    if (p.families == 0 && !p.receptionLine) return set.largest;
    constexpr unsigned kEveryFamily = (1u << std::size(kFamilies)) - 1;
    for (unsigned passes = p.receptionLine ? kEveryFamily : families; passes != 0; passes &= passes - 1)
      lists_.ofFamily[static_cast<std::size_t>(std::countr_zero(passes))].push_back(static_cast<unsigned short>(lists_.kept));
    ++lists_.kept;
    return set.largest;
  }

  // The limits of the parallel [0] and the contraparallel [1] for the weighing: each at the
  // larger percentage, which no smaller one exceeds, and a hair wider; -1 for an orb of
  // none, which no distance passes (a distance that is no number passes no limit).
  static std::array<double, 2> parallelLimits(const OrbSet& set, const Weighing& w) {
    const int o19 = set.orb[SlotOf(Aspect::Parallel)], o20 = set.orb[SlotOf(Aspect::Contraparallel)];
    return {o19 > 0 ? o19 * w.parallelPerMinute : -1, o20 > 0 ? o20 * w.parallelPerMinute : -1};
  }

  // The aspect rows of longitudes in the order of their angles, from the first whose angle
  // is at least `from` degrees; all of them for an arc that is no number.
  static std::span<const AspectRow* const> rowsFrom(double from) {
    static const auto byAngle = [] {
      std::vector<const AspectRow*> rows;
      for (const AspectRow& r : kAspectRows)
        if (!OfDeclinations(r.aspect)) rows.push_back(&r);
      std::stable_sort(rows.begin(), rows.end(), [](const AspectRow* a, const AspectRow* b) { return a->angle < b->angle; });
      return rows;
    }();
    // The first row at or above each whole degree of 0..360.
    static const auto firstAtDegree = [] {
      std::array<std::size_t, 361> first{};
      for (int d = 0; d <= 360; ++d) {
        std::size_t k = 0;
        while (k < byAngle.size() && byAngle[k]->angle < d) ++k;
        first[d] = k;
      }
      return first;
    }();
    const std::span<const AspectRow* const> all(byAngle);
    if (!(from < 360)) return from >= 360 ? all.subspan(all.size()) : all;  // NaN: every row
    return all.subspan(from <= 0 ? 0 : firstAtDegree[static_cast<std::size_t>(from)]);
  }

  // The families with a slot near the arc: the arc may pass the orb test's limit of the
  // pair's own orb with the larger percentage, which no smaller percentage widens. The limit
  // is compared without its divisions and a hair wider, so that no arc the test passes is
  // left out. Only the rows whose angle lies within the limit of the pair's largest orb can
  // be near: no smaller orb gives a larger limit.
  static unsigned familiesNear(const OrbSet& set, double arcNow, const Weighing& w) {
    const double reach = set.largest * w.reachPerMinute + 1e-9;
    unsigned families = 0;
    for (const AspectRow* r : rowsFrom(arcNow - reach)) {
      if (r->angle > arcNow + reach) break;
      const double now = std::fabs(arcNow - r->angle);
      const int orb = set.orb[r->slot];
      if (orb > 0 && now * 6000.0 < orb * Weighing::kWiden * w.percent) families |= kFamilyOfSlot[static_cast<std::size_t>(r->slot)];
    }
    return families;
  }

  // The families near each step of arcs for these orbs: each slot's window, a hair wider
  // than familiesNear's, marks every step it reaches into.
  static void fillNearFamilies(NearFamilies& table, const OrbSet& set, const Weighing& w) {
    for (int slot = 1; slot <= 20; ++slot)
      for (bool applying : {false, true}) table.limit[applying][slot] = orbLimit(set.orb[slot], w.percentOf(applying));
    table.parallels = parallelLimits(set, w);
    table.families.fill(0);
    for (const AspectRow* r : rowsFrom(0)) {
      const int orb = set.orb[r->slot];
      if (orb <= 0 || w.percent <= 0) continue;
      const double reach = orb * w.reachPerMinute + 1e-9;
      const double from = std::floor((r->angle - reach) * 2), to = std::floor((r->angle + reach) * 2);
      for (int k = std::max(0.0, from); k <= std::min(kNearSteps - 1.0, to); ++k)
        table.families[static_cast<std::size_t>(k)] |= static_cast<unsigned char>(kFamilyOfSlot[static_cast<std::size_t>(r->slot)]);
    }
  }

  // Arcs of 200 degrees or more are measured the other way; 180 up to 200 stay.
  static double foldArc(double arc) { return arc >= 200 ? std::fabs(arc - 360) : arc; }

  // The arc of a difference of two screen angles: turned into 0..360, then folded. Within a
  // turn either way, as the angles of two longitudes of the circle always are, the sums are
  // Norm360's and foldArc's without their branches, which the arcs of a chart's pairs would
  // mostly mispredict.
  static double arcOf(double difference) {
    if (!(difference > -360 && difference < 360)) return foldArc(Norm360(difference));
    const double arc = difference + 360.0 * (difference < 0);
    return std::fabs(arc - 360.0 * (arc >= 200));
  }

  // Line of a point's orb in the horary settings: Sun 1, Moon 2, Mercury..Pluto 3..10,
  // nodes 11, Ascendant 12, MC 13 (as first points); 0 for a point without one. A pair
  // takes the mean of its two orbs, which is the sum of their moieties.
  static int horaryOrbLine(int point, int position) {
    if (point == body::Sun.value || point == body::Moon.value) return point;
    if (point >= body::Mercury.value && point <= body::Pluto.value) return point - 2;
    if (body::IsNode(BodyIndex(point))) return 11;
    if (position == 1 && point == 13) return 12;
    if (position == 1 && point == 14) return 13;
    return 0;  // the Part of Fortune has no orb: no aspect, as in the planet table
  }

  // Keeps an orb set of one pair.
  const OrbSet& keepOrbSet(const OrbSet& set) { return lists_.ownSets.emplace_back(set); }

  // The orb classes of the pairs' points outside horary charts.
  int firstOrbClass(int first) const { return movingOrbSet_ ? MovingOrbClass(first, 1) : OrbClass(first, 1); }
  int secondOrbClass(int second) const {
    if (secondKind_ == SK::Transits) {
      const int c = OrbClass(m_, 2);
      return c == 0 ? MovingOrbClass(m_, 2) : c;  // a cusp or the life point
    }
    return movingOrbSet_ ? MovingOrbClass(m_, 2) : OrbClass(second, 2);
  }

  // A pair's orbs of slots 1..20, and the table of the families near for them when the pair
  // shares them with the pairs of its classes.
  struct PairOrbs {
    const OrbSet* set = nullptr;
    const NearFamilies* near = nullptr;
  };

  // The pair's orbs, given the classes of its points.
  PairOrbs pairOrbs(const PairEnd& one, const PairEnd& two, const Weighing& w) {
    const int first = one.number, second = two.number, class1 = one.orbClass, class2 = two.orbClass;
    const OrbTable& orbs = k_.orbTable;
    if (horary_) {
      int l1 = horaryOrbLine(first, 1), l2 = horaryOrbLine(second, 2);
      int orb = 0;
      if (l1 != 0 && l2 != 0)
        orb = RoundHalfEven((orbs.at(l1, 1) + orbs.at(l2, 1)) / 2.0);
      if ((first == 13 && k_.aspectsToAscendant == 0) ||
          (first == 14 && k_.aspectsToMidheaven == 0) ||
          ((body::IsNode(BodyIndex(first)) || body::IsNode(BodyIndex(second))) && k_.aspectsToNorthNode == 0))
        orb = 0;
      OrbSet set;
      for (int s = 1; s <= 20; ++s) set.orb[s] = orb;
      set.largest = std::abs(orb);
      return {&keepOrbSet(set)};
    }
    const bool cuspFirst = first >= 13;
    if (one.classKey >= 0 && two.classKey >= 0) {
      KeptClassOrbs& kept = *classOrbSets_;
      short& at = kept.sharedOfKey[static_cast<std::size_t>(one.classKey + two.classKey)];
      if (at < 0) at = sharedOrbsFor(kept, class1, class2, cuspFirst, w);
      const SharedOrbs& shared = kept.shared[static_cast<std::size_t>(at)];
      return {&shared.set, &shared.near};
    }
    OrbSet set;
    set.largest = classOrbs(class1, class2, cuspFirst, set.orb);
    return {&keepOrbSet(set)};
  }

  // The index of the kept orbs of a pair of these classes: of a set already kept with the
  // same orbs, or of a new one with its table.
  short sharedOrbsFor(KeptClassOrbs& kept, int class1, int class2, bool cuspFirst, const Weighing& w) const {
    OrbSet set;
    set.largest = classOrbs(class1, class2, cuspFirst, set.orb);
    for (std::size_t i = 0; i < kept.shared.size(); ++i)
      if (kept.shared[i].set.orb == set.orb) return static_cast<short>(i);
    SharedOrbs& made = kept.shared.emplace_back();
    made.set = set;
    fillNearFamilies(made.near, set, w);
    return static_cast<short>(kept.shared.size() - 1);
  }

  // The orbs of slots 1..20 of a pair of points of these classes, the first an angle or cusp
  // or not; returns the largest.
  int classOrbs(int class1, int class2, bool cuspFirst, std::array<int, 21>& out) const {
    const auto& orbs1 = OrbsOfClass(k_.orbTable, class1);
    const auto& orbs2 = OrbsOfClass(k_.orbTable, class2);
    // What decides the orbs is the same for all slots.
    const bool exact = menu_.exactTicked;
    const int exactPercent = k_.exactOrbPercent;
    const bool moving = moving_;
    const bool arcDirection = secondKind_ == SK::Profections || secondKind_ == SK::DegreeDirections ||
                              secondKind_ == SK::SolarArcDirections;
    const bool movingNone = arcDirection && cuspFirst && m_ > 12;
    const bool smaller = cuspFirst && !relocation_;
    const bool noneWithout = kind_ != K::Relocation;
    int largest = 0;
    for (int s = 1; s <= 20; ++s) {
      int o1 = orbs1[s - 1], o2 = orbs2[s - 1];
      if (exact) {
        o1 = RoundHalfEven(o1 * exactPercent / 100.0);
        o2 = RoundHalfEven(o2 * exactPercent / 100.0);
      }
      const bool noOrb = o1 <= 0 || o2 <= 0;
      int o;
      if (moving) {
        o = cuspFirst ? o1 : o2;
        if (noOrb || movingNone) o = 0;
      } else {
        o = smaller ? std::min(o1, o2) : std::max(o1, o2);
        if (noOrb && noneWithout) o = 0;
      }
      out[s] = o;
      largest = std::max(largest, std::abs(o));
    }
    return largest;
  }

  bool motionPasses(bool applying) const {
    return applying ? menu_.applyingTicked || !menu_.separatingTicked
                    : menu_.separatingTicked || !menu_.applyingTicked;
  }
  bool partilePasses(double a, double b) const {
    return !menu_.partileTicked || DegreeInSign(a) == DegreeInSign(b);
  }

  bool orbTest(const AspectPair& p, int s, double angle) const {
    double now = std::fabs(p.arcNow - angle);
    if (now >= widestOrb_) return false;
    int o = orbOf(p, s);
    double later = std::fabs(p.arcLater - angle);
    bool applying = later <= now;
    const double limit = p.tables ? p.tables->limit[applying][s]
                                  : orbLimit(o, applying ? k_.applyingOrbPercent : k_.separatingOrbPercent);
    const bool passes = now < limit && o > 0 && motionPasses(applying) && partilePasses(p.one.longitude, p.two.longitude);
    if (passes) listFound(p, s, applying);
    return passes;
  }

  // The orb test's limit, degrees, of an orb in arc minutes at a percentage.
  static double orbLimit(int orb, int percent) { return std::fabs(orb / 60.0) * percent / 100.0; }

  void listFound(const AspectPair& p, int s, bool applying) const {
    if (menu_.found) menu_.found->push_back({p.first, p.second, s, applying});
  }

  bool separating(const AspectPair& p, double angle) const {
    return std::fabs(p.arcLater - angle) > std::fabs(p.arcNow - angle);
  }
  bool strictlyApplying(const AspectPair& p, double angle) const {
    return std::fabs(p.arcLater - angle) < std::fabs(p.arcNow - angle);
  }
  bool signRuleBreaks(const AspectPair& p, int angle) const {
    return signRuleApplies_ && !SignRuleHolds(p.one.longitude, p.two.longitude, angle);
  }

  static bool hasFamilyColour(char family) {
    switch (family) {
      case 'E':
      case 'H':
      case 'C':
      case 'K':
      case '7':
      case 'P': return true;
      default: return false;
    }
  }
  long familyColour(char family) const {
    switch (family) {
      case 'E': return colours_.harmonious;
      case 'H': return colours_.tense;
      case 'C': return colours_.creative;
      case 'K': return colours_.karmic;
      case '7': return colours_.septile;
      case 'P': return colours_.parallel;
      default: return kWhite;
    }
  }

  template <char Family>
  void testFamily(const AspectPair& p, PairLine& line) {
    if constexpr (Family == 'O') conjunctionStep(p, line);
    else if constexpr (Family == 'E') harmoniousStep(p, line);
    else if constexpr (Family == 'H') tenseStep(p, line);
    else if constexpr (Family == 'C') minorStep(p, line, {{Aspect::Decile, 2}, {Aspect::Quintile, 0}, {Aspect::Tridecile, 0}, {Aspect::Biquintile, 0}});
    else if constexpr (Family == 'K') minorStep(p, line, {{Aspect::Novile, 0}, {Aspect::Binovile, 2}, {Aspect::Centile, 0}, {Aspect::Vigintile, 2}});
    else if constexpr (Family == '7') minorStep(p, line, {{Aspect::Septile, 0}});
    else if constexpr (Family == 'P') declinationStep(p, line);
    receptionStep(p);
    drawingStep(p, line);
  }

  void conjunctionStep(const AspectPair& p, PairLine& line) {
    if (!(p.arcNow > 0 && orbTest(p, SlotOf(Aspect::Conjunction), 0))) return;
    bool receding = p.arcLater > p.arcNow;
    if (menu_.colourMode == 1)
      list_.addPen(0, 1, !horaryKinds_ ? kConjunctionColour : receding ? kSilver
                                                                       : kApplyingConjunctionColour);
    else if (horaryKinds_)
      list_.addPen(receding ? 5 : 0, 1, 0);
    else
      list_.addPen(0, 1, kSilver);
    if (p.first <= 12 || p.first == 25) {
      bool signOk = !signRuleBreaks(p, 0);
      if (signOk) list_.addPoint(p.one.longitude, moving_ ? 3 : 0, 7);
      if (signOk) list_.addPoint(p.two.longitude, moving_ ? -3 : 0, 7);
    }
    if (p.arcNow > 5)
      line.penStyle = horaryKinds_ && receding ? 2 : 0;
    else
      line.penStyle = 5;  // a close conjunction shows only its marks
  }

  struct GlyphSlot {
    Aspect aspect;
    unsigned char glyph;
  };

  // Sextile, trine, square, opposition: solid, dotted when separating in the horary kinds,
  // no line when the sign rule breaks.
  void majorSlots(const AspectPair& p, PairLine& line,
                  std::initializer_list<GlyphSlot> slots) const {
    for (GlyphSlot s : slots) {
      double angle = AngleOf(s.aspect);
      if (!orbTest(p, SlotOf(s.aspect), angle)) continue;
      line.penStyle = horaryKinds_ && separating(p, angle) ? 2 : 0;
      line.glyph = s.glyph;
      if (signRuleBreaks(p, static_cast<int>(angle))) line.penStyle = 5;
    }
  }

  void harmoniousStep(const AspectPair& p, PairLine& line) const {
    if (colours_.harmonious == kWhite) return;
    majorSlots(p, line, {{Aspect::Sextile, kGlyphSextile}, {Aspect::Trine, kGlyphTrine}});
    for (GlyphSlot s : {GlyphSlot{Aspect::Semisextile, kGlyphSemisextile},
                        GlyphSlot{Aspect::Quincunx, kGlyphQuincunx}}) {
      double angle = AngleOf(s.aspect);
      if (!orbTest(p, SlotOf(s.aspect), angle)) continue;
      line.penStyle = horaryKinds_ && strictlyApplying(p, angle) ? 0 : 2;
      line.glyph = s.glyph;
      if (horaryKinds_ && k_.semisextilesAndQuincunxes == 0) line.penStyle = 5;
    }
  }

  void tenseStep(const AspectPair& p, PairLine& line) const {
    if (colours_.tense == kWhite) return;
    majorSlots(p, line, {{Aspect::Square, kGlyphSquare}, {Aspect::Opposition, kNoGlyph}});
    if (horaryKinds_) return;
    for (GlyphSlot s : {GlyphSlot{Aspect::Semisquare, kGlyphSemisquare},
                        GlyphSlot{Aspect::Sesquiquadrate, kGlyphSesquiquadrate}}) {
      if (!orbTest(p, SlotOf(s.aspect), AngleOf(s.aspect))) continue;
      line.penStyle = 2;
      line.glyph = s.glyph;
    }
  }

  struct MinorSlot {
    Aspect aspect;
    int style;
  };
  void minorStep(const AspectPair& p, PairLine& line, std::initializer_list<MinorSlot> slots) const {
    if (horary_ || menu_.colourMode != 1 || familyColour(line.family) == kWhite) return;
    for (MinorSlot s : slots)
      if (orbTest(p, SlotOf(s.aspect), AngleOf(s.aspect))) line.penStyle = s.style;
  }

  void declinationStep(const AspectPair& p, PairLine& line) {
    if (!(menu_.colourMode == 1 || (menu_.colourMode == 2 && horary_))) return;
    if (!(p.first <= 12 || (horary_ && (p.first == 13 || p.first == 14)))) return;
    if (horary_ && k_.parallelsShown == 0) return;
    if (p.first == 25 || (!moving_ && p.second == 13)) return;  // no declination

    const long pColour = colours_.parallel;
    const bool pShown = pColour != kWhite;
    const long drawColour = menu_.colourMode == 1 ? pColour : 0;
    const int o19 = orbOf(p, SlotOf(Aspect::Parallel)), o20 = orbOf(p, SlotOf(Aspect::Contraparallel));
    const double a = k_.applyingOrbPercent, sp = k_.separatingOrbPercent;
    const double dA = p.one.declination, dB = p.two.declination, dBLater = p.two.laterDeclination;
    const bool partileOk = partilePasses(dA, dB);

    // Parallel; in transits the natal point keeps its declination.
    double dALater = secondKind_ == SK::Transits ? dA : p.one.laterDeclination;
    double dNow = AngularDistance(dA - dB), dLater = AngularDistance(dALater - dBLater);
    bool applying = dLater <= dNow;
    if (dNow < std::fabs(o19 / 60.0) * (applying ? a : sp) / 100 && pShown && o19 > 0 &&
        dA * dB >= 0 && motionPasses(applying) && partileOk) {
      listFound(p, SlotOf(Aspect::Parallel), applying);
      if (p.arcNow < 5) {
        if (applying) list_.addPen(0, 1, drawColour);
        else if (horaryKinds_) list_.addPen(5, 1, 0);
        else list_.addPen(0, 1, pColour);
        parallelMarks(p);
      } else {
        line.penStyle = !applying && horaryKinds_ ? 2 : 0;
      }
    }

    // Contraparallel.
    dNow = std::fabs(std::fabs(dA) - std::fabs(dB));
    dLater = std::fabs(std::fabs(p.one.laterDeclination) - std::fabs(dBLater));
    applying = dLater <= dNow;
    if (dNow > 0 && dNow < std::fabs(o20 / 60.0) * (applying ? a : sp) / 100 && o20 > 0 &&
        dA * dB < 0 && pShown && motionPasses(applying) && partileOk) {
      listFound(p, SlotOf(Aspect::Contraparallel), applying);
      if (applying) {
        if (p.arcNow < 5) {
          list_.addPen(0, 1, drawColour);
          parallelMarks(p);
        } else {
          line.penStyle = horaryKinds_ ? 0 : 2;
        }
      } else if (p.arcNow < 5) {
        list_.addPen(0, 1, horaryKinds_ ? kSilver : pColour);
        parallelMarks(p);
      } else {
        line.penStyle = 2;
      }
    }
  }

  void parallelMarks(const AspectPair& p) {
    list_.addPoint(p.one.longitude, 0, 5);
    list_.addPoint(p.two.longitude, 0, 5);
  }

  void fillSignRulers() {
    for (BodyIndex b : body::Planets()) {
      if (!TakesPartInReception(b, k_.rulershipSystem)) continue;
      const int p = b.value;
      switch (k_.rulershipSystem) {
        case 0: signRulers_[p].fill(TraditionalRulerOfBodySign(store_, p).value); break;
        case 1: signRulers_[p].fill(ModernRulerOfBodySign(store_, p).value); break;
        default: signRulers_[p] = {SecondRulerOfBodySign(store_, p).value, ModernRulerOfBodySign(store_, p).value};
      }
    }
  }

  bool rulesSignOf(int ruler, int point) const {
    return signRulers_[point][0] == ruler || signRulers_[point][1] == ruler;
  }

  // The ends of a pair's line: outside and inside the aspect circle between the two charts
  // of a moving chart, just inside it otherwise.
  int firstEndStep() const { return moving_ ? 1 : -2; }
  int secondEndStep() const { return moving_ ? -5 : -2; }

  // Whether a pair both of whose points may take part in a reception line (their ends'
  // `reception`) has one.
  bool receptionDrawn(const AspectPair& p) const {
    if (p.first == p.second) return false;
    if (!rulesSignOf(p.first, p.second) || !rulesSignOf(p.second, p.first)) return false;
    return partilePasses(p.one.longitude, p.two.longitude);
  }

  // Every family draws the pair's reception line again.
  void receptionStep(const AspectPair& p) {
    if (!p.receptionLine) return;
    list_.addPen(0, 1, kReceptionColour);
    list_.addLine(p.one.longitude, firstEndStep(), p.two.longitude, secondEndStep(), 1);
  }

  void drawingStep(const AspectPair& p, const PairLine& line) {
    if (line.penStyle >= 5) return;
    if (menu_.colourMode == 2)
      list_.addPen(line.penStyle, 1, line.family == 'E' ? kSilver : 0);
    else if (line.family == 'O')
      list_.addPen(line.penStyle, 1, kConjunctionColour);
    else if (hasFamilyColour(line.family))
      list_.addPen(line.penStyle, 1, familyColour(line.family));
    list_.addLine(p.one.longitude, firstEndStep(), p.two.longitude, secondEndStep());
    if (line.glyph != kNoGlyph && menu_.aspectGlyphsOnChart && menu_.colourMode == 2)
      list_.addGlyph(p.one.longitude, firstEndStep(), p.two.longitude, secondEndStep(), line.glyph);
  }
};

}  // namespace

void FindAspects(const ChartContext& ctx, const AspectSearchSettings& settings, double wheelRotation) {
  AspectSearch search(ctx, settings, wheelRotation);
  ctx.results.drawingDirection = search.direction();
  switch (settings.familyFilter) {
    case '7': search.runFamily<'7'>(); break;
    case 'C': search.runFamily<'C'>(); break;
    case 'E': search.runFamily<'E'>(); break;
    case 'H': search.runFamily<'H'>(); break;
    case 'K': search.runFamily<'K'>(); break;
    case 'P': search.runFamily<'P'>(); break;
    case 'R': search.runFamily<'R'>(); break;
    case 'L': search.runEveryFamily(); break;
    default: break;
  }
}

}  // namespace vm
