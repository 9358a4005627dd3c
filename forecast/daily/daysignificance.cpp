/*
 * Judges which houses a planet is tied to in the natal chart and words the result for the
 * forecast. Everything rests on the natal longitudes, the cusps of the elements house system and,
 * for the element line, the planet scores, so these must be in the state first. House rulership is
 * tested on the sign of each cusp, while the wider question of significance goes to
 * PlanetSignifiesHouse through a chart assembled from the state.
 */
#include "forecast/daily/daysignificance.h"

#include "core/chartsex.h"
#include "core/cp1251.h"
#include "core/rounding.h"

#include <initializer_list>

namespace vm {
namespace {

// The planet rules the sign of the longitude, traditionally or as its outer ruler; the nodes
// rule none.
bool rulesSignOf(BodyIndex planet, double longitude) {
  return body::IsPlanet(planet) && (SignRuler(longitude) == planet || OuterRuler(longitude) == planet);
}

bool isOneOf(BodyIndex value, std::initializer_list<BodyIndex> set) {
  for (BodyIndex v : set)
    if (v == value) return true;
  return false;
}

const char* const kRoman[13] = {"", "I", "II", "III", "IV", "V", "VI",
                                "VII", "VIII", "IX", "X", "XI", "XII"};

}  // namespace

SignificanceChart DailySignificanceChart(const DailyForecastState& s) {
  SignificanceChart chart;
  chart.longitudes = s.natalPlanets;
  chart.cusps = s.natalCusps;
  chart.sex = SexOf(s.recordKind);
  return chart;
}

// A result of 0 means no house: it is returned for the nodes and for a Chiron the ephemeris could
// not give at birth.
int HouseOfPlanet(const DailyForecastState& s, BodyIndex point) {
  if (point == body::Chiron && s.natalChironMissing) return 0;
  if (point != body::Chiron && !body::IsPlanet(point)) return 0;
  return HouseOfLongitude(s.natalPlanets[point], s.natalCusps);
}

std::string PlanetHouseElementLine(const DailyForecastState& s, BodyIndex planet) {
  if (!body::IsPlanet(planet)) return {};
  const double score = s.planetScores[planet];
  // The score is truncated, not rounded, so 4.37 prints as 4.3. The small addend keeps a product
  // such as 42.9999999999 from dropping to 42.
  const int tenths = TruncToInt(score * 10 + 1e-9);
  const int h = HouseOfPlanet(s, planet);
  std::string text(1, PlanetGlyph(planet));
  text += " (" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ")";
  text += " \x97 " + std::to_string(h) + ",";
  // The occupied house is written first and skipped here so that it is not listed twice: a planet
  // in house 4 that rules 2, 4 and 9 ends with "4,2,9".
  for (int k = 1; k <= 12; ++k)
    if (k != h && rulesSignOf(planet, s.natalCusps[k]))
      text += std::to_string(k) + ",";
  text.pop_back();
  return text;
}

std::string HousesRuledText(const DailyForecastState& s, BodyIndex planet) {
  if (!body::IsPlanet(planet)) return Ru("Домами не управляет.");
  std::string list;
  int count = 0;
  for (int k = 1; k <= 12; ++k)
    if (rulesSignOf(planet, s.natalCusps[k])) {
      list += std::string(" ") + kRoman[k] + ",";
      ++count;
    }
  if (count == 0) return Ru("Домами не управляет.");
  // Safe only after the zero count has returned, since it removes the comma of the last house.
  list.pop_back();
  return Ru("Управляет") + list + (count == 1 ? Ru(" домом.") : Ru(" домами."));
}

bool DailyPlanetSignifiesHouse(const DailyForecastState& s, int house, BodyIndex planet) {
  return PlanetSignifiesHouse(DailySignificanceChart(s), house, planet);
}

// A direct tie to the house or a score above 4.49 earns the star at once. Otherwise the planet
// must signify a related house, and which ones count depends on the arc's house and the planet.
char ArcSignificanceMark(const DailyForecastState& s, int house, BodyIndex planet, double score) {
  const SignificanceChart chart = DailySignificanceChart(s);
  if (PlanetSignifiesHouse(chart, house, planet) || score > 4.49) return '*';
  auto signifies = [&](std::initializer_list<int> houses) {
    for (int h : houses)
      if (PlanetSignifiesHouse(chart, h, planet)) return true;
    return false;
  };
  using namespace body;
  const bool malefic = isOneOf(planet, {SouthNode, Mars, Saturn, Uranus, Pluto});
  const bool love = planet == Moon || planet == Venus;
  bool significant = false;
  switch (house) {
    case 1:
      if (planet == Sun || planet == Jupiter) significant = signifies({10});
      else if (love) significant = signifies({5, 7});
      else if (planet == Mercury) significant = signifies({3, 9});
      else if (planet == Neptune) significant = signifies({12});
      else if (malefic) significant = signifies({6, 8, 12});
      // A second chance for the Sun and Mars in a female chart: a Sun that fails on house 10 is
      // still marked if it signifies 5 or 7.
      if (!significant && (planet == Sun || planet == Mars) && SexOf(s.recordKind) == ChartSex::Female)
        significant = signifies({5, 7});
      break;
    case 5: significant = love && signifies({7}); break;
    case 6: significant = malefic && signifies({12, 8}); break;
    case 7: significant = love && signifies({5}); break;
    case 8: significant = malefic && signifies({6, 12}); break;
    case 9: significant = planet == Mercury && signifies({3}); break;
    case 10:
      if (planet == Mercury) significant = signifies({3, 7, 9});
      else if (planet == Venus) significant = signifies({5, 7});
      break;
    case 12: significant = malefic && signifies({6, 8}); break;
    // Houses 2, 3, 4 and 11 have no related houses, so only the direct test above can mark them.
    default: break;
  }
  return significant ? '*' : '.';
}

}  // namespace vm
