/*
 * Each public function picks a longitude or a declination search and one kind of interference;
 * both searches have the same shape. The significators are ranked once into fast F and slow S by
 * their motion at the chart moment, and that ranking holds for the whole search. For each day the
 * pair's own event sets a deadline, the qualifying third planets compete for the earliest contact,
 * and a contact before the deadline can become a paragraph. Prohibition also reads the aspect
 * lists in the chart results, so those must be filled beforehand.
 */
#include "horary/frustration.h"

#include "core/aspects.h"
#include "horary/aspectwords.h"
#include "horary/perfection.h"
#include "horary/rowpositions.h"
#include "core/cp1251.h"
#include "core/timebase.h"

#include <cmath>

namespace vm::horary {
namespace {

// Chart time runs in centuries of 36525 days, so this is one day. A time difference times 36525 *
// 24 is in hours: half a day gives 12.
constexpr double kDay = 1.0 / 36525;
constexpr auto kThirdAngles = DegreesOfAspects({Aspect::Conjunction, Aspect::Sextile, Aspect::Square, Aspect::Trine, Aspect::Opposition});

enum class Interference {
  Frustration,  // the slow significator meets a slower third planet first
  Prohibition,  // a third planet faster than both meets the fast significator first
};

// Speeds at the chart moment: sizes of the motion over the "later" moment.
double longitudeSpeed(const ChartContext& chart, int row) {
  // Only the size counts, so a retrograde planet is ranked by how fast it moves, whatever its
  // direction.
  return std::fabs(RowLongitudeMotionNow(chart, row));
}
double declinationSpeed(const ChartContext& chart, int row) {
  return std::fabs(RowDeclinationMotionNow(chart, row));
}

// Whether a kind of third-planet aspect counts for frustration and prohibition.
bool aspectAllowed(const HoraryOptions& o, int q, int angle) {
  // A row without a malefic box is neither malefic nor benefic, so it is refused at every angle.
  bool malefic = IsMaleficPlanet(o, q), benefic = IsBeneficPlanet(o, q);
  switch (angle) {
    case 90:
    case 180: return (o.ticked(1) && malefic) || (o.ticked(2) && benefic);
    case 60:
    case 120: return (o.ticked(3) && malefic) || (o.ticked(4) && benefic);
    case 0: return (o.ticked(5) && malefic) || (o.ticked(6) && benefic);
    default: return false;
  }
}

bool parallelAllowed(const HoraryOptions& o, int q, double product) {
  bool malefic = IsMaleficPlanet(o, q), benefic = IsBeneficPlanet(o, q);
  // Declinations on the same side of the equator give a positive product and consult boxes 28 and
  // 29; opposite sides consult 30 and 31, as 10 and -12 give -120. A zero product is refused.
  if (product > 0) return (o.ticked(28) && malefic) || (o.ticked(29) && benefic);
  if (product < 0) return (o.ticked(30) && malefic) || (o.ticked(31) && benefic);
  return false;
}

// A third planet: rows 1..12 without the nodes and the significators; prohibition also
// without the Moon.
bool candidate(int q, int fast, int slow, Interference kind) {
  if (q == 3 || q == 4 || q == fast || q == slow) return false;
  return !(kind == Interference::Prohibition && q == 2);
}

// Whether the fast significator's glyph stands in the third planet's aspect list.
bool inAspectWithFast(const ChartContext& chart, int q, int fast) {
  // Only prohibition applies this test, and it does so in the declination search too: a planet
  // whose list lacks the fast significator's glyph is skipped there.
  const std::string& list = chart.results.planetRowTexts[q];
  return list.find(static_cast<char>(RowListGlyph(fast))) != std::string::npos;
}

// Russian grammar decides the preposition: a conjunction is "с" another body, the other aspects
// are "к" it.
std::string connective(int angle) { return Ru(angle == 0 ? " с " : " к "); }

std::string angleName(int angle) {
  std::string s;
  AspectNameByAngle(angle, s);
  return s;
}

std::string anglePrepositional(int angle) {
  std::string s;
  AspectNamePrepositionalByAngle(angle, s);
  return s;
}

std::string partner(int body, int angle, int mode) {
  std::string s;
  PartnerNameText(body, angle, mode, s);
  return s;
}

// Fast and slow significators by the size of their motion; on equal sizes b is the fast.
void fastAndSlow(int a, int b, double va, double vb, int& fast, int& slow) {
  if (std::fabs(va) > std::fabs(vb)) fast = a, slow = b;
  else fast = b, slow = a;
}

std::string longitudeText(const ChartContext& chart, int a, int b, int angle, int mode,
                          const HoraryOptions& options, Interference kind, bool refranation) {
  if (!PairMoves(a, b)) return {};
  PositionMemo memo;
  int F, S;
  fastAndSlow(a, b, RowLongitudeMotionNow(chart, a), RowLongitudeMotionNow(chart, b), F, S);
  const double vF0 = RowLongitudeMotionNow(chart, F), vS0 = RowLongitudeMotionNow(chart, S);
  const double T0 = chart.store.currentChartT;
  // The adjective agrees with the aspect's name: "оппозиция" is feminine, the other names take
  // "точным".
  const std::string W = Ru(angle == 180 ? "точной" : "точным");

  std::string text;
  // These outlive the day, but best restarts at the day's end, so an earlier find cannot pass the
  // test against M on a day without a contact.
  bool found = false;
  int bestQ = 0, bestA = 0;
  const Approach approach = ApproachOfMode(mode);
  for (int k = 0; k < kMaxSearchDays; ++k) {
    double Ti = T0 + k * kDay;
    // The window ends where the significators' aspect perfects or they stop closing in by
    // the aspect's own measure; a station that leaves them closing in does not end it.
    const StepEvent main = PairStepEvent(chart, F, S, angle, approach, Ti, 1, true);

    double limit = Ti + kDay;
    // Without an event of the pair the deadline is the day's end. If the pair perfects 0.6 into
    // the day, a contact at 0.4 is reported and one at 0.8 is not.
    double M = main.kind != StepEvent::Kind::None ? main.time : limit;
    double best = limit;
    for (int q = 1; q <= 12; ++q) {
      if (!candidate(q, F, S, kind)) continue;
      double speed = longitudeSpeed(chart, q);
      // Both comparisons are strict, so an equal speed fails. With S moving 0.5 and F 1.2, a
      // planet at 0.3 can frustrate, one at 1.5 can prohibit and one at 0.9 does neither.
      bool fitsSpeed = kind == Interference::Frustration ? std::fabs(vS0) > speed
                                                         : speed > std::fabs(vF0);
      if (!fitsSpeed) continue;
      if (kind == Interference::Prohibition && !inAspectWithFast(chart, q, F)) continue;
      int partnerOfQ = kind == Interference::Frustration ? S : F;
      for (int A : kThirdAngles) {
        if (!aspectAllowed(options, q, A)) continue;
        const StepEvent c = PairStepEvent(chart, partnerOfQ, q, A, approach, Ti, 1, false);
        // Only exact contacts compete. On equal times the first one found stays, so the lower row
        // wins, then the earlier angle in the table.
        if (c.kind == StepEvent::Kind::Exact && c.time < best) {
          best = c.time;
          bestQ = q, bestA = A;
          found = true;
        }
      }
    }
    // A day yields at most one paragraph, for its earliest contact; later days may add their own.
    if (found && best < M) {
      double h = (best - T0) * 36525 * 24;
      // A contact falling exactly on the chart moment is not in the future and gets no paragraph.
      if (h > 0) {
        std::string p;
        if (kind == Interference::Frustration)
          p = Ru("\r\nФрустрация:\r\n") + RowName(S) + Ru(" будет в ") + anglePrepositional(bestA) +
              connective(bestA) + partner(bestQ, bestA, mode);
        else
          p = Ru("\r\nЗапрет:\r\n") + RowName(bestQ) + Ru(" будет в ") + anglePrepositional(bestA) +
              connective(bestA) + partner(F, bestA, mode);
        p += Ru(" через ") + TimeSpanText(h);
        // After refranation the significators' aspect does not become exact, so the clause
        // comparing the two times is left out.
        if (!refranation)
          p += Ru(", т.е. раньше чем ") + angleName(angle) + " " + RowNameGenitive(F) +
               connective(angle) + partner(S, angle, mode) + Ru(" станет ") + W;
        text += p + ".\r\n";
      }
    }
    // The break follows the report, so interferences earlier on the day of the pair's own event
    // are still written.
    if (main.kind != StepEvent::Kind::None) break;
  }
  return text;
}

std::string declinationText(const ChartContext& chart, int a, int b, const HoraryOptions& options,
                            Interference kind, bool refranation) {
  if (!PairMoves(a, b)) return {};
  PositionMemo memo;
  int F, S;
  fastAndSlow(a, b, RowDeclinationMotionNow(chart, a), RowDeclinationMotionNow(chart, b), F, S);
  const double vF0 = RowDeclinationMotionNow(chart, F), vS0 = RowDeclinationMotionNow(chart, S);
  const double T0 = chart.store.currentChartT;
  std::string kindOfPair;
  ParallelKindText(chart, F, S, T0, kindOfPair);
  // The sign of the declinations at the chart moment picks preposition and case: opposite sides of
  // the equator take "к" with the dative, otherwise "с" with the instrumental. With F at 10 and S
  // at -12 the product is -120, hence "к".
  const std::string Jp = RowDeclinationAt(chart, F, T0) * RowDeclinationAt(chart, S, T0) < 0
                             ? Ru(" к ") + RowNameDative(S)
                             : Ru(" с ") + RowNameInstrumental(S);

  std::string text;
  bool found = false;
  int bestQ = 0;
  for (int k = 0; k < kMaxSearchDays; ++k) {
    double Ti = T0 + k * kDay;
    const StepEvent main = PairStepEvent(chart, F, S, 0, Approach::Declination, Ti, 1, true);

    double limit = Ti + kDay;
    double M = main.kind != StepEvent::Kind::None ? main.time : limit;
    double best = limit;
    // The third planet is tested against the significator it interferes with: the slow one in
    // frustration, the fast one in prohibition.
    int partnerOfQ = kind == Interference::Frustration ? S : F;
    for (int q = 1; q <= 12; ++q) {
      if (!candidate(q, F, S, kind)) continue;
      double speed = declinationSpeed(chart, q);
      bool fitsSpeed = kind == Interference::Frustration ? speed < std::fabs(vS0)
                                                         : speed > std::fabs(vF0);
      if (!fitsSpeed) continue;
      if (kind == Interference::Prohibition && !inAspectWithFast(chart, q, F)) continue;
      const StepEvent c = PairStepEvent(chart, partnerOfQ, q, 0, Approach::Declination, Ti, 1, false);
      if (c.kind == StepEvent::Kind::Exact && c.time < best) {
        best = c.time;
        bestQ = q;
        found = true;
      }
    }
    if (found && best < M) {
      // Whether the contact joins the same or opposite sides of the equator is known only from the
      // declinations at that moment, so the option boxes are consulted here and not before the
      // event search, as they are for longitudes.
      double product = RowDeclinationAt(chart, partnerOfQ, best) * RowDeclinationAt(chart, bestQ, best);
      double h = (best - T0) * 36525 * 24;
      if (parallelAllowed(options, bestQ, product) && h > 0) {
        std::string phrase;
        std::string p;
        if (kind == Interference::Frustration) {
          // The first row passed is the one named at the head of the sentence: S here, the third
          // planet in prohibition.
          ParallelPartnerText(chart, S, bestQ, best, phrase);
          p = Ru("\r\nФрустрация:\r\n") + RowName(S) + Ru(" будет ") + phrase;
        } else {
          ParallelPartnerText(chart, bestQ, F, best, phrase);
          p = Ru("\r\nЗапрет:\r\n") + RowName(bestQ) + Ru(" будет ") + phrase;
        }
        p += Ru(" через ") + TimeSpanText(h);
        if (!refranation)
          p += Ru(", т.е. раньше чем ") + kindOfPair + " " + RowNameGenitive(F) + Jp +
               Ru(" станет точной");
        text += p + ".\r\n";
      }
    }
    if (main.kind != StepEvent::Kind::None) break;
  }
  return text;
}

}  // namespace

// The significators may come in either order, since the search ranks them itself. The result is
// empty when the pair fails PairMoves or nothing interferes; the refranation flag changes only the
// wording.
std::string FrustrationText(const ChartContext& chart, int a, int b, int angle, int mode,
                            const HoraryOptions& options, bool refranation) {
  return longitudeText(chart, a, b, angle, mode, options, Interference::Frustration, refranation);
}

std::string ProhibitionText(const ChartContext& chart, int a, int b, int angle, int mode,
                            const HoraryOptions& options, bool refranation) {
  return longitudeText(chart, a, b, angle, mode, options, Interference::Prohibition, refranation);
}

std::string ParallelFrustrationText(const ChartContext& chart, int a, int b, const HoraryOptions& options,
                                    bool refranation) {
  return declinationText(chart, a, b, options, Interference::Frustration, refranation);
}

std::string ParallelProhibitionText(const ChartContext& chart, int a, int b, const HoraryOptions& options,
                                    bool refranation) {
  return declinationText(chart, a, b, options, Interference::Prohibition, refranation);
}

}  // namespace vm::horary
