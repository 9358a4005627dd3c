#pragma once
// The planetary ladder: the seven classical planets in zodiac order as a ladder picture
// and a table of the eight zones between them, counted from 0° Aries and, with houses,
// from the Ascendant, written as the HTML page planets.htm.
#include "chart/chartcontext.h"

#include <array>
#include <string>

namespace vm {

struct LadderInput {
  ChartData chart;                  // name, universal time, coordinates, place
  std::array<double, 7> planets{};  // Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn
  double ascendant = 0;
  bool hasHouses = false;
};

// The ladder's nine values: 0, the seven sorted, 360.
std::array<double, 9> LadderValues(const std::array<double, 7>& values);
// "sun" … "sat" of the last planet (in the order Sun .. Saturn) whose value equals the
// given one exactly; "00" when none does.
std::string LadderImageName(const std::array<double, 7>& values, double value);
// "&nbsp;&nbsp;5&deg;07'03\"": degrees filled to three places, minutes and seconds.
std::string LadderArcText(double arc);

// The page, one line of Windows-1251 text.
std::string PlanetaryLadderPage(const LadderInput& in);

// The ladder of the chart store's chart; the page written over planets.htm. False when it
// could not be written.
LadderInput LadderInputOfChart(const ChartContext& ctx);
[[nodiscard]] bool WritePlanetaryLadder(const LadderInput& in);

}  // namespace vm
