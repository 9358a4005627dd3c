/*
 * Feeds a computed pair of synastry charts to the daily forecast's arc writers, with the partner's
 * moment in the role of the forecast day. SynastryArcState copies one chart and its prior return
 * into a DailyForecastState, and WriteSynastryArcFiles passes that state on, or writes blank files
 * for a chart that is not a person. The prior return and its place must be filled in beforehand,
 * as they are read here without a check.
 */
#include "synastry/synastryarcs.h"

#include "core/timebase.h"
#include "forecast/daily/dailyrun.h"
#include "forecast/daily/housearcs.h"

namespace vm {

// A first Sun at 350 and a second at 10 differ by -340, which is normalised to an arc of 20.
double SynastryArcOf(const SynastryChart& first, const SynastryChart& second) {
  return Norm360(second.longitude[synastryPoint::Sun] - first.longitude[synastryPoint::Sun]);
}

DailyForecastState SynastryArcState(const SynastryChart& c, const SynastryChart& partner,
                                    double arc, HouseSystem polarHouseSystem) {
  constexpr int kNatalArcs = static_cast<int>(SynastryTechnique::NatalArcs);
  DailyForecastState s;
  s.recordKind = c.recordKind;
  s.chartName = c.name;
  s.chartId = c.id;
  s.natalPlanets = SynastryPlanetLongitudes(c);
  s.natalCusps = c.cusps[kNatalArcs];
  s.natalArcCusps = c.cusps[kNatalArcs];
  s.planetScores = c.arcWeights;
  s.natalArcHouseSystem = c.houseSystem(SynastryTechnique::NatalArcs);
  s.solarArcHouseSystem = c.houseSystem(SynastryTechnique::SolarArcs);
  s.birthPlace = {c.birthPlace.latDeg, c.birthPlace.latMin, c.birthPlace.lonDeg, c.birthPlace.lonMin};
  s.birthMoment = c.moment;
  s.birthT = c.T;
  s.natalArmc = c.armc;
  s.dayT = partner.T;
  s.forecastMoment = {partner.moment.day, partner.moment.month, partner.moment.year, partner.moment.hour, partner.moment.minute, 0};
  s.returnT = c.priorReturn.T;
  s.returnMoment = {c.priorReturn.moment.day, c.priorReturn.moment.month, c.priorReturn.moment.year,
                    c.priorReturn.moment.hour, c.priorReturn.moment.minute, 0};
  s.returnPlace = {c.returnPlace.latDeg, c.returnPlace.latMin, c.returnPlace.lonDeg,
                   c.returnPlace.lonMin};
  s.dayArc = arc;
  // Uses the return's unrounded T, whereas returnMoment above holds the time to the minute.
  s.returnArmc = ArmcOfCenturies(c.returnPlace, c.priorReturn.T);
  s.sunShift = c.sunShift;
  // Must come last, because it works on the return time, place and ARMC set above.
  DayTransitPositions(s, polarHouseSystem);
  return s;
}

bool WriteSynastryArcFiles(const SynastryChart& c, const SynastryChart& partner, int chartNumber,
                           double arc, HouseSystem polarHouseSystem, const std::filesystem::path& folder) {
  const std::string suffix = std::to_string(chartNumber);
  if (c.isPerson())
    return WriteHouseArcFiles(SynastryArcState(c, partner, arc, polarHouseSystem), folder, suffix);
  bool ok = WriteLines(folder / ("NDUG" + suffix), {std::string(chartNumber == 1 ? 2 : 3, ' ')});
  // The call stands before "&& ok" so that the remaining files are still written after one has
  // failed.
  for (const char* name : {"NDUGPR", "SDUG", "SDUGPR"})
    ok = WriteLines(folder / (name + suffix), {}) && ok;
  return ok;
}

}  // namespace vm
