#pragma once
// The thematic chart: the houses turned so that a chosen object or a typed degree of the
// ecliptic stands on the Ascendant. The choice is read here; the cusp computation adds
// the shift to every cusp.
#include "chart/chartstore.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm::horary {

// The objects of the choice box in order, UTF-8: "Солнце" .. "Антивертекс".
const std::vector<std::string>& ThematicObjectNames();

struct ThematicChoice {
  double longitude = 0;          // the longitude to stand on the Ascendant
  bool textBecomesZero = false;  // the typed text was no number: the box shows "0"
};

// The longitude chosen by the box's text (UTF-8): an object's longitude (objectLongitude
// receives the item's index) when the text is one of the items; a degree when the trimmed
// text begins with a digit ("123,5" is 123.5; above 1000 it becomes 0; a text that is no
// number gives 0 and shows "0"); otherwise the previous longitude, also for an object without
// a longitude (NaN: a point the ephemeris library cannot give).
ThematicChoice ChooseThematicLongitude(const std::string& text, double previous,
                                       const std::function<double(int item)>& objectLongitude);

// The longitude of item 0..17 of the choice in the current chart's positions; the live
// chart passes the Sun and Moon of its own header for items 0 and 1. NaN for a body missing
// from the chart (ChartPositions::missing).
struct LiveLights {
  double sun = 0, moon = 0;
};
double ThematicObjectLongitude(int item, const ChartPositions& positions,
                               const std::optional<LiveLights>& live);

// The shift of the cusps that brings the chosen longitude onto the Ascendant (not
// normalised: each shifted cusp is).
inline double ThematicCuspShift(double chosenLongitude, double ascendant) { return chosenLongitude - ascendant; }

}  // namespace vm::horary
