/*
 * Repacks a daily state as the chart the text writers use: plain data is copied, while judgements
 * become functions that look them up on demand. Those functions share ownership of the state, so
 * they stay usable after the caller lets go of it.
 */
#include "forecast/daily/forecastchartofday.h"

#include "forecast/daily/daysignificance.h"
#include "forecast/daily/lifeareas.h"

namespace vm {

ForecastChart ForecastChartOfDailyState(std::shared_ptr<const DailyForecastState> s) {
  ForecastChart c;
  c.sex = SexOf(s->recordKind);
  c.name = s->chartName;
  c.moment = s->birthMoment;
  c.place = s->placeName;
  c.coordinates = s->birthPlace;
  c.natal = s->natalPlanets;
  c.cuspsA = s->natalCusps;
  c.cuspsC = s->transitCusps;
  c.elementsHouseSystem = s->elementsHouseSystem;
  c.transitHouseSystem = s->transitHouseSystem;
  c.natalArcHouseSystem = s->natalArcHouseSystem;
  c.solarArcHouseSystem = s->solarArcHouseSystem;
  // The judgements know the planets and nodes; every other point signifies nothing.
  c.signifiesHouse = [s](int house, ObjectCode point) {
    const BodyIndex b = BodyOfObjectCode(point);
    return body::IsPlanet(b) && DailyPlanetSignifiesHouse(*s, house, b);
  };
  c.planetScore = [s](ObjectCode point) {
    const BodyIndex b = BodyOfObjectCode(point);
    return body::IsPlanet(b) ? s->planetScores[b] : 0.0;
  };
  c.housesRuledText = [s](ObjectCode point) {
    const BodyIndex b = BodyOfObjectCode(point);
    return body::IsPlanet(b) ? HousesRuledText(*s, b) : std::string();
  };
  // The alternative text needs the transit cusps where HousesRuledText reads natalCusps. A private
  // copy of the state carries that swap, leaving the shared one unchanged, and the function below
  // keeps the copy alive.
  auto cuspState = std::make_shared<DailyForecastState>(*s);
  cuspState->natalCusps = s->transitCusps;
  c.housesRuledTextAlt = [cuspState](ObjectCode point) {
    const BodyIndex b = BodyOfObjectCode(point);
    return body::IsPlanet(b) ? HousesRuledText(*cuspState, b) : std::string();
  };
  c.marsAfflicted = NatalPlanetAfflicted(s->natalPlanets, body::Mars);
  c.neptuneAfflicted = NatalPlanetAfflicted(s->natalPlanets, body::Neptune);
  return c;
}

}  // namespace vm
