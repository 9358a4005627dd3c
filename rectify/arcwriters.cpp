/*
 * Finds the arcs that bring a house cusp to a planet's longitude shifted by the solar arc of an
 * event, and files them by mark. PrepareRectificationEvent must run first: it fills the planets,
 * house systems and cusps that both writers read from the context. Each writer then solves two
 * targets for one cusp and planet, drops arcs outside its window, and appends the number to an arc
 * table and the readable line to a work file.
 */
#include "rectify/arcwriters.h"

#include "core/bodies.h"
#include "core/houses.h"
#include "core/housesystems.h"
#include "core/sunreturn.h"
#include "core/timebase.h"

#include <cmath>

namespace vm {

namespace {

// Only cusps 1 to 6 are computed; 7 to 12 are their opposites, 180 degrees on. Element 0 stays
// unused. The obliquity is that of the birth time even for a shifted armc.
RectificationCusps setAt(const RectificationNatalState& s, double armc) {
  const ChartObliquity ob(s.T);
  RectificationCusps c{};
  for (int n = 1; n <= 6; ++n) {
    c[n] = HouseCusp(ob, s.birthPlace, n, armc, s.natalSystem);
    c[n + 6] = Norm360(c[n] + 180);
  }
  return c;
}

bool insideWindow(double arc, double window) { return arc >= -window && arc <= window; }

}  // namespace

double EventT(const NatalSolarEvent& e) { return JulianCenturiesET(e.day, e.month, e.year, e.hour, 0, 0); }

HouseSystem RectificationSystemAtLatitude(HouseSystem system, const EarthPlace& place, double chartT,
                                          HouseSystem polarSystem) {
  // The one polar rule of every page; a chart without houses takes the polar system too, since
  // the arcs need cusps, and so does a polar choice without houses.
  const HouseSystem polar = HasHouses(polarSystem) ? polarSystem : HouseSystem::Zariel;
  return CuspSystemAtLatitude(system, place.latitude(), chartT, polar);
}

RectificationNatalState PrepareRectificationEvent(const RectificationBirth& birth,
                                                  const EarthPlace& solarReturnPlace, double solarReturnT,
                                                  int uncertainty,
                                                  const std::string& natalSystemName,
                                                  const std::string& solarSystemName,
                                                  HouseSystem polarSystem) {
  RectificationNatalState s;
  s.T = birth.T;
  s.birthPlace = EarthPlace{birth.coordinates.latDeg, birth.coordinates.latMin};
  for (BodyIndex b : body::Planets()) s.bodies[b] = EphemerisLongitude(b, birth.T);
  s.natalSystem = RectificationSystemAtLatitude(RectificationHouseSystemOfName(natalSystemName),
                                                birth.coordinates, birth.T, polarSystem);
  s.solarSystem = RectificationSystemAtLatitude(RectificationHouseSystemOfName(solarSystemName),
                                                solarReturnPlace, solarReturnT, polarSystem);
  // Minutes of time turned into Julian centuries, the unit of T: an uncertainty of 40 gives 60
  // minutes, which is 1/24 of a day.
  const double spread = (uncertainty + 20) / 60.0 / 24.0 / 36525.0;
  // setAt reads T, birthPlace and natalSystem from s, so these must be filled before this line.
  s.birth = setAt(s, ArmcOfCenturies(birth.coordinates, birth.T));
  s.early = setAt(s, ArmcOfCenturies(birth.coordinates, birth.T - spread));
  s.late = setAt(s, ArmcOfCenturies(birth.coordinates, birth.T + spread));
  return s;
}

// Four minutes of time turn the sky by about one degree, hence the quarter: an uncertainty of 60
// gives 15 + 8 = 23 degrees here and 15 + 25 = 40 for the solar arcs.
double NatalArcWindow(int uncertainty) { return uncertainty / 4.0 + 8; }
double SolarArcWindow(int uncertainty) { return uncertainty / 4.0 + 25; }

void WriteNatalArcs(const ArcWriterContext& ctx, int cusp, BodyIndex planet) {
  const RectificationNatalState& s = ctx.state;
  const NatalSolarEvent& e = ctx.event;
  const double W = NatalArcWindow(ctx.uncertainty);
  const double Tev = JulianCenturiesET(e.day, e.month, e.year, e.hour, 0, 0);
  // The Sun's motion from birth to the event. The difference may be negative or cross 0°; Norm360
  // puts the targets back into the circle.
  const double SA = EphemerisLongitude(body::Sun, Tev) - s.bodies[body::Sun];
  const double L = s.bodies[planet];
  // The planet is directed by the solar arc both forwards and backwards, so one call can add up to
  // two arcs.
  for (double target : {Norm360(L + SA), Norm360(L - SA)}) {
    const auto arc = SolveArc(cusp, s.natalSystem, ctx.birth.coordinates, s.T,
                              ctx.birth.armc, target);
    if (!arc || !insideWindow(*arc, W)) continue;
    // The mark is judged with the armc moved by the arc found, not with that of the recorded birth
    // time.
    const char mark =
        NatalArcMark(s, ctx.recipe, cusp, ctx.houseA, ctx.houseB, planet, ctx.birth.armc + *arc);
    // Table 3 and nat1 grow together, as do table 4 and nat2, so equal positions describe the same
    // arc.
    if (mark == '*') {
      ctx.out.tables[3].push_back(ArcTableReal(*arc));
      ctx.out.nat1.push_back(NatalArcLine(cusp, mark, planet, *arc));
    } else {
      ctx.out.tables[4].push_back(ArcTableReal(*arc));
      ctx.out.nat2.push_back(NatalArcLine(cusp, mark, planet, *arc));
    }
  }
}

void WriteSolarArcs(const ArcWriterContext& ctx, int cusp, BodyIndex planet) {
  const RectificationNatalState& s = ctx.state;
  const NatalSolarEvent& e = ctx.event;
  const double W2 = SolarArcWindow(ctx.uncertainty);
  const double Tev = JulianCenturiesET(e.day, e.month, e.year, e.hour, 0, 0);
  const double SA = EphemerisLongitude(body::Sun, Tev) - s.bodies[body::Sun];
  const double Tsr = SunReturnAtOrBefore(s.bodies[body::Sun], Tev);
  // 1/36525 of a century is one day: when the return falls within a day of the birth, it is the
  // birth itself, and the birth's armc is used instead of one computed for the return place.
  const double armcSr = std::fabs(Tsr - s.T) < 1 / 36525.0
                            ? ctx.birth.armc
                            : ArmcOfCenturies(e.solarReturnPlace, Tsr);
  const double Ls = EphemerisLongitude(planet, Tsr);
  for (double target : {Norm360(Ls - SA), Norm360(Ls + SA)}) {
    const auto arc =
        SolveArc(cusp, s.solarSystem, e.solarReturnPlace, Tsr, armcSr, target);
    if (!arc || !insideWindow(*arc, W2)) continue;
    const char mark = SolarArcMark(s, ctx.recipe, cusp, ctx.houseA, ctx.houseB, planet);
    if (mark == '*') {
      ctx.out.tables[5].push_back(ArcTableReal(*arc));
      ctx.out.sol1.push_back(SolarArcLine(cusp, mark, planet, *arc, ctx.recipe));
    } else if (mark == ':') {
      // An arc marked ':' takes five lines of table 6, in this order: cusp, planet, arc and the
      // two houses. Tables 5 and 7 take one line for each arc, so table 6 has to be read in steps
      // of five.
      Lines& t = ctx.out.tables[6];
      t.push_back(std::to_string(cusp));
      t.push_back(std::to_string(planet.value));
      t.push_back(ArcTableReal(*arc));
      t.push_back(std::to_string(ctx.houseA));
      t.push_back(std::to_string(ctx.houseB));
      ctx.out.sol2.push_back(SolarArcLine(cusp, mark, planet, *arc, ctx.recipe));
    } else {
      ctx.out.tables[7].push_back(ArcTableReal(*arc));
      ctx.out.sol3.push_back(SolarArcLine(cusp, mark, planet, *arc, ctx.recipe));
    }
  }
}

}  // namespace vm
