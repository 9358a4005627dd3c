/*
 * Compares the points of one chart with those of another and writes each aspect found as two text
 * lines, the aspect and how far it is from exact. MutualAspectFile runs three passes over the
 * first chart's points and hands each point to MutualAspectLines, which walks the second chart.
 * For a pair, orbRowOf builds one orb row per side, and the two rows are merged before the angles
 * are tested. Both charts must already hold their longitudes, declinations and missing flags, as
 * nothing is computed in them here.
 */
#include "synastry/mutualaspects.h"

#include "chart/orbclasses.h"
#include "chart/planetrows.h"
#include "core/aspects.h"
#include "core/bodyrows.h"
#include "core/fields.h"
#include "core/rounding.h"
#include "core/timebase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vm {
namespace {

constexpr int kParallelSlot = SlotOf(Aspect::Parallel), kContraparallelSlot = SlotOf(Aspect::Contraparallel);
// The aspects of longitude in order of their arcs; the conjunction only in the first pass.
constexpr Aspect kAngles[] = {Aspect::Conjunction, Aspect::Vigintile, Aspect::Semisextile, Aspect::Decile,
                              Aspect::Novile, Aspect::Semisquare, Aspect::Septile, Aspect::Sextile,
                              Aspect::Quintile, Aspect::Binovile, Aspect::Square, Aspect::Centile,
                              Aspect::Tridecile, Aspect::Trine, Aspect::Sesquiquadrate, Aspect::Biquintile,
                              Aspect::Quincunx, Aspect::Opposition};

// How a line names the aspect: the planet table's mark without its blank (a glyph, or the
// degrees of a minor aspect).
std::string lineMark(Aspect a) { return TrimRight(AspectRowOf(a).tableMark); }

using OrbRow = std::array<int, 21>;  // slots 1..20

// Orbs are in minutes of arc by aspect slot; slot 0 stays unused. A zero switches the aspect off
// for the pair, which lets the partile filter work without a separate test in the caller.
OrbRow orbRowOf(int point, const SynastryChart& chart, const SynastryChart& partner, int partnerPoint,
                const KindSettings& orbSet, const SynastryAspectFilter& filter) {
  OrbRow row{};
  const int cls = SynastryOrbClass(point);
  for (int s = 1; s <= 20; ++s) {
    int orb = orbSet.orbTable.at(cls, s);
    // Rounded to whole minutes with ties to even: an orb of 45 at 50 percent is 22.5 and becomes
    // 22.
    if (filter.exact) orb = RoundHalfEven(orb * orbSet.exactOrbPercent / 100.0);
    row[s] = orb;
  }
  // Only the degree within the sign counts, not the sign itself: 12.3 of one sign and 12.9 of
  // another keep their orbs, while 12.9 and 13.0 lose them.
  if (filter.partile) {
    if (DegreeInSign(chart.longitude[point]) != DegreeInSign(partner.longitude[partnerPoint]))
      for (int s = 1; s <= 18; ++s) row[s] = 0;
    // Declinations are compared only between two bodies; with any other point on either side both
    // declination slots are cleared.
    const bool bothBodies = point <= synastryPoint::LastBody && partnerPoint <= synastryPoint::LastBody;
    if (!bothBodies || DegreeInSign(chart.declination[std::min(point, 20)]) !=
                           DegreeInSign(partner.declination[std::min(partnerPoint, 20)]))
      row[kParallelSlot] = row[kContraparallelSlot] = 0;
  }
  return row;
}

// Tenths are cut, not rounded: 1.29 degrees gives 12 tenths and is written as 1.2.
std::string orbDegreesText(double orb) {
  return TenthsText(TruncToInt(orb * 10)) + "\xB0";
}

}  // namespace

int SynastryOrbClass(int point) {
  // The synastry points are the planet-table rows, then the Vertex and the Antivertex.
  if (point == synastryPoint::Vertex || point == synastryPoint::Antivertex) return OrbRowOf(OrbPointClass::Ascendant);
  // An index out of range still gets a usable class row and does not reach OrbClassOfRow.
  if (point < synastryPoint::Sun || point > synastryPoint::Last) return OrbRowOf(OrbPointClass::IntermediateCusps);
  return OrbClassOfRow(point);
}

bool SynastryPointAdmitted(int point, const KindSettings& s) {
  namespace sp = synastryPoint;
  switch (point) {
    case sp::Chiron: return s.showChiron != 0;
    case sp::Proserpina: return s.showProserpina != 0;
    case sp::BlackMoon:
    case sp::Selena: return s.showBlackMoonSelena != 0;
    case sp::Ceres:
    case sp::Pallas:
    case sp::Juno:
    case sp::Vesta: return s.showAsteroids != 0;
    case sp::PartOfFortune: return s.showPartOfFortune != 0;
    case sp::Vertex:
    case sp::Antivertex: return s.showVertex != 0;
    default: return point >= 1 && point <= synastryPoint::Last;
  }
}

std::string SynastryPointLabel(int point) {
  // The bodies' glyphs by their table rows 1..21, then the cusps' labels.
  static const char* const kCuspLabels[] = {"A\xE5", "II", "III", "IC", "V",  "VI", "D\xE5",
                                            "VIII",  "IX", "MC",  "XI", "XII", "VX", "AX"};
  if (point < 1 || point > synastryPoint::Last) return "";
  const BodyIndex b = BodyOfTableRow(TableRow(point));
  // Points past the last body take their label by offset: 22 gives index 0, the Ascendant's label,
  // and 35 gives index 13, AX.
  if (b == NoBody) return kCuspLabels[point - row::LastBodyRow.value - 1];
  return std::string(1, static_cast<char>(b == body::PartOfFortune ? kPartOfFortuneSymbol : BodyRowOf(b).glyph));
}

std::string TenthsText(int n) {
  if (n == 0) return "0.0";
  return std::to_string(n / 10) + "." + std::to_string(n - 10 * (n / 10));
}

Lines MutualAspectLines(const SynastryChart& first, const SynastryChart& second, int q, int pass,
                        const KindSettings& orbSet, const SynastryAspectFilter& filter) {
  Lines out;
  const char passLetter = pass == 1 ? '0' : pass == 2 ? 'S'
                                                      : 'P';
  const double lq = first.longitude[q];
  for (int i = 1; i <= second.lastPoint(); ++i) {
    if (!SynastryPointAdmitted(i, orbSet) || second.missing[i]) continue;
    if (pass == 2 && i != q) continue;
    if (pass == 3 && i == q) continue;
    const OrbRow a = orbRowOf(q, first, second, i, orbSet, filter);
    // Charts and points are swapped here, so that each point is judged by its own orb class.
    const OrbRow b = orbRowOf(i, second, first, q, orbSet, filter);
    const bool smaller = q >= 21 || i >= 21;
    // A zero on either side must win before the merge, or the larger orb would bring back an
    // aspect switched off for one point. With 480 and 360 minutes two points below 21 get 480, or
    // 8 degrees; if either is 21 or above, the pair gets 360, or 6 degrees.
    auto pairOrb = [&](int s) {
      if (a[s] == 0 || b[s] == 0) return 0;
      return smaller ? std::min(a[s], b[s]) : std::max(a[s], b[s]);
    };
    const std::string head = std::string(1, passLetter) + SynastryPointLabel(q);
    const double d = AngularDistance(lq - second.longitude[i]);
    for (Aspect angle : kAngles) {
      if ((pass == 1) != (angle == Aspect::Conjunction)) continue;
      const double exact = AngleOf(angle);
      const double orb = pairOrb(SlotOf(angle)) / 60.0;
      const double off = std::fabs(d - exact);
      // The strict comparison makes a zero orb reject even an exact aspect. The loop does not stop
      // at a hit, so overlapping orbs can give one pair several aspects. A distance of 92.5
      // against 90 with an orb of 6 is written as 2.5.
      if (off < orb) {
        out.push_back(head + " " + lineMark(angle) + " " + SynastryPointLabel(i));
        out.push_back(orbDegreesText(off));
      }
    }
    // Declination aspects are left to passes 2 and 3; otherwise the conjunction pass would write
    // them a second time.
    if (pass == 1 || q >= 21 || i >= 21) continue;
    const double dq = first.declination[q], di = second.declination[i];
    // The signed difference keeps north and south apart: 10 and -10 degrees are 20 apart, so they
    // are not parallel.
    const double parallel = AngularDistance(dq - di);
    if (parallel < pairOrb(kParallelSlot) / 60.0) {
      out.push_back(head + " " + lineMark(Aspect::Parallel) + " " + SynastryPointLabel(i));
      out.push_back(std::to_string(RoundHalfEven(parallel * 60)) + "'");
    }
    const double contra = std::fabs(std::fabs(dq) - std::fabs(di));
    // The signs must differ, so a declination of exactly 0 forms no contraparallel. For 10.2 and
    // -10.0 the difference of 0.2 degrees is written as 12'.
    if (dq * di < 0 && contra < pairOrb(kContraparallelSlot) / 60.0) {
      out.push_back(head + " " + lineMark(Aspect::Contraparallel) + " " + SynastryPointLabel(i));
      out.push_back(std::to_string(RoundHalfEven(contra * 60)) + "'");
    }
  }
  return out;
}

Lines MutualAspectFile(const SynastryChart& first, const SynastryChart& second,
                       const KindSettings& orbSet, const SynastryAspectFilter& filter) {
  Lines out;
  for (int pass = 1; pass <= 3; ++pass)
    for (int q = 1; q <= first.lastPoint(); ++q) {
      if (!SynastryPointAdmitted(q, orbSet) || first.missing[q]) continue;
      Lines part = MutualAspectLines(first, second, q, pass, orbSet, filter);
      out.insert(out.end(), part.begin(), part.end());
    }
  return out;
}

}  // namespace vm
