#include "forecast/daily/forecastchartofday.h"

#include "forecast/daily/daysignificance.h"
#include "forecast/daily/lifeareas.h"

namespace vm {

ForecastChart ForecastChartOfDailyState(std::shared_ptr<const DailyForecastState> s) {
  ForecastChart c;
  c.sexLetter = s->chartKind;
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
  c.signifiesHouse = [s](int house, int point) {
    return point >= 1 && point <= 12 && DailyPlanetSignifiesHouse(*s, house, point);
  };
  c.planetScore = [s](int point) { return point >= 1 && point <= 12 ? s->planetScores[point] : 0.0; };
  c.housesRuledText = [s](int point) { return point >= 1 && point <= 12 ? HousesRuledText(*s, point) : std::string(); };
  auto cuspState = std::make_shared<DailyForecastState>(*s);
  cuspState->natalCusps = s->transitCusps;
  c.housesRuledTextAlt = [cuspState](int point) {
    return point >= 1 && point <= 12 ? HousesRuledText(*cuspState, point) : std::string();
  };
  c.marsAfflicted = NatalPlanetAfflicted(s->natalPlanets, 7);
  c.neptuneAfflicted = NatalPlanetAfflicted(s->natalPlanets, 11);
  return c;
}

}  // namespace vm
