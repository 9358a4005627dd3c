/*
 * Places a single moving point, chosen by a code, for the moment held in the store's radix and
 * measured from the current chart. Transits and progressions look the point up at the real or the
 * scaled time, while directions and profections add one arc to a longitude or cusp of the chart.
 * Both ways also fill a slightly later position beside the first, in the store's moving-point
 * fields.
 */
#include "chart/movingpoint.h"

#include "chart/bodypositions.h"
#include "chart/chartresults.h"
#include "core/points.h"
#include "core/calendar.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/houses.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/words.h"

#include <cmath>
#include <cstdlib>

namespace vm {
namespace {

// The body that a transit or progression code 1..12, 91..98 moves; NoBody otherwise (the
// Part of Fortune is no moving point).
BodyIndex bodyOfCode(int code) {
  return code == object::PartOfFortune.value ? NoBody : BodyOfObjectCode(ObjectCode(code));
}

struct PointAt {
  double longitude;
  double latitude;
};

// Longitude and latitude of a code at T; nothing for codes outside the table.
bool pointAt(const KindSettings& kind, int code, double T, double Tn, PointAt& p) {
  if (code == kMovingLifePoint) {
    // The elapsed days times 30/7, a sign every seven days. On progressed time, where a day stands
    // for a year, that is a sign in seven years: 21 years give 90 degrees.
    p = {Norm360((T - Tn) * 36525 * 30 / 7), 0};
    return true;
  }
  BodyIndex b = bodyOfCode(code);
  if (b == NoBody) return false;
  p = {BodyLongitudeAt(kind, b, T), BodyLatitudeAt(kind, b, T)};
  return true;
}

// The progressed moment as a civil universal time: the natal moment plus the progressed
// interval in whole seconds, carried by minutes.
CivilDateTime progressedMoment(const ChartData& c, double Tm, double Tn) {
  long long S = std::llround((Tm - Tn) * 86400.0 * 36525.0) + c.moment.second;
  long long minute = S / 60 + c.moment.minute;  // truncation toward zero
  long long second = S - 60 * (minute - c.moment.minute);
  // Truncation leaves a negative rest when going backwards: S = -90 from minute 10 gives minute 9
  // and second -30, put right here as minute 8, second 30.
  if (second < 0) {
    second += 60;
    --minute;
  }
  CivilDateTime d{c.moment.day, c.moment.month, c.moment.year, c.moment.hour, static_cast<int>(minute), static_cast<int>(second)};
  NormalizeDateMinute(d.day, d.month, d.year, d.hour, d.minute);
  return d;
}

void transitOrProgression(ChartStore& s, int code, double Tm, double TL, double Tn) {
  ChartPositions& p = s.positions;
  const KindSettings& kind = s.settings.kind;
  // Starts from the stored longitudes at latitude 0, so a code without a point keeps its
  // longitudes and the declinations below still have input.
  PointAt now{p.movingPointLongitude, 0}, later{p.movingPointLaterLongitude, 0};
  int point = std::abs(code);
  if (pointAt(kind, point, Tm, Tn, now) && pointAt(kind, point, TL, Tn, later)) {
    p.movingPointLongitude = now.longitude;
    p.movingPointLaterLongitude = later.longitude;
  }
  p.movingPointDeclination = DeclinationOfPoint(p.movingPointLongitude, now.latitude, TrueObliquityOfDate(Tm));
  p.movingPointLaterDeclination =
      DeclinationOfPoint(p.movingPointLaterLongitude, later.latitude, TrueObliquityOfDate(TL));
}

void arcDirection(const ChartContext& ctx, SecondChartKind kind, int code, double Tm, double Tn) {
  ChartStore& s = ctx.store;
  ChartPositions& p = s.positions;
  double arc = 0;
  switch (kind) {
    // T runs in centuries, so 3000 means 30 degrees a year and 100 means one: after 2.5 years the
    // arcs are 75 and 2.5.
    case SecondChartKind::Profections: arc = (Tm - Tn) * 3000; break;
    case SecondChartKind::DegreeDirections: arc = (Tm - Tn) * 100; break;
    case SecondChartKind::SolarArcDirections:
    case SecondChartKind::Transits:
    case SecondChartKind::Progressions:
    case SecondChartKind::None:
      // The Sun's travel over as many days as years have passed. Norm180 handles the crossing of 0
      // degrees: from 359.5 to 0.5 the arc is 1, not -359.
      arc = Norm180(EphemerisLongitude(body::Sun, Tn + (Tm - Tn) / 365.25) - p.longitude[body::Sun]);
      break;
  }
  if (code >= 1 && code <= 12) {
    p.movingPointLongitude = Norm360(p.longitude[BodyIndex(code)] + arc);
  } else if (code > 70) {
    // Codes above 70 are cusps, 71 being the first, worked out for the chart's own moment and
    // place.
    const ChartData& c = ctx.chart;
    double cusp = HouseCusp(ChartObliquity(Tn), c.coordinates, code - 70, s.chartArmc,
                            s.houseSystemInUse);
    p.movingPointLongitude = Norm360(cusp + arc);
  }
  p.movingPointLaterLongitude = Norm360(p.movingPointLongitude + 4e-7);
}

}  // namespace

void ComputeMovingPoint(const ChartContext& ctx, SecondChartKind kind, int code) {
  using K = SecondChartKind;
  ChartStore& s = ctx.store;
  ChartResults& r = ctx.results;
  const RadixChart& m = s.radix;  // the moving moment; its seconds are not used
  const double Tn = s.currentChartT;
  double Tm = JulianCenturiesET(m.moment.day, m.moment.month, m.moment.year, m.moment.hour, m.moment.minute, 0);
  r.movingWeekday = WeekdayOfDate(m.moment.day, m.moment.month, m.moment.year);
  WeekdayShortName(r.movingWeekday, r.movingWeekdayName);
  double TL = Tm + kLaterT;

  switch (kind) {
    case K::Progressions: {
      // A progression code is never 0; should one come, it progresses forwards.
      int sign = code < 0 ? -1 : 1;
      // A year becomes a day from the chart's moment, so 30 years give 30 days. A negative code
      // counts them backwards, and TL below must step the same way.
      Tm = Tn + sign * (Tm - Tn) / 365.25;
      r.progressedDateTime = progressedMoment(ctx.chart, Tm, Tn);
      TL = Tm + sign * kLaterT;
      transitOrProgression(s, code, Tm, TL, Tn);
      break;
    }
    case K::Transits: transitOrProgression(s, code, Tm, TL, Tn); break;
    case K::Profections:
    case K::DegreeDirections:
    case K::SolarArcDirections: arcDirection(ctx, kind, code, Tm, Tn); break;
    case K::None: break;
  }
}

}  // namespace vm
