/*
 * Builds one chart of a synastry pair from its archive line and derives what depends on both
 * charts. ReadSynastryChart fills only the recorded data; ComputeSynastryChart then sets the time,
 * house systems, positions, cusps and weights in place, and the return and element functions read
 * those results. Both charts must therefore be computed before PriorSolarReturn, ReturnPlaceRuleOf
 * or SynastryElementLine is called. Positions are indexed by synastry point, and OfBody converts
 * from a body index.
 */
#include "synastry/synastrychart.h"

#include "chart/planetstrength.h"
#include "chart/settingsfiles.h"
#include "chart/techniquehousesystems.h"
#include "chartdata/archive.h"
#include "core/chartsex.h"
#include "core/bodies.h"
#include "core/cp1251.h"
#include "core/ephemeris.h"
#include "core/fields.h"
#include "core/houses.h"
#include "core/sunreturn.h"
#include "core/timebase.h"
#include "core/universalmoment.h"
#include "core/words.h"
#include "forecast/daily/daysignificance.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vm {
namespace {

constexpr BodyIndex kAsteroids[] = {body::Ceres, body::Pallas, body::Juno, body::Vesta};

eph::Position ephemerisAt(double T, int body) { return eph::Calc(JulianDayET(T), body); }

// The bodies of one chart by the synastry's own options.
struct SynastryBodyKinds {
  bool oscillatingApogee = false;  // " Лилит " 1
  bool selenaOpposite = false;     // " Селена " 1
  bool selenaLatitude = false;     // " Селена " not 0
  bool trueNode = false;           // " Лунные Узлы " not 0
};

// The Selena setting feeds two flags: kind 1 affects both longitude and latitude, any other
// nonzero kind the latitude only.
SynastryBodyKinds bodyKindsOf(const KindSettings& s) {
  return {s.blackMoonKind == 1, s.selenaKind == 1, s.selenaKind != 0, s.nodeKind != 0};
}

// Only the cusps vary between calls, so one chart can be weighed over two house systems. The
// chart's T and planet longitudes must be final by then.
BodyValues<double> weightsOver(const SynastryChart& c, const std::array<double, 13>& cusps) {
  const PlanetLongitudes L = SynastryPlanetLongitudes(c);
  Cusps C;
  for (int n = 1; n <= 12; ++n) C[n] = cusps[n];
  BodyValues<double> w;
  for (BodyIndex p : body::Planets()) w[p] = PlanetWeight(p, c.T, L, C);
  return w;
}

}  // namespace

BodyValues<double> SynastryPlanetLongitudes(const SynastryChart& c) {
  BodyValues<double> L;
  for (BodyIndex p : body::Planets()) L[p] = c.longitude[synastryPoint::OfBody(p)];
  return L;
}

// An id that is not in the archive gives nullopt. T, the ARMC and the positions are not computed
// here; ComputeSynastryChart has to follow.
std::optional<SynastryChart> ReadSynastryChart(const Lines& archive, std::string_view id) {
  const std::optional<size_t> at = FindArchiveLine(archive, id);
  if (!at) return std::nullopt;
  const ChartData d = ParseArchiveLine(archive[*at]);
  SynastryChart c;
  c.name = Trim(d.name);
  c.recordKind = d.recordKind;
  c.moment = d.moment;
  c.birthPlace = d.coordinates;
  c.place = Trim(d.place);
  c.id = std::string(ArchiveLineId(archive[*at]));
  c.sunShift = d.sunShift;  // read with '.' whatever the locale
  MonthNameGenitive(c.moment.month, c.monthName);
  return c;
}

KindSettings ReadSynastryOrbSet(const Lines& lines, const std::string& fileName) {
  KindSettings s;
  ReadKindSettingsLines(lines, s, fileName);
  // The sign is dropped because an aspect counts when its deviation is below the orb, and a
  // negative orb could admit nothing: -360 becomes 360.
  for (auto& row : s.orbTable.orbs)
    for (int& orb : row) orb = std::abs(orb);
  return s;
}

ChartKind SynastryPairKind(RecordKind firstKind, RecordKind secondKind) {
  return IsPersonRecord(firstKind) && IsPersonRecord(secondKind) ? ChartKind::CombinedPersons : ChartKind::CombinedWithEvent;
}

void ComputeSynastryChart(SynastryChart& c, const KindSettings& orbSet, const Lines& housesS,
                          HouseSystem polarHouseSystem) {
  namespace sp = synastryPoint;
  const SynastryBodyKinds kinds = bodyKindsOf(orbSet);
  const EarthPlace& at = c.birthPlace;
  c.T = JulianCenturiesET(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second);
  c.armc = ArmcOfDateTime(c.moment.day, c.moment.month, c.moment.year, c.moment.hour, c.moment.minute, c.moment.second, at);
  const double T = c.T;

  // House systems first: the Moon's parallax depends on the synastry-cusp system.
  static constexpr HouseTechnique kTechniques[4] = {
      HouseTechnique::PlanetsInHouses, HouseTechnique::SynastryCusps, HouseTechnique::NatalArcs,
      HouseTechnique::SolarArcs};
  // The index t ties together kTechniques, the lines of housesS and c.houseSystems, so their
  // orders must agree. If housesS has fewer than four lines, the rest are passed as empty.
  for (int t = 0; t < 4; ++t) {
    const std::string line = t < static_cast<int>(housesS.size()) ? housesS[t] : std::string();
    c.houseSystems[t] = TechniqueHouseSystem(kTechniques[t], line, at.latitude(), T,
                                             polarHouseSystem, c.houseSystems[t]);
  }
  const bool topocentric = orbSet.horizontalParallax != 0 && c.hasHouses();

  // Longitudes.
  auto& L = c.longitude;
  L.fill(0);
  L[sp::Sun] = EphemerisLongitude(body::Sun, T);
  L[sp::Moon] = topocentric ? TopocentricMoonLongitude(at, T, c.armc)
                            : EphemerisLongitude(body::Moon, T);
  L[sp::NorthNode] = ephemerisAt(T, kinds.trueNode ? eph::TrueNode : eph::MeanNode).longitude;
  L[sp::SouthNode] = Norm360(L[sp::NorthNode] + 180);
  for (BodyIndex p : Range(body::Mercury, body::Pluto)) L[sp::OfBody(p)] = EphemerisLongitude(p, T);
  L[sp::Chiron] = EphemerisLongitude(body::Chiron, T);
  L[sp::Proserpina] = ProserpinaLongitude(T);
  // Computed once and shared: the Black Moon takes its longitude and latitude, and Selena may be
  // derived from both.
  const eph::Position apogee = ephemerisAt(T, kinds.oscillatingApogee ? eph::OscuApogee
                                                                      : eph::MeanApogee);
  L[sp::BlackMoon] = apogee.longitude;
  // T is in Julian centuries, so the linear formula goes round the circle in about seven years: T
  // = 0 gives 139.1 and T = 0.01 gives about 190.53.
  L[sp::Selena] = kinds.selenaOpposite ? Norm360(apogee.longitude + 180)
                                       : Norm360(139.1 + 5143.33333 * T);
  for (BodyIndex a : kAsteroids) L[sp::OfBody(a)] = EphemerisLongitude(a, T);
  c.missing.fill(false);
  // A flagged point keeps its entry in the longitudes; MutualAspectLines skips it by this flag
  // alone.
  c.missing[sp::Chiron] = EphemerisAbsence(body::Chiron, T).has_value();
  for (BodyIndex a : kAsteroids) c.missing[sp::OfBody(a)] = EphemerisAbsence(a, T).has_value();

  // Ecliptic latitudes (the Sun, the nodes and Proserpina 0) and declinations.
  auto& B = c.latitude;
  B.fill(0);
  B[sp::Moon] = topocentric ? TopocentricMoonLatitude(at, T, c.armc)
                            : EphemerisLatitude(body::Moon, T);
  for (BodyIndex p : Range(body::Mercury, body::Pluto)) B[sp::OfBody(p)] = EphemerisLatitude(p, T);
  B[sp::Chiron] = EphemerisLatitude(body::Chiron, T);
  B[sp::BlackMoon] = apogee.latitude;
  // A point opposite the apogee has the opposite latitude. This holds for each nonzero kind, even
  // where the longitude came from the linear formula.
  B[sp::Selena] = kinds.selenaLatitude ? -apogee.latitude : 0.0;
  for (BodyIndex a : kAsteroids) B[sp::OfBody(a)] = EphemerisLatitude(a, T);
  const double eps = TrueObliquityOfDate(T);
  // Needs both longitude and latitude, so it follows them. It ends at LastBody, as the cusps and
  // the Vertex still have longitude 0 here.
  for (int p = 1; p <= sp::LastBody; ++p) c.declination[p] = DeclinationOfPoint(L[p], B[p], eps);

  // Cusps of the first three techniques.
  const ChartObliquity ob(T);
  // The solar arcs, the fourth technique, get a house system but no cusps here, because their
  // cusps belong to the return, and PriorSolarReturn needs this chart's Sun first.
  for (int t = 0; t < 3; ++t) {
    auto& cusps = c.cusps[t];
    cusps.fill(0);
    for (int n = 1; n <= 6; ++n) {
      // Six cusps are enough, since the others lie opposite: cusp 1 at 200 puts cusp 7 at 20. Slot
      // 0 stays 0.
      cusps[n] = HouseCusp(ob, at, n, c.armc, c.houseSystems[t]);
      cusps[n + 6] = Norm360(cusps[n] + 180);
    }
  }

  // The Part of Fortune over the synastry-cusp system.
  {
    const HouseSystem system = c.houseSystems[static_cast<int>(SynastryTechnique::SynastryCusps)];
    // The ARMC is taken anew from T and not from c.armc, so the Ascendant and the topocentric Moon
    // are worked out again and need not equal the stored values to the last digit.
    const double armcOfT = ArmcOfCenturies(at, T);
    const double asc = HouseCusp(ob, at, 1, armcOfT, system);
    const double sun = topocentric ? TopocentricSunLongitude(at, T, armcOfT)
                                   : L[sp::Sun];
    const double moon = topocentric ? TopocentricMoonLongitude(at, T, armcOfT)
                                    : EphemerisLongitude(body::Moon, T);
    // Norm360(asc - sun) above 180 means that the Sun is below the horizon, where the option swaps
    // Sun and Moon. With the Ascendant at 10, the Sun at 100 and the Moon at 40 the first test
    // gives 270, so the result is 70; without the option it is -50, or 310.
    L[sp::PartOfFortune] = orbSet.partOfFortuneFormula != 0 && Norm360(asc - sun) > 180
                               ? Norm360(sun + asc - moon)
                               : Norm360(asc + moon - sun);
  }

  // The synastry cusps, the Vertex and the Antivertex.
  const auto& synCusps = c.cusps[static_cast<int>(SynastryTechnique::SynastryCusps)];
  for (int n = 1; n <= 12; ++n) L[sp::FirstCusp + n - 1] = synCusps[n];
  c.vertex = VertexOfArmc(ob, at, c.armc);
  L[sp::Vertex] = c.vertex;
  L[sp::Antivertex] = Norm360(c.vertex + 180);

  // Weights over the element cusps and over the natal-arc cusps (the weight table holds
  // its own rulers, so the orb set's rulership system does not enter).
  c.elementWeights = weightsOver(c, c.cusps[static_cast<int>(SynastryTechnique::Elements)]);
  c.arcWeights = weightsOver(c, c.cusps[static_cast<int>(SynastryTechnique::NatalArcs)]);
}

SynastryReturn PriorSolarReturn(const SynastryChart& a, const SynastryChart& b) {
  SynastryReturn r;
  // The shift is added to the natal Sun, so the return is sought to the shifted longitude. T keeps
  // full precision and only the moment is rounded.
  r.T = SunReturnAtOrBefore(a.longitude[synastryPoint::Sun] + a.sunShift, b.T);
  r.moment = UniversalMinuteOf(r.T);  // to the nearest minute, as every time the program shows
  return r;
}

ReturnPlaceRule ReturnPlaceRuleOf(const SynastryChart& a, const SynastryChart& b) {
  // The limits are in Julian centuries: 0.000009 is about 7.9 hours. If a is later than b by no
  // more than that, the next test chooses the birth place.
  if (a.T - b.T > 0.000009) return ReturnPlaceRule::Giza;
  // 0.0099 centuries is about 361.6 days, so the place is asked for only when b lies roughly a
  // year or more after a.
  if (b.T - a.T < 0.0099) return ReturnPlaceRule::BirthPlace;
  return ReturnPlaceRule::Ask;
}

std::string ReturnPlaceAtlasCoordinates(const SynastryChart& a) {
  const EarthPlace& p = a.birthPlace;
  char buf[64];
  // The letters carry the signs, so the numbers are printed as absolute values; a longitude of 37
  // degrees is padded to 037.
  std::snprintf(buf, sizeof buf, "%02d\xB0%02d'%c   %03d\xB0%02d'%c", std::abs(p.latDeg),
                std::abs(p.latMin), p.latitude() > 0 ? kNorth : kSouth, std::abs(p.lonDeg),
                std::abs(p.lonMin), p.longitudeLetter());
  return buf;
}

std::string SynastryElementLine(const SynastryChart& own, const SynastryChart& other, BodyIndex planet) {
  if (!body::IsPlanet(planet)) return {};
  constexpr int kElements = static_cast<int>(SynastryTechnique::Elements);
  DailyForecastState s;
  s.recordKind = own.recordKind;
  s.natalPlanets = SynastryPlanetLongitudes(own);
  s.natalCusps = own.cusps[kElements];
  s.planetScores = own.elementWeights;
  std::string line = PlanetHouseElementLine(s, planet);
  // The state is reused with the other chart's cusps and weights while the planets stay the own
  // chart's, which places the own planet in the partner's houses. The own element line must be
  // made before this.
  s.natalCusps = other.cusps[kElements];
  s.planetScores = other.elementWeights;
  // The house always fills two characters, "7 " or "12", which ElementLineColour relies on when it
  // reads the end of the line.
  const std::string house = std::to_string(HouseOfPlanet(s, planet)) + " ";
  return line + " \x97> " + house.substr(0, 2);
}

}  // namespace vm
