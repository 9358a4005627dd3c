#include "chart/planetrows.h"

#include "chart/aspectslots.h"
#include "chart/chartaccessors.h"
#include "chart/chartstore.h"
#include "chart/mutualreception.h"
#include "chart/rowpositions.h"
#include "chart/rulerships.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/glyphs.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace vm {
namespace {

using K = ChartKind;

struct RowAngle {
  int angle;        // whole degrees; the septile is searched at 51
  int slot;         // AspectSlot of its orb
  double measured;  // the angle arcs are measured against
  const char* label;
  bool major;
};

// A row of the table's aspects: the catalogue's angles, orb column and table mark.
constexpr RowAngle rowOf(Aspect a, bool major) {
  return {DegreesOf(a), SlotOf(a), AngleOf(a), AspectRowOf(a).tableMark, major};
}

// The aspects the table lists, by angle.
constexpr RowAngle kAngles[] = {
    rowOf(Aspect::Conjunction, true),
    rowOf(Aspect::Vigintile, false),
    rowOf(Aspect::Semisextile, false),
    rowOf(Aspect::Decile, false),
    rowOf(Aspect::Novile, false),
    rowOf(Aspect::Semisquare, false),
    rowOf(Aspect::Septile, false),
    rowOf(Aspect::Sextile, true),
    rowOf(Aspect::Quintile, false),
    rowOf(Aspect::Binovile, false),
    rowOf(Aspect::Square, true),
    rowOf(Aspect::Centile, false),
    rowOf(Aspect::Tridecile, false),
    rowOf(Aspect::Trine, true),
    rowOf(Aspect::Sesquiquadrate, false),
    rowOf(Aspect::Biquintile, false),
    rowOf(Aspect::Quincunx, false),
    rowOf(Aspect::Opposition, true),
};

// In order of the arc measured, so that the angles near a pair's separation are found by a
// search.
constexpr bool inOrderOfArc() {
  for (std::size_t k = 1; k < std::size(kAngles); ++k)
    if (!(kAngles[k - 1].measured < kAngles[k].measured)) return false;
  return true;
}
static_assert(inOrderOfArc());

constexpr int kAngleCount = static_cast<int>(std::size(kAngles));

// The number of angles measured at most d degrees, d = 0..180.
constexpr std::array<int, 181> kAnglesUpTo = [] {
  std::array<int, 181> out{};
  for (int d = 0; d <= 180; ++d)
    for (const RowAngle& a : kAngles) out[d] += a.measured <= d ? 1 : 0;
  return out;
}();

// The first angle measured more than v degrees (kAngleCount when none).
int firstAngleBeyond(double v) {
  int k = v >= 0 ? kAnglesUpTo[static_cast<int>(std::min(v, 180.0))] : 0;  // NaN: from the first
  while (k < kAngleCount && kAngles[k].measured <= v) ++k;
  return k;
}

// Heads of the parallel entries: glyph and blank.
constexpr const char* kParallelHead = AspectRowOf(Aspect::Parallel).tableMark;
constexpr const char* kContraparallelHead = AspectRowOf(Aspect::Contraparallel).tableMark;

bool isHoraryAngle(int a) { return a % 30 == 0; }  // 0, 30, 60, 90, 120, 150, 180

// The label of each row's point, made once.
const std::string& labelOfRow(int row) {
  static const auto labels = [] {
    std::array<std::string, planetTableRow::LastCusp + 1> out;
    for (int r = 1; r <= planetTableRow::LastCusp; ++r) out[r] = RowPointLabel(r);
    return out;
  }();
  return labels[row];
}

struct RowPoint {
  double longitude = 0, later = 0, declination = 0, laterDeclination = 0;
};

int signOf(double longitude) {
  return longitude < 0 || longitude > 360 ? 0 : TruncToInt(longitude / 30) + 1;
}

class RowBuilder {
 public:
  RowBuilder(const ChartStore& store, const ChartData& chart, MoonLists moon, int n, int chartOfRow, RowMotionFilter filter)
      : s_(store), moon_(moon), c_(chart), k_(s_.settings.kind), find_(s_.settings.find), n_(n), chart_(chartOfRow), filter_(filter) {
    kind_ = s_.mode.displayedChartKind();
    horary_ = s_.mode.kind == ChartKind::Horary;
    search_ = s_.mode.kind == ChartKind::SearchHorary;
    relocation_ = s_.mode.kind == ChartKind::Relocation;
    signRuleApplies_ = SignRuleApplies(k_.signsForMajorAspects, kind_);
    receptionsShown_ = ReceptionsShown(s_.mode);
    ownOrbs_ = &OrbsOfClass(k_.orbTable, OrbClassOfRow(n_));
    ownWidest_ = widestOf(*ownOrbs_);
    // The Moon's row looks beyond the orbs only for the Moon's lists it fills.
    allAngles_ = horary_ || (n_ == body::Moon.value && (moon_.aspects || moon_.conjunctions));
    own_ = currentPoint(n_);
    ownDegree_ = DegreeInSign(own_.longitude);
    text_.reserve(256);
  }

  // What a row's entries take of a partner point: its place and its orb class's orbs.
  struct Partner {
    RowPoint point;
    int degreeInSign = 0;  // of its longitude, for the partile test
    const std::array<int, OrbTable::kSlots>* orbs = nullptr;
    int widest = 0;  // the largest orb of its class, arc minutes
  };

  Partner partnerOf(int i) {
    const int partnerClass = OrbClassOfRow(i);
    const RowPoint point = chart_ == kRowRadixChart ? radixPoint(i) : currentPoint(i);
    return {point, DegreeInSign(point.longitude), &OrbsOfClass(k_.orbTable, partnerClass), widestOfClass(partnerClass)};
  }

  std::string build() {
    int w = !HasHouses(s_.houseSystemInUse) ? 20 : 33;
    for (int i = 1; i <= w; ++i)
      if (!skipped(i)) pairWith(i, partnerOf(i));
    return text();
  }

  // The row's text as made so far, handed over.
  std::string text() { return std::move(text_); }

  // Appends the row's entries with the point of row i; its receptions given when known.
  void pairWith(int i, const Partner& partner, std::optional<unsigned> receptions = std::nullopt) {
    pairOrbs(i, partner);
    const RowPoint& own = own_;
    const RowPoint& other = partner.point;
    const std::string& label = labelOfRow(i);
    // The pair's separation now and a moment later, measured once for all its angles.
    const Separation sep{AngularDistance(own.longitude - other.longitude), AngularDistance(own.later - other.later)};
    // Rows other than the Moon's and a horary chart's look only at angles within the pair's
    // widest orb (with a margin for rounding), found by their order of arc.
    int first = 0, last = kAngleCount;
    if (!allAngles_) {
      const double reach = widestOrb_ + 1e-9;
      first = last = firstAngleBeyond(sep.now - reach);
      while (last < kAngleCount && kAngles[last].measured < sep.now + reach) ++last;
    }
    for (int k = first; k < last; ++k)
      if (angleLooked(kAngles[k], sep)) angleEntries(i, own, other, label, kAngles[k], sep);
    receptionEntries(receptions ? *receptions : receptionsWith(i, other), label);
    declinations(i, own, other, label);
  }

  bool skipped(int i) const {
    if (pairNeverListed(i)) return true;
    const HouseSystem houses = chart_ == kRowRadixChart ? s_.radix.houseSystem : s_.houseSystemInUse;
    return chart_ == kRowRadixChart ? !IsRadixBodyShown(s_, TableRowToBodyIndex(i), houses)
                                     : !IsBodyShown(s_, TableRowToBodyIndex(i), houses);
  }

  // Pairs of shown points that no row lists, the same from either row.
  bool pairNeverListed(int i) const {
    auto pair = [&](int a, int b) { return (n_ == a && i == b) || (n_ == b && i == a); };
    // The two ends of one axis of the chart stand opposite by construction: no aspect. The
    // Ascendant is not paired with the MC either.
    if (pair(3, 4) || pair(22, 31)) return true;
    if (chart_ == kRowCurrentChart && pair(22, 28)) return true;
    if (n_ >= 23 && i >= 23) return true;
    if (relocation_ && n_ != 22 && n_ != 31 && i != 22 && i != 31) return true;
    return kind_ == K::Horary && (n_ == 4 || i == 4);
  }

 private:
  const ChartStore& s_;
  MoonLists moon_;
  const ChartData& c_;  // the place of the Part of Fortune
  const KindSettings& k_;
  const FindSettings& find_;
  int n_, chart_;
  RowMotionFilter filter_;
  RowPoint own_;  // the row's point in the current chart
  int ownDegree_ = 0;        // its degree in its sign
  int partnerDegree_ = 0;    // the partner's of the pair worked on
  ChartKind kind_ = K::Live;
  bool horary_ = false, search_ = false, relocation_ = false;
  bool signRuleApplies_ = false;                                // major aspects only within their signs
  const std::array<int, OrbTable::kSlots>* ownOrbs_ = nullptr;  // the row point's orb class
  int ownWidest_ = 0;                                           // the largest orb of its class, arc minutes
  bool allAngles_ = false;                                      // looks at every angle of a pair
  bool receptionsShown_ = false;
  const std::array<int, OrbTable::kSlots>* partnerOrbs_ = nullptr;  // the pair's other point's class
  bool smaller_ = false;      // the pair takes the smaller of its two orbs
  bool noneWithout_ = false;  // a point without an orb leaves the pair none
  double widestOrb_ = 0;      // no orb of the pair is wider, degrees
  std::array<int, OrbTable::kClasses + 1> classWidest_ = unknownWidest();  // by orb class; -1 not yet known
  std::string text_;

  static int widestOf(const std::array<int, OrbTable::kSlots>& orbs) {
    int widest = 0;
    for (int o : orbs) widest = std::max(widest, std::abs(o));
    return widest;
  }
  static std::array<int, OrbTable::kClasses + 1> unknownWidest() {
    std::array<int, OrbTable::kClasses + 1> out;
    out.fill(-1);
    return out;
  }
  // The largest orb of an orb class, arc minutes.
  int widestOfClass(int orbClass) {
    if (orbClass < 1 || orbClass > OrbTable::kClasses) return 0;
    int& w = classWidest_[orbClass];
    if (w < 0) w = widestOf(OrbsOfClass(k_.orbTable, orbClass));
    return w;
  }

  struct Separation {
    double now, later;  // degrees, 0..180
  };

  bool samePoint(int i) const { return i == n_ && chart_ == kRowCurrentChart; }

  // Positions of a row's point in the current chart.
  RowPoint currentPoint(int row) const {
    const ChartPositions& c = s_.positions;
    if (row <= 20) {
      BodyIndex b = TableRowToBodyIndex(row);
      return {c.longitude[b], c.laterLongitude[b], c.declination[b], c.laterDeclination[b]};
    }
    RowPoint p;
    // The Part of Fortune moves with the lights (the chart computation works its later place out).
    if (row == row::PartOfFortune.value)
      return {c.longitude[body::PartOfFortune], c.laterLongitude[body::PartOfFortune], 0, 0};
    int cusp = planetTableRow::CuspOf(row);
    if (cusp == 0) return p;  // no point of the table
    p.longitude = c.cusp[cusp];
    switch (cusp) {
      case 1: p.declination = c.angleDeclination[0]; break;
      case 10: p.declination = c.angleDeclination[1]; break;
      case 7: p.declination = c.angleDeclination[2]; break;
      case 4: p.declination = c.angleDeclination[3]; break;
      default: break;
    }
    bool still = kind_ == K::SearchHorary || kind_ == K::Horary;
    p.later = still ? p.longitude : Norm360(p.longitude + kCuspLaterStep);
    p.laterDeclination = still ? p.declination : 0;
    return p;
  }

  // A radix point by longitude; it does not move while the current chart's point moves.
  RowPoint radixPoint(int row) const {
    const ChartPositions& c = s_.positions;
    RowPoint p;
    const int cusp = planetTableRow::CuspOf(row);
    if (row > row::LastBodyRow.value && cusp == 0) return p;  // no point of the table
    p.longitude = row <= row::LastBodyRow.value ? c.radixLongitude[TableRowToBodyIndex(row)]
                                                : c.radixCusp[cusp];
    p.later = p.longitude;
    return p;
  }

  // The pair with the point of row i: how its orbs combine, and a bound on them.
  void pairOrbs(int i, const Partner& partner) {
    partnerOrbs_ = partner.orbs;
    partnerDegree_ = partner.degreeInSign;
    // Pairs with a cusp or the Part take the smaller orb, others the larger. A point without
    // an orb leaves the pair none, except where a relocation chart takes the larger.
    smaller_ = (n_ >= 21 || i >= 21) && !relocation_;
    noneWithout_ = smaller_ || kind_ != K::Relocation;
    if (allAngles_) return;
    widestOrb_ = (smaller_ ? std::min(ownWidest_, partner.widest) : std::max(ownWidest_, partner.widest)) / 60.0;
  }

  // The pair's orb of an aspect slot 1..20, arc minutes.
  int orb(int slot) const {
    const int oN = std::abs((*ownOrbs_)[slot - 1]), oI = std::abs((*partnerOrbs_)[slot - 1]);
    if ((oN == 0 || oI == 0) && noneWithout_) return 0;
    return smaller_ ? std::min(oN, oI) : std::max(oN, oI);
  }

  // Mean of the two orbs of a horary pair (the sum of their moieties), arc minutes; 0 when
  // either has none.
  int horaryOrb(int i) const {
    int lineN = HoraryOrbLineOfRow(n_), lineI = HoraryOrbLineOfRow(i);
    if (lineN >= 17 || lineI >= 17) return 0;
    return RoundHalfEven((k_.orbTable.at(lineN, 1) + k_.orbTable.at(lineI, 1)) / 2.0);
  }

  static char motionLetter(double now, double later, bool partile) {
    bool applying = later < now;
    if (partile) return applying ? 'p' : 'i';
    return applying ? 'a' : 's';
  }

  // Two cusps (the angles among them) of the current chart turn with the sky together: their
  // arc never changes, so they neither apply nor separate, whatever noise the later places
  // carry. Their entries take this letter and pass neither motion filter.
  static constexpr char kNoMotion = ' ';
  bool movesTogether(int i) const {
    return chart_ == kRowCurrentChart && planetTableRow::CuspOf(n_) != 0 && planetTableRow::CuspOf(i) != 0;
  }
  char pairMotionLetter(int i, double now, double later, bool partile) const {
    return movesTogether(i) ? kNoMotion : motionLetter(now, later, partile);
  }
  bool passesMotionFilter(char letter) const {
    switch (filter_) {
      case RowMotionFilter::All: return true;
      case RowMotionFilter::ApplyingOnly: return letter == 'a' || letter == 'p';
      case RowMotionFilter::SeparatingOnly: return letter == 's' || letter == 'i';
    }
    return true;
  }

  // Appends an entry: the pieces of its head, then orb and motion letter in brackets.
  void entry(std::initializer_list<std::string_view> head, double orb, char letter) {
    for (std::string_view piece : head) text_ += piece;
    char tail[48] = "  (";
    char* end = OneDecimalChars(orb, tail + 3);
    *end++ = letter;
    *end++ = ')';
    *end++ = ',';
    text_.append(tail, end);
  }

  // Horary rows look at their seven angles. Elsewhere only the Moon's rows look at angles
  // beyond the orb; the other rows pass them over before any further test, first against
  // the pair's widest orb, which no smaller orb exceeds.
  bool angleLooked(const RowAngle& a, const Separation& sep) const {
    if (horary_) return isHoraryAngle(a.angle);
    if (n_ == body::Moon.value) return true;
    const double arc = std::fabs(sep.now - a.measured);
    return arc < widestOrb_ && arc < orb(a.slot) / 60.0;
  }

  void angleEntries(int i, const RowPoint& own, const RowPoint& other, const std::string& label,
                    const RowAngle& a, const Separation& sep) {
    double orb = (horary_ ? horaryOrb(i) : this->orb(a.slot)) / 60.0;
    const bool listed = !samePoint(i);
    const bool moon = n_ == body::Moon.value;
    // Only the Moon's rows look at pairs beyond the orb; the others stop here.
    if (!(orb > 0 && listed) && !moon) return;
    if (orb > 0 && a.major && signRuleApplies_ &&
        !SignRuleHolds(own.longitude, other.longitude, a.angle))
      orb = 0;

    if (horary_ && filter_ == RowMotionFilter::All && k_.aspectsToAntiscia == 1 && a.major) {
      double arc = std::fabs(AngularDistance(own.longitude + other.longitude + 180) - a.angle);
      if (arc < orb && orb > 0 && listed) {
        double later = std::fabs(AngularDistance(own.later + other.later + 180) - a.angle);
        entry({a.label, label, " A"}, arc, movesTogether(i) ? kNoMotion : later < arc ? 'a' : 's');
      }
    }

    double arc = std::fabs(sep.now - a.measured);
    if (!moon && !(arc < orb)) return;
    double later = std::fabs(sep.later - a.measured);
    if (moon) {
      moonTiming(i, own, other, label, a, arc, later);
      if ((horary_ || search_) && a.angle == 0) moonConjunction(i, own, other, label);
    }
    if (!(arc < orb && orb > 0 && listed)) return;
    const char letter =
        pairMotionLetter(i, arc, later, ownDegree_ == partnerDegree_);
    if (passesMotionFilter(letter)) entry({a.label, label}, arc, letter);
  }

  bool moonTimingPoint(int i) const {
    if (i == 1 || (i >= 5 && i <= 12)) return horary_ || search_;
    if (!search_) return false;
    if (i == 3 || i == 4) return find_[8] == 1;
    return i == row::PartOfFortune.value && find_[9] == 1;
  }

  // An aspect of the Moon that perfects, or perfected, while the Moon stays in its sign.
  void moonTiming(int i, const RowPoint& moon, const RowPoint& other, const std::string& label,
                  const RowAngle& a, double arc, double later) {
    if (!moon_.aspects || !a.major || !(arc < 30) || !moonTimingPoint(i)) return;
    bool fixedPlanets = search_ && find_[18] == 1;
    bool accepted;
    if (fixedPlanets) {
      int signI = TruncToInt(other.longitude / 30);
      accepted = TruncToInt(Norm360(moon.longitude + a.angle) / 30) == signI ||
                 TruncToInt(Norm360(moon.longitude - a.angle) / 30) == signI;
    } else {
      if (arc == later) return;  // the arc stands still: no moment of exactness
      double T = s_.currentChartT + kLaterT * arc / (arc - later);
      for (int step = 0; step < 2; ++step) {
        double m = EphemerisLongitude(body::Moon, T);
        double p = i == row::PartOfFortune.value ? other.longitude : BodyPositionAt(s_, c_, i, T);
        double toward = AngularDistance(p - a.angle - m) < 10 ? p - a.angle - m : p + a.angle - m;
        T += Norm180(toward) / 36525 / 12;  // the Moon at 12 degrees a day
      }
      accepted = TruncToInt(EphemerisLongitude(body::Moon, T) / 30) == TruncToInt(moon.longitude / 30);
    }
    if (!accepted) return;
    int v = fixedPlanets ? RoundHalfEven(arc * 1000) : RoundHalfEven(arc / std::fabs(arc - later));
    std::string padded;
    ZeroPad(std::to_string(v), 6, padded);
    std::string& out = *moon_.aspects;
    out += label.substr(0, 1);
    out += ' ';
    out += a.label[0];
    out += arc > later ? '0' : '-';
    out += padded;
  }

  // The Sun and Mercury to Pluto in every horary chart; the search chart adds the points its
  // settings name.
  bool conjunctionListPoint(int i) const {
    if (i == 1 || (i >= 5 && i <= 12)) return true;
    if (!search_) return false;
    switch (i) {
      case 3:
      case row::Proserpina.value: return find_[1] == 1;
      case 4: return find_[2] == 1;
      case 22: return find_[3] == 1;
      case 28: return find_[4] == 1;
      case 31: return find_[5] == 1;
      case 25: return find_[6] == 1;
      case row::PartOfFortune.value: return find_[7] == 1;
      default: return false;
    }
  }

  // The Moon's last conjunction with a point of a horary chart: the time (or, by the search
  // chart's settings, the arc) gone since.
  void moonConjunction(int i, const RowPoint& moon, const RowPoint& other,
                       const std::string& label) {
    if (!conjunctionListPoint(i) || !moon_.conjunctions) return;
    double g = Norm360(moon.longitude - other.longitude);
    double h = Norm360(moon.later - other.later);
    if (h < g) h += 360;
    int v;
    if (search_ && find_[17] == 1) {
      v = RoundHalfEven(g * 1000);
    } else {
      if (h == g) return;  // the Moon does not move against the point: no step count
      v = RoundHalfEven(g / (h - g));
    }
    std::string padded;
    ZeroPad(std::to_string(v), 7, padded);
    *moon_.conjunctions += label.substr(0, 1) + padded;
  }

  // (Public: the table of all rows decides a pair's receptions once for both its rows.)
 public:
  // The mutual receptions of the row's point with the point of row i, as bits: 1 by
  // rulership, 2 by exaltation, 4 by detriment, 8 by fall.
  unsigned receptionsWith(int i, const RowPoint& other) const {
    if (!receptionsShown_ || n_ == i) return 0;
    int system = k_.rulershipSystem;
    if (!TakesPartInReception(BodyIndex(n_), system) || !TakesPartInReception(BodyIndex(i), system)) return 0;
    int signN = signOf(s_.positions.longitude[BodyIndex(n_)]), signI = signOf(other.longitude);
    // Each entry holds when each point stands in that relation to the other's sign.
    auto both = [&](auto holds) { return holds(signN, i) && holds(signI, n_); };
    auto rules = [system](int sign, int b) {
      if (system == 0) return TraditionalRulerOfSign(sign).value == b;
      if (system == 1) return ModernRulerOfSign(sign).value == b;
      return SecondRulerOfSign(sign).value == b || ModernRulerOfSign(sign).value == b;
    };
    auto exalted = [](int sign, int b) { return ExaltationOfSign(sign).value == b; };
    auto detriment = [system](int sign, int b) {
      if (system == 0) return TraditionalDetrimentOfSign(sign).value == b;
      if (system == 1) return ModernDetrimentOfSign(sign).value == b;
      return SecondDetrimentOfSign(sign).value == b || ModernDetrimentOfSign(sign).value == b;
    };
    auto fall = [](int sign, int b) { return FallOfSign(sign).value == b; };
    return (both(rules) ? 1u : 0u) | (both(exalted) ? 2u : 0u) | (both(detriment) ? 4u : 0u) | (both(fall) ? 8u : 0u);
  }

 private:
  void receptionEntries(unsigned relations, const std::string& label) {
    if (relations & 1u) text_ += Ru("ВР-У  ") + label + ",";
    if (relations & 2u) text_ += Ru("ВР-Э  ") + label + ",";
    if (relations & 4u) text_ += Ru("ВР-И  ") + label + ",";
    if (relations & 8u) text_ += Ru("ВР-П  ") + label + ",";
  }

  void declinations(int i, const RowPoint& own, const RowPoint& other, const std::string& label) {
    if (chart_ == kRowRadixChart) return;  // the radix keeps no declinations
    if (IsReturnKind(kind_) && s_.mode.returnDisplayMode() != 1) return;
    auto takesPart = [&](int row) {
      return row < 21 || (horary_ && (row == 22 || row == 25 || row == 28 || row == 31));
    };
    if (!takesPart(n_) || !takesPart(i)) return;
    int oParallel = orb(SlotOf(Aspect::Parallel)), oContra = orb(SlotOf(Aspect::Contraparallel));
    if (horary_) oParallel = oContra = k_.parallelsShown == 0 ? 0 : horaryOrb(i);
    if (samePoint(i)) return;
    const double dn = own.declination, di = other.declination;
    // Worked out for an entry only; the orbs pass over most pairs.
    auto partile = [&] { return DegreeInSign(dn) == DegreeInSign(di); };

    double d = AngularDistance(dn - di);
    if (d < oParallel / 60.0 && dn * di >= 0) {
      const double later = AngularDistance(own.laterDeclination - other.laterDeclination);
      entry({kParallelHead, label}, d, pairMotionLetter(i, d, later, partile()));
    }

    d = std::fabs(std::fabs(dn) - std::fabs(di));
    if (d < oContra / 60.0 && dn * di < 0) {
      const double later =
          std::fabs(std::fabs(own.laterDeclination) - std::fabs(other.laterDeclination));
      entry({kContraparallelHead, label}, d, pairMotionLetter(i, d, later, partile()));
    }
  }
};

}  // namespace

std::string PlanetRowText(const ChartStore& store, const ChartData& chart, MoonLists moon, int row,
                          int rowChart, RowMotionFilter filter) {
  return RowBuilder(store, chart, moon, row, rowChart, filter).build();
}

std::string CurrentChartRowText(const ChartStore& store, const ChartData& chart, int row) {
  return RowBuilder(store, chart, MoonLists{}, row, kRowCurrentChart, RowMotionFilter::All).build();
}

void CurrentChartRowTexts(const ChartStore& store, const ChartData& chart, int rowCount, std::span<std::string> texts) {
  // Rows up to this one stand for the bodies of their own numbers, so that a pair's
  // receptions are decided on the same two signs from either row.
  constexpr int kLastReceptionRow = 12;
  const int w = !HasHouses(store.houseSystemInUse) ? 20 : 33;
  std::array<std::optional<RowBuilder>, planetTableRow::LastCusp + 1> rows;
  std::array<RowBuilder::Partner, planetTableRow::LastCusp + 1> partners;
  for (int r = 1; r <= w; ++r)
    if (IsBodyShown(store, TableRowToBodyIndex(r), store.houseSystemInUse)) {
      RowBuilder& row = rows[r].emplace(store, chart, MoonLists{}, r, kRowCurrentChart, RowMotionFilter::All);
      partners[r] = row.partnerOf(r);
    }
  // Each pair once, for both its rows; each row still meets its partners in their order:
  // those before it as their own rows are passed, those after it in its own pass.
  for (int n = 1; n <= w; ++n) {
    if (!rows[n]) continue;
    for (int i = n + 1; i <= w; ++i) {
      if (!rows[i] || rows[n]->pairNeverListed(i)) continue;
      // The bodies' receptions hold for both or neither: each is taken in the other's sign.
      std::optional<unsigned> receptions;
      if (i <= kLastReceptionRow) receptions = rows[n]->receptionsWith(i, partners[i].point);
      rows[n]->pairWith(i, partners[i], receptions);
      rows[i]->pairWith(n, partners[n], receptions);
    }
  }
  for (int r = 1; r <= std::min(rowCount, planetTableRow::LastCusp); ++r)
    if (r > w) {
      if (IsBodyShown(store, TableRowToBodyIndex(r), store.houseSystemInUse)) texts[r] = CurrentChartRowText(store, chart, r);
    } else if (rows[r]) {
      texts[r] = rows[r]->text();
    }
}

}  // namespace vm
