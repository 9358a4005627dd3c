#include "forecast/daily/daysignificance.h"

#include "core/cp1251.h"
#include "core/rounding.h"

#include <initializer_list>

namespace vm {
namespace {

// The two signs a planet rules (0: none); the nodes rule none.
constexpr int kRuledSigns[13][2] = {{0, 0}, {5, 5}, {4, 4}, {0, 0}, {0, 0}, {3, 6}, {2, 7}, {1, 8}, {9, 12}, {11, 10}, {11, 10}, {9, 12}, {1, 8}};

bool rulesSign(int planet, int sign) {
  return sign != 0 && (kRuledSigns[planet][0] == sign || kRuledSigns[planet][1] == sign);
}

bool isOneOf(int value, std::initializer_list<int> set) {
  for (int v : set)
    if (v == value) return true;
  return false;
}

// The letter of a woman's chart in the archive, and the Latin letter the rule table was
// first written with; both open the women's rows of house 1.
bool isFemaleChart(char kind) { return kind == '\xC6' || kind == 'F'; }

const char* const kRoman[13] = {"", "I", "II", "III", "IV", "V", "VI",
                                "VII", "VIII", "IX", "X", "XI", "XII"};

}  // namespace

SignificanceChart DailySignificanceChart(const DailyForecastState& s) {
  SignificanceChart chart;
  chart.longitudes = s.natalPlanets;
  chart.cusps = s.natalCusps;
  chart.kindLetter = s.chartKind;
  return chart;
}

int HouseOfPlanet(const DailyForecastState& s, BodyIndex point) {
  if (point == body::Chiron) return HouseOfLongitude(s.natalChiron, s.natalCusps);
  if (!body::IsPlanet(point)) return 0;
  return HouseOfLongitude(s.natalPlanets[point.value], s.natalCusps);
}

std::string PlanetHouseElementLine(const DailyForecastState& s, int planet) {
  if (planet < 1 || planet > 12) return {};
  const double score = s.planetScores[planet];
  const int tenths = TruncToInt(score * 10 + 1e-9);
  const int h = HouseOfPlanet(s, BodyIndex(planet));
  std::string text(1, PlanetGlyph(BodyIndex(planet)));
  text += " (" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + ")";
  text += " \x97 " + std::to_string(h) + ",";
  for (int k = 1; k <= 12; ++k)
    if (k != h && rulesSign(planet, SignOfLongitude(s.natalCusps[k])))
      text += std::to_string(k) + ",";
  text.pop_back();
  return text;
}

std::string HousesRuledText(const DailyForecastState& s, BodyIndex planet) {
  if (!body::IsPlanet(planet)) return Ru("Домами не управляет.");
  std::string list;
  int count = 0;
  for (int k = 1; k <= 12; ++k)
    if (rulesSign(planet.value, SignOfLongitude(s.natalCusps[k]))) {
      list += std::string(" ") + kRoman[k] + ",";
      ++count;
    }
  if (count == 0) return Ru("Домами не управляет.");
  list.pop_back();
  return Ru("Управляет") + list + (count == 1 ? Ru(" домом.") : Ru(" домами."));
}

bool DailyPlanetSignifiesHouse(const DailyForecastState& s, int house, BodyIndex planet) {
  return PlanetSignifiesHouse(DailySignificanceChart(s), house, planet);
}

char ArcSignificanceMark(const DailyForecastState& s, int house, int planet, double score) {
  const SignificanceChart chart = DailySignificanceChart(s);
  if (PlanetSignifiesHouse(chart, house, BodyIndex(planet)) || score > 4.49) return '*';
  auto signifies = [&](std::initializer_list<int> houses) {
    for (int h : houses)
      if (PlanetSignifiesHouse(chart, h, BodyIndex(planet))) return true;
    return false;
  };
  const bool malefic = isOneOf(planet, {4, 7, 9, 10, 12});
  bool significant = false;
  switch (house) {
    case 1:
      if (planet == 1 || planet == 8) significant = signifies({10});
      else if (planet == 2 || planet == 6) significant = signifies({5, 7});
      else if (planet == 5) significant = signifies({3, 9});
      else if (planet == 11) significant = signifies({12});
      else if (malefic) significant = signifies({6, 8, 12});
      if (!significant && (planet == 1 || planet == 7) && isFemaleChart(s.chartKind))
        significant = signifies({5, 7});
      break;
    case 5: significant = (planet == 2 || planet == 6) && signifies({7}); break;
    case 6: significant = malefic && signifies({12, 8}); break;
    case 7: significant = (planet == 2 || planet == 6) && signifies({5}); break;
    case 8: significant = malefic && signifies({6, 12}); break;
    case 9: significant = planet == 5 && signifies({3}); break;
    case 10:
      if (planet == 5) significant = signifies({3, 7, 9});
      else if (planet == 6) significant = signifies({5, 7});
      break;
    case 12: significant = malefic && signifies({6, 8}); break;
    default: break;
  }
  return significant ? '*' : '.';
}

}  // namespace vm
