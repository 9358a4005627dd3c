/*
 * Scores a body in two separate ways and writes the one that fits the chart into the strength
 * column. The weight adds small scores for signs, house, contacts, star mark and angles, and
 * PlanetWeightOfTotal then maps the sum to its scale. The horary strength adds entries of the
 * strength settings, picked by dignity, motion, distance from the Sun, partile aspects and three
 * fixed stars. PlanetStrengthText chooses between them by chart mode; outside horary charts it
 * also stores a planet's weight in the chart store, while the scoring functions only read their
 * inputs.
 */
#include "chart/planetstrength.h"

#include "chart/chartaccessors.h"
#include "chart/dignities.h"
#include "chart/rulerships.h"
#include "core/bodytables.h"
#include "core/fixedstars.h"
#include "core/timebase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

namespace vm {
namespace {

using namespace body;

// Sign-start angles of the weight: domiciles, exaltation, detriments, fall (999: none).
struct WeightSigns {
  double d1, d2, e, r1, r2, f;
};
// No longitude below 360 lies in 999..1029, and signNumber(999) is 34, which is no house, so a
// missing sign fails each test without a special case.
constexpr double kNone = 999;
// The rows are assigned by position starting at the Sun, so they must stay in BodyIndex order.
constexpr BodyValues<WeightSigns> kWeightSigns = BodyValuesFrom<WeightSigns>(Sun, {
    {120, 120, 0, 300, 300, 180},           // Sun
    {90, 90, 30, 270, 270, 210},            // Moon
    {kNone, kNone, 60, kNone, kNone, 240},  // North Node
    {kNone, kNone, 240, kNone, kNone, 60},  // South Node
    {60, 150, 150, 240, 330, 330},          // Mercury
    {30, 180, 330, 210, 0, 150},            // Venus
    {0, 210, 270, 180, 30, 90},             // Mars
    {240, 330, 90, 60, 150, 270},           // Jupiter
    {270, 300, 180, 90, 120, 0},            // Saturn
    {300, 270, 210, 120, 90, 30},           // Uranus
    {330, 240, 300, 150, 60, 120},          // Neptune
    {210, 0, 120, 30, 180, 300},            // Pluto
});

// Half-open: 30.0 belongs to the sign starting at 30, not to the one starting at 0. There is no
// wrap, so x must already lie in 0..360.
bool inSign(double x, double a) { return a <= x && x < a + 30; }
// Also takes the end point, so a body at exactly 60.0 still counts for the sign starting at 30.
bool inSignClosed(double x, double a) { return a <= x && x <= a + 30; }
int signNumber(double a) { return static_cast<int>(std::trunc(a / 30)) + 1; }
bool isMercuryToJupiter(BodyIndex p) { return p >= Mercury && p <= Jupiter; }

// The aspect windows of the contact term: strictly between low and high, a term of the
// distance from the centre. No two windows meet within a degree of each other.
struct Window {
  // Width turns the distance from the centre into a cosine angle. The term peaks at twice the
  // factor: the window at 60 gives 3 at its centre, and at 62 gives (cos 90 + 1) * 1.5 = 1.5.
  double low, high, centre, width, factor;
};
constexpr Window kWindows[] = {
    {29, 31, 30, 180, 0.75}, {44, 46, 45, 180, 0.75}, {56.5, 63.5, 60, 45, 1.5}, {86.5, 93.5, 90, 45, 1.5}, {116, 124, 120, 45, 1.5}, {134, 136, 135, 180, 0.75}, {149, 151, 150, 180, 0.75}, {175.5, 184.5, 180, 36, 1.5}};
constexpr int kWindowCount = static_cast<int>(std::size(kWindows));

// The window that reaches into each whole degree of distance 0..180 (-1: none), so that a
// distance is tested against one window instead of all of them.
constexpr std::array<signed char, 181> kWindowOfDegree = [] {
  std::array<signed char, 181> out{};
  for (int k = 0; k <= 180; ++k) {
    out[k] = -1;
    for (int w = 0; w < kWindowCount; ++w)
      if (kWindows[w].low < k + 1 && kWindows[w].high > k) {
        // Reaching a throw during constant evaluation stops the build, so a new window that shares
        // a whole degree with another is caught at compile time.
        if (out[k] >= 0) throw "two windows reach into one degree";
        out[k] = static_cast<signed char>(w);
      }
  }
  return out;
}();

// The contact term of body i for planet p at distance d (0..180).
double contactTerm(BodyIndex p, BodyIndex i, double d) {
  // A distance of exactly 0 gives nothing, which keeps a body from scoring a contact with itself.
  // With width 30 and factor 2 the term nears 4 close to 0, is 2 at 3 degrees and fades out at 6.
  auto conj = [&](double width, double factor, double limit) {
    return d > 0 && d < limit ? (CosDeg(width * d) + 1) * factor : 0.0;
  };
  // A node scores conjunctions only: no aspect windows, and nothing from either node.
  if (IsNode(p)) {
    if (i == Sun || i == Moon) return conj(30, 2, 6);
    if (i >= Mercury) return conj(36, 1.5, 5);
    return 0;
  }
  // A distance inside a window lies in one of the whole degrees the window reaches into.
  if (d >= 0 && d < 181) {
    if (const int k = kWindowOfDegree[static_cast<int>(d)]; k >= 0) {
      const Window& w = kWindows[k];
      // The lookup only says that the window touches this whole degree. 56.2 finds the window at
      // 60 but lies below its 56.5 edge, so the exact bounds must still be tested.
      if (d > w.low && d < w.high) return (CosDeg((d - w.centre) * w.width) + 1) * w.factor;
    }
  }
  return IsNode(i) ? conj(36, 1.5, 4) : (i == Sun || i == Moon) ? conj(30, 2, 6) : conj(36, 1.5, 5);
}

// Compares whole degrees, not closeness: 10.0 and 10.9 match, 10.9 and 11.0 do not. Both values
// must be normalised first.
bool partile(double a, double b) { return std::trunc(a) == std::trunc(b); }

}  // namespace

double PlanetConjunctionScore(BodyIndex p, const PlanetLongitudes& L) {
  if (!IsPlanet(p)) return 0;
  double score = 0;
  for (BodyIndex i = Sun; i <= Pluto; ++i)
    score += contactTerm(p, i, std::fabs(Norm180(L[p] - L[i])));
  return score;
}

// The steps are not continuous: a negative total gives 1.0, zero gives 2.0, and anything positive
// starts above 3. A total of 3 gives 4.0, 5 gives 4.95, and from 10 on the cap of 5.9 holds.
double PlanetWeightOfTotal(double total) {
  double w;
  if (total < 0) w = 1.0;
  else if (total == 0) w = 2.0;
  else if (total <= 3) w = total / 3 + 3;
  else w = total / 10 * 1.9 + 4;
  return std::min(w, 5.9);
}

namespace {

// The weight of planet p whose house among the cusps C (HouseOfLongitudeAmong) and star mark
// (PlanetStarMark) are known.
double planetWeightOf(BodyIndex p, const PlanetLongitudes& L, const Cusps& C, int h, char starMark) {
  const WeightSigns& g = kWeightSigns[p];
  const double x = L[p], sun = L[Sun], asc = C[1], mc = C[10];
  const bool node = IsNode(p);

  // The Sun and Moon have d1 equal to d2. The second-domicile branches here and below name neither
  // of them, so their first score stands.
  int sunSign = 0;
  if (inSign(sun, g.d1)) sunSign = p == Sun ? 3 : 4;
  if (inSign(sun, g.d2)) {
    if (isMercuryToJupiter(p)) sunSign = 4;
    else if (p == Uranus || p == Pluto) sunSign = 1;
    else if (p == Neptune) sunSign = 2;
  }

  int sunExaltation = 0;
  if (inSign(sun, g.e)) sunExaltation = p == NorthNode ? 3 : p == Mercury ? 1
                                                                          : 2;
  // Neptune has a second exaltation sign, starting at 90, which the table has no column for; the
  // lines for 90 and 270 and for houses 4 and 10 supply it and its opposite.
  if (p == Neptune && inSign(sun, 90)) sunExaltation = 2;

  int ascendant = 0;
  if (inSign(asc, g.d1) && !node) ascendant = 4;
  if (inSign(asc, g.d2)) {
    if (isMercuryToJupiter(p)) ascendant = 4;
    else if (p == Saturn || p == Uranus || p == Pluto) ascendant = 1;
    else if (p == Neptune) ascendant = 2;
  }

  int midheaven = 0;
  if (inSign(mc, g.d1)) midheaven = 2;
  if (inSign(mc, g.d2)) {
    if (isMercuryToJupiter(p)) midheaven = 2;
    else if (p >= Saturn) midheaven = 1;
  }

  int domicile = 0;
  if (inSign(x, g.d1) && !node) domicile = 3;
  if (inSign(x, g.d2)) {
    if (p == Mercury || p == Venus || p == Jupiter) domicile = 3;
    else if (p == Mars) domicile = 2;
    else if (p >= Saturn) domicile = 1;
  }
  // The detriment tests come after the domicile tests and overwrite rather than add.
  if (inSign(x, g.r1) && !node) domicile = -2;
  if (inSign(x, g.r2) && p >= Mercury) domicile = -2;

  int exaltation = 0;
  if (inSignClosed(x, g.e)) exaltation = p == Mercury ? 1 : 3;
  if (p == Neptune && inSign(x, 90)) exaltation = 3;
  if (inSignClosed(x, g.f)) exaltation = p == Mercury ? -1 : -2;
  // Half-open on purpose of the result at 300.0: that point is in Neptune's closed exaltation
  // range and keeps its 3 instead of turning to -2.
  if (p == Neptune && inSign(x, 270)) exaltation = -2;

  // Matches the house number with the number of a sign: the Sun's domicile at 120 is sign 5, so
  // house 5 gives it 1.
  int analogy = 0;
  if (h == signNumber(g.d1) || h == signNumber(g.d2) || h == signNumber(g.e)) analogy = 1;
  if (h == signNumber(g.r1) || h == signNumber(g.r2) || h == signNumber(g.f)) analogy = -1;
  // Without this the first house would give both -1, through Venus's detriment and Saturn's fall
  // at 0.
  if ((p == Venus || p == Saturn) && h == 1) analogy = 0;
  if (p == Neptune && h == 4) analogy = 1;
  if (p == Neptune && h == 10) analogy = -1;

  double s = PlanetConjunctionScore(p, L);
  // A planet without any contact loses 3, and one with contacts gains half their sum up to 3. A
  // node gets its sum plus 1, so it is never penalised.
  double contacts = node ? s + 1 : (s > 0 ? std::min(s / 2, 3.0) : -3.0);
  double star = starMark == '*' ? 3 : 0;
  double angles = 0;
  // Norm360 puts a body just before the angle near 360, hence the two tests. The MC is tried
  // first, so a body near both angles gets 1, not 2.
  if (Norm360(x - mc) < 3 || Norm360(x - mc) > 357) angles = 1;
  else if (Norm360(x - asc) < 3 || Norm360(x - asc) > 357) angles = 2;

  // For example, the Sun in its domicile without contacts or other scores has 3 + 3 - 3 = 3, a
  // weight of 4.0.
  double total = sunSign + sunExaltation + ascendant + midheaven + domicile + exaltation +
                 analogy + contacts + star + angles;
  return PlanetWeightOfTotal(total);
}

}  // namespace

double PlanetWeight(BodyIndex p, double T, const PlanetLongitudes& L, const Cusps& C) {
  if (!IsPlanet(p)) return 0;
  return planetWeightOf(p, L, C, HouseOfLongitudeAmong(C, L[p]), PlanetStarMark(p, L[p], T));
}

// Degrees per day. PlanetStrength takes the 0 as having no mean motion and then skips both the
// fast and the slow points.
double MeanDailyMotion(BodyIndex b) {
  switch (b.value) {
    case Sun.value:
    case Mercury.value:
    case Venus.value: return 0.9856103;
    case Moon.value: return 13.176541;
    case Mars.value: return 0.524344;
    case Jupiter.value: return 0.083251;
    case Saturn.value: return 0.033697;
    default: return 0;
  }
}


double SpicaLongitude(double T) { return MajorStarLongitude("Спика", T); }
double RegulusLongitude(double T) { return MajorStarLongitude("Регул", T); }
double AlgolLongitude(double T) { return MajorStarLongitude("Алголь", T); }

// Debility entries are added like the others, so only their sign in the settings makes them lower
// the sum. The index numbers tie this code to the settings' layout.
int PlanetStrength(const ChartStore& store, BodyIndex b) {
  const StrengthPoints& S = store.settings.strength;
  const double x = ChartBodyLongitude(store, b), sun = ChartBodyLongitude(store, Sun);
  const double v = store.positions.speed[b], m = MeanDailyMotion(b);
  const bool hasMeanMotion = m != 0;
  const double venus = ChartBodyLongitude(store, Venus), jupiter = ChartBodyLongitude(store, Jupiter);
  const double mars = ChartBodyLongitude(store, Mars), saturn = ChartBodyLongitude(store, Saturn);
  const double node = ChartBodyLongitude(store, NorthNode);
  auto partileWith = [&](double point) { return partile(x, Norm360(point)); };

  int sum = EssentialDignityPoints(store, b);
  int h = ChartHouseOfLongitude(store, x);
  // Houses 1..12 use entries 8..19; a house outside that range adds nothing.
  if (h >= 1 && h <= 12) sum += S[7 + h];

  if (b >= NorthNode && v > 0) sum += S[34];
  if (v < 0) sum += S[20];
  // Absolute speeds are compared, so a fast retrograde body counts too. Within 0.0083334 of the
  // mean, neither these points nor the slow ones at entry 35 apply.
  if (hasMeanMotion && std::fabs(v) - std::fabs(m) > 0.0083334) sum += S[21];

  // The order fixes the settings entries: Mars is c = 4 and takes entry 25 when its elongation
  // exceeds 180, or 31 when it is below. Exactly 180 adds neither.
  static constexpr BodyIndex kSunSide[6] = {Moon, Mercury, Venus, Mars, Jupiter, Saturn};
  for (int c = 1; c <= 6; ++c) {
    if (kSunSide[c - 1] != b) continue;
    double elongation = Norm360(x - sun);
    if (elongation > 180) sum += S[21 + c];
    if (elongation < 180) sum += S[27 + c];
  }

  const bool combustSame = IsCombustSameSign(store, b), combustOther = IsCombustOtherSign(store, b);
  const bool beamsSame = IsUnderBeamsSameSign(store, b), beamsOther = IsUnderBeamsOtherSign(store, b);
  if (b != Sun) {
    // A condition counts as hindering only if its own points are not zero, so setting them to 0
    // also lets the body earn entry 41.
    bool hindered = (combustSame && S[36] != 0) || (combustOther && S[59] != 0) ||
                    (beamsSame && S[37] != 0) || (beamsOther && S[63] != 0);
    if (!hindered) sum += S[41];
    if (IsCazimi(store, b)) sum += S[42];
  }

  if ((b != Venus && partile(x, venus)) || (b != Jupiter && partile(x, jupiter))) sum += S[43];
  if (partile(x, node)) sum += S[49];
  // Norm360 is needed because the whole degrees are compared: Venus at 50 minus 120 is -70, which
  // must become 290 to match a longitude.
  if (partileWith(venus - 120) || partileWith(venus + 120) || partileWith(jupiter - 120) ||
      partileWith(jupiter + 120))
    sum += S[44];
  if (partileWith(venus - 60) || partileWith(venus + 60) || partileWith(jupiter - 60) ||
      partileWith(jupiter + 60))
    sum += S[45];

  bool detriment = false;
  switch (store.settings.kind.rulershipSystem) {
    case 0: detriment = TraditionalDetrimentOfBodySign(store, b.value) == b; break;
    case 1: detriment = ModernDetrimentOfBodySign(store, b.value) == b; break;
    case 2: detriment = ModernDetrimentOfBodySign(store, b.value) == b || SecondDetrimentOfBodySign(store, b.value) == b; break;
    default: break;
  }
  if (detriment) sum += S[38];
  if (FallOfBodySign(store, b.value) == b) sum += S[39];
  // Tests the sum of the dignity points, not each dignity.
  if (EssentialDignityPoints(store, b) == 0) sum += S[40];

  if (hasMeanMotion && std::fabs(m) - std::fabs(v) > 0.0083334) sum += S[35];

  if (b != Sun) {
    if (beamsSame) sum += S[37];
    if (beamsOther) sum += S[63];
    if (combustSame) sum += S[36];
    if (combustOther) sum += S[59];
  }

  if ((b != Mars && partile(x, mars)) || (b != Saturn && partile(x, saturn))) sum += S[46];
  if (partileWith(node + 180)) sum += S[50];

  // One entry when Saturn and Mars share a sign, another when they stand in different signs.
  if (IsBesieged(store, b)) sum += std::trunc(saturn / 30) == std::trunc(mars / 30) ? S[51] : S[52];

  if (partileWith(mars + 180) || partileWith(saturn + 180)) sum += S[47];
  if (partileWith(mars - 90) || partileWith(mars + 90) || partileWith(saturn - 90) ||
      partileWith(saturn + 90))
    sum += S[48];

  const double T = store.currentChartT;
  const double spica = SpicaLongitude(T), regulus = RegulusLongitude(T), algol = AlgolLongitude(T);
  if (partile(x, spica)) sum += S[53];
  if (partile(x, regulus)) sum += S[60];
  if (partile(x, algol)) sum += S[54];
  // Entries 57, 62 and 58 are orbs in arc minutes, not points: 90 gives 1.5 degrees. The orb
  // points come on top of the partile ones above.
  if (AngularDistance(x - spica) < S[57] / 60.0) sum += S[55];
  if (AngularDistance(x - regulus) < S[62] / 60.0) sum += S[61];
  if (AngularDistance(x - algol) < S[58] / 60.0) sum += S[56];
  return sum;
}

void PlanetStrengthText(ChartStore& store, BodyIndex p, std::string& text) {
  PlanetRowFacts facts;
  // Other bodies keep the default facts, which the weight branch does not use for them.
  if (IsPlanet(p)) {
    facts.house = ChartHouseOfBody(store, p);
    facts.starMark = PlanetStarMark(p, store.positions.longitude[p], store.currentChartT);
  }
  PlanetStrengthText(store, p, text, facts);
}

void PlanetStrengthText(ChartStore& store, BodyIndex p, std::string& text, const PlanetRowFacts& facts) {
  if (!store.mode.isHorary()) {
    // Outside horary charts the chart's house of a body is its house among the cusps.
    const double w = IsPlanet(p) ? planetWeightOf(p, store.positions.longitude, store.positions.cusp, facts.house, facts.starMark) : 0;
    if (IsPlanet(p)) store.positions.planetWeight[p] = w;
    // " w.t ": the whole part and the tenths, each cut towards zero, written in place.
    // An int takes at most 11 characters.
    const double whole = std::trunc(w);
    char buf[32] = {' '};
    char* end = std::to_chars(buf + 1, buf + 12, static_cast<int>(whole)).ptr;
    *end = '.';
    // Cutting instead of rounding makes 4.589 read " 4.5 ".
    end = std::to_chars(end + 1, end + 12, static_cast<int>(std::trunc((w - whole) * 10))).ptr;
    *end = ' ';
    text.assign(buf, end + 1);
    return;
  }
  int n = PlanetStrength(store, p);
  std::string t = n > 0 ? "+" + std::to_string(n) : n < 0 ? std::to_string(n)
                                                          : "  0";
  // Pads one-digit values: 7 becomes "  +7", while 12 stays "+12".
  if (std::abs(n) < 10) t = "  " + t;
  int e = EssentialDignityPoints(store, p);
  // Entry 64 is a switch, not points: when set, the bracketed value includes the debilities. The
  // strength before the bracket is unaffected.
  if (store.settings.strength[64] != 0) e += EssentialDebilityPoints(store, p);
  if (e > 0) t += "[ +" + std::to_string(e) + " ]";
  else if (e < 0) t += "[ " + std::to_string(e) + " ]";
  else t += "[ 0 ]";
  // Twelve blanks replace the text for the nodes, and for Uranus, Neptune and Pluto under
  // rulership system 0.
  bool blank = IsNode(p) ||
               (store.settings.kind.rulershipSystem == 0 && (p == Uranus || p == Neptune || p == Pluto));
  text = blank ? std::string(12, ' ') : t;
}

}  // namespace vm
