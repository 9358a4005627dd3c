/*
 * Finds the arcs that carry each planet, or a point at an aspect angle from it, to the twelve
 * house cusps, and sorts the resulting events by date. ComputeEquatorialArcs walks over planets,
 * cusps and angles, takes a direct and a converse arc from EquatorialArc, corrects each with a key
 * from the Sun's motion, turns it into a moment and lets RouteArcEvent file the text line. Moments
 * are in Julian centuries, arcs in degrees.
 */
#include "forecast/longterm/equatorialarcs.h"

#include "core/aspects.h"
#include "core/houses.h"
#include "core/bodies.h"
#include "core/timebase.h"
#include "core/universalmoment.h"
#include "core/words.h"
#include "forecast/longterm/longtermstate.h"

#include <cmath>

namespace vm {
namespace {

struct PointPlace {
  double longitude, latitude;
};

// The planet at a moment a few minutes of arc from birth: the fast bodies move, the slow
// ones keep their natal place.
PointPlace planetAt(const EquatorialArcChart& chart, BodyIndex b, double T,
                    const EphemerisSource& eph) {
  // Relies on the order of the body indexes: whatever comes after Mars keeps its natal place and
  // costs no ephemeris call. Of the rest, only the Moon gets a fresh latitude as well.
  if (b > body::Mars) return {chart.longitudes[b], chart.latitudes[b]};
  const double longitude = eph.longitude(LibraryBodyOf(b), T);
  if (b == body::Moon) return {longitude, eph.latitude(LibraryBody::Moon, T)};
  return {longitude, b == body::Sun || body::IsNode(b) ? 0 : chart.latitudes[b]};
}

// Expects 0 to 360 and gives the signed equivalent: 350 becomes -10, while 180 stays 180.
double signedHalf(double x) { return x > 180 ? x - 360 : x; }

}  // namespace

// Works in two passes: the natal place gives a first arc m, then the planet is taken again at the
// moment m corresponds to and the arc is measured anew. The cusp offset counts from the tenth
// cusp, 30 degrees for each house.
ArcPair EquatorialArc(const EquatorialArcChart& chart, int cusp, int angle, BodyIndex planet,
                      const EphemerisSource& eph) {
  const ChartObliquity ob(chart.birthT);
  const double cuspOffset = 30.0 * (cusp - 10);
  const double armc = chart.birthArmc;
  auto ascension = [&](PointPlace p) {
    return PlacidusCuspAscension(ob, cusp, chart.birthPlace, Norm360(angle + p.longitude),
                                 p.latitude);
  };
  const PointPlace natal{chart.longitudes[planet], chart.latitudes[planet]};
  const double m = signedHalf(Norm360(ascension(natal) - armc - cuspOffset));

  ArcPair arcs;
  // A full turn of 360 degrees counts as one day and 36525 days as one century, so m = 90 moves
  // the moment by a quarter of a day.
  const PointPlace direct = planetAt(chart, planet, chart.birthT + m / 360 / 36525, eph);
  arcs.direct = Norm360(ascension(direct) - armc - cuspOffset);

  // Brings -m into the half circle: m = 30 gives 330, then -30.
  double w = 360 - m;
  if (w > 180) w -= 360;
  const PointPlace converse = planetAt(chart, planet, chart.birthT - w / 360 / 36525, eph);
  const double z = ascension(converse);
  arcs.converse = Norm360(cuspOffset + armc - z);
  // A negative ascension means there is no usable value, and it voids both arcs; the test must
  // therefore follow both assignments.
  if (z < 0) arcs.direct = arcs.converse = kNoArc;
  return arcs;
}

// Moves the Sun by the arc along the equator, converts back to the ecliptic, and subtracts the
// Sun's real longitude as many days after birth as the arc has degrees. The signed difference is
// the correction in degrees. The Sun is read straight from the library, not through an
// EphemerisSource.
double ForwardArcKey(const EquatorialArcChart& chart, double arc) {
  double sun = chart.longitudes[body::Sun];
  const double eps = TrueObliquityOfDate(chart.birthT);
  double ra = EclipticToRightAscension(sun, eps) + arc;
  const double a = RightAscensionToEcliptic(ra, eps);
  const double s = EphemerisLongitude(body::Sun, chart.birthT + arc / 36525);
  return signedHalf(Norm360(a - s));
}

// Mirror of ForwardArcKey: the arc is taken off, the Sun is read that many days before birth, and
// the difference is reversed.
double BackwardArcKey(const EquatorialArcChart& chart, double arc) {
  double sun = chart.longitudes[body::Sun];
  const double eps = TrueObliquityOfDate(chart.birthT);
  double ra = EclipticToRightAscension(sun, eps) - arc;
  const double a = RightAscensionToEcliptic(ra, eps);
  const double s = EphemerisLongitude(body::Sun, chart.birthT - arc / 36525);
  return signedHalf(Norm360(s - a));
}

std::string ArcCuspLabel(int cusp) {
  static const char* const kLabels[13] = {"", "A\xE5", "II", "III", "IC", "V", "VI",
                                          "D\xE5", "VIII", "IX", "MC", "XI", "XII"};
  return cusp >= 1 && cusp <= 12 ? kLabels[cusp] : "";
}

std::string DirectArcLine(const EquatorialArcChart& chart, int cusp, int angle, BodyIndex planet) {
  std::string line(1, CuspContactMark(chart.marks, cusp, angle, planet));
  line += " " + ArcCuspLabel(cusp) + " " + AspectGlyphOfAngle(angle) + " " + PlanetGlyph(planet);
  return line;
}

// Same parts as the direct line, but with the planet first and the cusp last.
std::string ConverseArcLine(const EquatorialArcChart& chart, int cusp, int angle, BodyIndex planet) {
  std::string line(1, CuspContactMark(chart.marks, cusp, angle, planet));
  line += std::string(" ") + PlanetGlyph(planet) + " " + AspectGlyphOfAngle(angle) + " " +
          ArcCuspLabel(cusp);
  return line;
}

std::string ArcDateLine(double C) {
  const CivilDateTime m = UniversalMomentOf(C);
  return "(" + TwoDigitText(m.month) + "." + std::to_string(m.year) + ")";
}

// Counts calendar months from 1 and ignores the day: from November 2023 to February 2024 is 12 + 2
// - 11 + 1 = 4.
int CalendarMonthOfPeriod(double tFrom, double C) {
  const CivilDateTime from = UniversalMomentOf(tFrom), at = UniversalMomentOf(C);
  return (at.year - from.year) * 12 + at.month - from.month + 1;
}

// An event inside the period, both ends included, goes to its month without a date; one within the
// window before or after goes to that list as two entries, line then date. Anything farther away
// is dropped, as is a month number above kArcMonthFiles.
void RouteArcEvent(EquatorialArcEvents& events, const std::string& line, double C, int angle,
                   double tFrom, double tTo) {
  const double window = angle == 0 ? kConjunctionWindow : kAspectWindow;
  if (tFrom - window < C && C < tFrom) {
    events.before.push_back(line);
    events.before.push_back(ArcDateLine(C));
  }
  if (tTo < C && C < tTo + window) {
    events.after.push_back(line);
    events.after.push_back(ArcDateLine(C));
  }
  if (tFrom <= C && C <= tTo) {
    const int k = CalendarMonthOfPeriod(tFrom, C);
    if (k >= 1 && k <= kArcMonthFiles) events.months[k].push_back(line);
  }
}

EquatorialArcEvents ComputeEquatorialArcs(const EquatorialArcChart& chart, double tFrom,
                                          double tTo, const std::function<void(BodyIndex)>& progress,
                                          const EphemerisSource& eph) {
  EquatorialArcEvents events;
  const bool forward = tTo > chart.birthT;
  // One degree stands for one year, hence the division by 100: an arc of 30 with a key of 0.5 lies
  // 30.5 years, or 0.305 centuries, from birth. The direction depends on whether the period ends
  // after birth.
  auto moment = [&](double arc, double key) {
    return forward ? chart.birthT + (arc + key) / 100 : chart.birthT - (arc + key) / 100;
  };
  for (BodyIndex planet : body::Planets()) {
    if (progress) progress(planet);
    const bool node = body::IsNode(planet);
    for (int cusp = 1; cusp <= 12; ++cusp) {
      for (int angle : kArcAngles) {
        // Nodes are taken in conjunction only.
        if (node && angle != 0) continue;
        const ArcPair arcs = EquatorialArc(chart, cusp, angle, planet, eph);
        if (arcs.direct < kArcLimit) {
          const double C = moment(arcs.direct, ForwardArcKey(chart, arcs.direct));
          RouteArcEvent(events, DirectArcLine(chart, cusp, angle, planet), C, angle, tFrom, tTo);
        }
        if (arcs.converse < kArcLimit) {
          // A converse arc is dated twice, with the forward and the backward key, so the same line
          // can be filed under two moments.
          const std::string line = ConverseArcLine(chart, cusp, angle, planet);
          RouteArcEvent(events, line, moment(arcs.converse, ForwardArcKey(chart, arcs.converse)),
                        angle, tFrom, tTo);
          RouteArcEvent(events, line, moment(arcs.converse, BackwardArcKey(chart, arcs.converse)),
                        angle, tFrom, tTo);
        }
      }
    }
  }
  return events;
}

}  // namespace vm
