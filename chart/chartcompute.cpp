#include "chart/chartcompute.h"

#include "chart/bodylist.h"
#include "chart/bodypositions.h"
#include "chart/chartaccessors.h"
#include "chart/chartcontext.h"
#include "chart/chartcusps.h"
#include "chart/judgedchart.h"
#include "chart/chartresults.h"
#include "chart/criticaldegree.h"
#include "chart/derivedpoints.h"
#include "chart/horaryresults.h"
#include "chart/longitudetext.h"
#include "chart/missingbodies.h"
#include "chart/movingpoint.h"
#include "chart/mutualreception.h"
#include "chart/planetaryhour.h"
#include "chart/planetrowresults.h"
#include "chart/radixchart.h"
#include "chart/voidmoon.h"
#include "core/calendar.h"
#include "chartdata/currentchart.h"
#include "core/bodies.h"
#include "core/glyphs.h"
#include "core/houses.h"
#include "core/rounding.h"
#include "core/timebase.h"
#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vm {
namespace {

// Bodies computed by the ephemeris routines, all but the Part of Fortune. The lights first:
// the library works the osculating apogee out from the Moon, and asked for the Moon after it
// answers with a place up to 0.05" from its own (the Moon is kept as first given).
constexpr BodyIndex kEphemerisBodies[] = {
    body::Moon, body::Sun, body::Proserpina, body::BlackMoon, body::Selena, body::Vesta, body::Juno,
    body::Pallas, body::Ceres, body::Chiron, body::NorthNode, body::SouthNode, body::Mercury, body::Venus, body::Mars,
    body::Jupiter, body::Saturn, body::Uranus, body::Neptune, body::Pluto};

// Bodies whose motion letter comes from their own later position.
constexpr BodyIndex kRetrogradeBodies[] = {
    body::Mercury, body::Venus, body::Mars, body::Jupiter, body::Saturn,
    body::Uranus, body::Neptune, body::Pluto, body::Chiron, body::Ceres,
    body::Pallas, body::Vesta, body::Juno, body::BlackMoon, body::Proserpina,
    body::Selena};

using K = ChartKind;

// The Sun and the Moon are seen from the place when the horizontal parallax is on and
// the chart has houses.
bool topocentricLights(const ChartContext& ctx) {
  const ChartStore& s = ctx.store;
  return s.settings.kind.horizontalParallax == 1 && HasHouses(s.houseSystemInUse);
}

double lightAt(const ChartContext& ctx, BodyIndex b, double T) {
  const ChartData& c = ctx.chart;
  const double armc = ctx.store.chartArmc;
  if (!topocentricLights(ctx)) return b == body::Sun ? EphemerisLongitude(body::Sun, T) : EphemerisLongitude(body::Moon, T);
  return b == body::Sun ? TopocentricSunLongitude(c.coordinates, T, armc)
                        : TopocentricMoonLongitude(c.coordinates, T, armc);
}

double moonLatitudeAt(const ChartContext& ctx, double T) {
  const ChartData& c = ctx.chart;
  if (!topocentricLights(ctx)) return EphemerisLatitude(body::Moon, T);
  return TopocentricMoonLatitude(c.coordinates, T, ctx.store.chartArmc);
}

double partOfFortuneNow(const ChartContext& ctx) {
  const ChartStore& s = ctx.store;
  const ChartData& c = ctx.chart;
  if (s.settings.kind.horizontalParallax == 1)
    return PartOfFortuneTopocentric(s.settings.kind, c.coordinates, s.currentChartT, s.houseSystemInUse);
  return PartOfFortune(s.settings.kind, c.coordinates, s.currentChartT, s.houseSystemInUse);
}

void localChartTime(const ChartContext& ctx) {
  ChartResults& r = ctx.results;
  const ChartData& c = ctx.chart;
  CivilDateTime t = c.moment;
  // An offset of 99 means "not given": the chart's own time stands.
  t.second += c.offsetSeconds == kOffsetNotGiven ? 0 : c.offsetSeconds;
  NormalizeDateTime(t.day, t.month, t.year, t.hour, t.minute, t.second);
  r.localChartTime = t;
  r.localWeekday = WeekdayOfDate(t.day, t.month, t.year);
}

void bodiesNow(const ChartContext& ctx) {
  ChartStore& s = ctx.store;
  ChartPositions& p = s.positions;
  const double T = s.currentChartT;
  // The speed first: the library gives the body's place with it, which the longitude then
  // takes from the positions kept; the missing points are judged from those places too.
  for (BodyIndex b : kEphemerisBodies) {
    p.speed[b] = BodySpeedAt(s.settings.kind, b, T);
    p.longitude[b] = b == body::Sun || b == body::Moon ? lightAt(ctx, b, T)
                                                       : BodyLongitudeAt(s.settings.kind, b, T);
  }
  MarkMissingBodies(p.missing, T);
  p.longitude[body::PartOfFortune] = partOfFortuneNow(ctx);
}

void latitudes(const ChartContext& ctx) {
  ChartStore& s = ctx.store;
  ChartPositions& p = s.positions;
  for (BodyIndex b : kEphemerisBodies)
    p.latitude[b] = b == body::Moon ? moonLatitudeAt(ctx, s.currentChartT)
                                    : BodyLatitudeAt(s.settings.kind, b, s.currentChartT);
}

void declinations(const ChartContext& ctx) {
  ChartPositions& p = ctx.store.positions;
  const ObliquityTrig eps(TrueObliquityOfDate(ctx.store.currentChartT));
  for (BodyIndex b : kEphemerisBodies) p.declination[b] = DeclinationOfPoint(p.longitude[b], p.latitude[b], eps);
  constexpr int kAngleCusps[4] = {1, 10, 7, 4};
  for (int i = 0; i < 4; ++i) p.angleDeclination[i] = DeclinationOfPoint(p.cusp[kAngleCusps[i]], 0, eps);
}

// What the chart asks of the library at its later moment: the obliquity, and the Moon seen from
// the place when the parallax is on (its parallax turns with the hour, so it is worked out again
// there). Asked before the bodies of the chart's moment (the chart's opening asks the obliquity
// first and keeps it): the library keeps the nutation of one moment (with its speed once a body's
// speed is asked), so every call at the chart's moment that follows, the bodies' and the stars',
// shares one working of it.
struct LaterMoment {
  double obliquity = 0;
  double moonLongitude = 0, moonLatitude = 0;  // seen from the place, when the parallax is on
};

LaterMoment laterMoment(const ChartContext& ctx) {
  ChartStore& s = ctx.store;
  s.currentChartLaterT = s.currentChartT + kLaterT;
  const double TL = s.currentChartLaterT;
  LaterMoment later{TrueObliquityOfDate(TL)};
  if (topocentricLights(ctx)) later = {later.obliquity, lightAt(ctx, body::Moon, TL), moonLatitudeAt(ctx, TL)};
  return later;
}

// The bodies a moment later, moved on by their speeds at the chart's moment; the Moon seen
// from the place is the one worked out at the later moment (the Sun's later place stays the
// geocentric one). The later latitudes go to the later declinations.
BodyValues<double> bodiesLater(const ChartContext& ctx, const LaterMoment& laterMoon) {
  ChartStore& s = ctx.store;
  ChartPositions& p = s.positions;
  const double T = s.currentChartT;
  BodyValues<double> laterLatitude{};
  for (BodyIndex b : kEphemerisBodies) {
    if (b == body::Moon && topocentricLights(ctx)) {
      p.laterLongitude[b] = laterMoon.moonLongitude;
      laterLatitude[b] = laterMoon.moonLatitude;
      continue;
    }
    const EclipticPlace later = BodyPlaceAfterStep(s.settings.kind, b, T, kLaterT);
    p.laterLongitude[b] = later.longitude;
    laterLatitude[b] = later.latitude;
  }
  return laterLatitude;
}

void laterDeclinations(const ChartContext& ctx, const BodyValues<double>& laterLatitude, double laterObliquity) {
  ChartPositions& p = ctx.store.positions;
  const ObliquityTrig obliquity(laterObliquity);
  for (BodyIndex b : kEphemerisBodies)
    p.laterDeclination[b] = DeclinationOfPoint(p.laterLongitude[b], laterLatitude[b], obliquity);
}

// How far the Moon moves from the Sun in the step to the later moment: the Moon's place now
// and later as the chart has it (seen from the place when the parallax is on) and the Sun's
// geocentric later place. Taken before a return or a mutual reception puts other places in
// the lights' stead.
double lightsMotionOf(const ChartContext& ctx, double moonNow) {
  const ChartPositions& p = ctx.store.positions;
  const double sunNow = EphemerisLongitude(body::Sun, ctx.store.currentChartT);
  return Norm180(p.laterLongitude[body::Moon] - moonNow) - Norm180(p.laterLongitude[body::Sun] - sunNow);
}

// The Part of Fortune a moment later. It keeps its distance from the Ascendant as the Moon
// moves from the Sun (the other way round under the night formula), and travels with the
// Ascendant, which in the horary kinds stands still and elsewhere moves on by the cusps'
// step: so the wheel and the table judge its aspects by the motion of the lights.
void laterPartOfFortune(const ChartContext& ctx, ChartKind kind, double lightsMotion) {
  ChartStore& s = ctx.store;
  ChartPositions& p = s.positions;
  // The search chart takes the Part as a fixed point of the question, which the Moon
  // approaches and leaves (its last conjunction with the Moon is counted so).
  if (kind == K::SearchHorary) {
    p.laterLongitude[body::PartOfFortune] = p.longitude[body::PartOfFortune];
    return;
  }
  const double sunNow = EphemerisLongitude(body::Sun, s.currentChartT);
  const bool night = s.settings.kind.partOfFortuneFormula != 0 && Norm360(ChartAscendant(s) - sunNow) > 180;
  const double ascendantStep = ChartKindRowOf(kind).horary ? 0 : kCuspLaterStep;
  p.laterLongitude[body::PartOfFortune] =
      Norm360(p.longitude[body::PartOfFortune] + ascendantStep + (night ? -lightsMotion : lightsMotion));
}

void retrogradeMarks(const ChartContext& ctx) {
  ChartPositions& p = ctx.store.positions;
  for (BodyIndex b : kRetrogradeBodies)
    p.retrogradeMark[b] = RetrogradeMarkOf(p.longitude[b], p.laterLongitude[b]);
}

void cuspTexts(const ChartContext& ctx, ChartKind kind) {
  const ChartStore& s = ctx.store;
  ChartResults& r = ctx.results;
  const ChartData& c = ctx.chart;
  const ChartObliquity ob(s.currentChartT);
  const bool marked = ChartKindRowOf(kind).criticalDegrees;
  auto text = [marked](double longitude) {
    std::string t;
    LongitudeInSignDmsText(t, longitude);
    if (marked) t += CriticalDegreeMark(longitude);
    return t;
  };
  for (int n = 1; n <= 12; ++n) {
    double cusp = HouseCusp(ob, c.coordinates, n <= 6 ? n : n - 6, s.chartArmc, s.houseSystemInUse);
    cusp = Norm360(cusp + (n <= 6 ? 0 : 180) + s.positions.cuspShift);
    r.cuspRowTexts[n] = text(cusp);
    r.cuspSignGlyphs[n] = static_cast<unsigned char>(SignGlyph(cusp));
  }
  r.cuspRowTexts[13] = text(s.positions.vertex);
  r.cuspSignGlyphs[13] = static_cast<unsigned char>(SignGlyph(s.positions.vertex));
  r.ascendantRowText = text(s.positions.ascendant);
  r.ascendantSignGlyph = static_cast<unsigned char>(SignGlyph(s.positions.ascendant));
  r.chartDeltaT = DeltaT(s.currentChartT);
}

AspectSearchSettings aspectSearchSettings(const ChartComputeInput& in) {
  AspectSearchSettings a = in.aspects;
  a.movingPointCode = in.mode.movingPointCode;
  return a;
}

void horaryResults(const ChartContext& ctx, const ChartComputeInput& in, ChartComputeOutcome& out) {
  ChartResults& r = ctx.results;
  const ChartKind kind = in.mode.displayedChartKind();
  // The strongest planets and the lost object's houses go by the judged houses, where the
  // cusps are the polar system's as the judgement reads them.
  if (ChartKindRowOf(kind).horary) {
    const JudgedChart judged(ctx);
    FindStrongestPlanets(judged.context());
    r.moonAspectText = MoonAspectSequence(r.moonAspectText);
    if (kind == K::SearchHorary) {
      ScoreSearchSignificators(judged.context(), in.thirdPersonHouse, in.lostObjectSignificator);
      PlaceLostObject(judged.context());
    }
  }
  out.runElectionRules = kind == K::Election && in.timeDynamicsVisible;
  out.runRadixAnalysisRules = kind == K::Natal && in.timeDynamicsVisible &&
                              in.timeDynamicsSaveButtonReadsSave && in.chartAnalysisChecked;
}

}  // namespace

std::string SiderealTimeText(double armc) {
  double hours = armc / 15;
  double minutesOfTime = armc * 4;
  return TwoDigitText(TruncToInt(hours)) + ":" +
         TwoDigitText(TruncToInt((hours - std::trunc(hours)) * 60)) + ":" +
         TwoDigitText(RoundHalfEven((minutesOfTime - std::trunc(minutesOfTime)) * 60));
}

ChartComputeOutcome ComputeChart(const ChartContext& ctx, const ChartComputeInput& in,
                                 const ChartComputeFiles& files) {
  ChartStore& s = ctx.store;
  ChartPositions& p = s.positions;
  ChartResults& r = ctx.results;
  const ChartData& c = ctx.chart;
  ChartComputeOutcome out;
  out.callerMode = in.callerMode;
  const ChartKind kind = in.mode.displayedChartKind();
  const bool radixBeside = RadixShownBesideReturn(in.mode);
  if (radixBeside && !files.radixRecord)
    throw std::invalid_argument("A return shown with its radix needs the radix record");

  // The settings.
  s.mode = in.mode;
  s.settings = files.settings;

  if (kind != K::Live) localChartTime(ctx);
  if (in.mode.hasMovingChart()) ComputeMovingPoint(ctx, in.mode.secondChartKind, in.mode.movingPointCode);

  r.aspectDrawing.clear();
  r.drawingDirection = in.wheelRotation >= 0 ? 1 : -1;

  const LaterMoment later = laterMoment(ctx);
  bodiesNow(ctx);
  const double moonNow = p.longitude[body::Moon];
  const int rulership = s.settings.kind.rulershipSystem;
  BodyValues<double> exchanged, exchangedLater;
  if (in.swapAtMutualReception) exchanged = ExchangedByReception(p.longitude, p.longitude, rulership);

  r.voidMoonText = ChartKindRowOf(kind).voidMoon ? VoidOfCourseMoonText(s) : "  ";
  r.utWeekday = WeekdayOfDate(c.moment.day, c.moment.month, c.moment.year);
  if (radixBeside) ComputeRadixBesideReturn(ctx, {in.mode.returnKindLabel, in.mode.steConjunctionFlag, *files.radixRecord});

  latitudes(ctx);
  if (kind == K::SolarReturn && !in.mode.steConjunctionFlag)
    p.longitude[body::Sun] = EphemerisLongitude(body::Sun, s.radix.T);
  if (kind == K::LunarReturn) p.longitude[body::Moon] = EphemerisLongitude(body::Moon, s.radix.T);
  declinations(ctx);
  const BodyValues<double> laterLatitude = bodiesLater(ctx, later);
  const double lightsMotion = lightsMotionOf(ctx, moonNow);

  if (in.swapAtMutualReception) {
    exchangedLater = ExchangedByReception(p.laterLongitude, p.longitude, rulership);
    for (BodyIndex b : body::Planets()) {
      p.longitude[b] = exchanged[b];
      p.laterLongitude[b] = exchangedLater[b];
    }
  }
  ComputeAscendant(p, s.currentChartT, c.coordinates, s.chartArmc, s.houseSystemInUse);
  laterPartOfFortune(ctx, kind, lightsMotion);
  laterDeclinations(ctx, laterLatitude, later.obliquity);
  retrogradeMarks(ctx);

  if (!radixBeside) FindAspects(ctx, aspectSearchSettings(in), in.wheelRotation);

  r.houseSystemCaption = HouseSystemCaption(s.houseSystemInUse);
  r.siderealTimeText = SiderealTimeText(s.chartArmc);
  p.vertex = VertexOfArmc(ChartObliquity(s.currentChartT), c.coordinates, s.chartArmc);
  CopyCuspsForDrawing(s);
  cuspTexts(ctx, kind);

  FillBodyList(ctx, {in.strengthColumnAllowed, in.archiveWriteFlag});

  if (out.callerMode == CallerMode::CommittedChart) out.callerMode = CallerMode::OpenChart;

  FillPlanetRowTexts(ctx);
  FillDayAndHourRulers(ctx);
  horaryResults(ctx, in, out);
  return out;
}

}  // namespace vm
