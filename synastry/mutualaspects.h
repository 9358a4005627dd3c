#pragma once
// The mutual aspects of a synastry pair (the work file SV): conjunctions of every pair of
// points first, then the aspects of like points, then those of unlike points; 18 angles by
// longitude and the parallels and contraparallels of declination, with the synastry's own
// orb rows. Two lines per aspect: the aspect, then its orb.
#include "chart/aspectslots.h"
#include "chart/chartsettings.h"
#include "core/textfile.h"
#include "synastry/synastrychart.h"

#include <string>

namespace vm {

// The window's narrowing of the orbs.
struct SynastryAspectFilter {
  bool exact = false;    // "Точные аспекты": every orb times the orb set's percentage
  bool partile = false;  // "Партильные аспекты": only points in the same degree of their signs
};

// The orb class row of a synastry point (1..35).
int SynastryOrbClass(int point);
// Whether a point takes part by the orb set's switches (Chiron, asteroids, ...).
bool SynastryPointAdmitted(int point, const KindSettings& orbSet);
// The label of a point in SV and on the sheet (glyph-font bytes and letters).
std::string SynastryPointLabel(int point);
// n tenths as text: "0.0", "0.3", "12.5".
std::string TenthsText(int n);

// The aspects of point q of the first chart with every admitted point of the second chart
// in one pass (1 conjunctions, 2 like points, 3 unlike points).
Lines MutualAspectLines(const SynastryChart& first, const SynastryChart& second, int q, int pass,
                        const KindSettings& orbSet, const SynastryAspectFilter& filter);
// The whole of SV.
Lines MutualAspectFile(const SynastryChart& first, const SynastryChart& second,
                       const KindSettings& orbSet, const SynastryAspectFilter& filter);

}  // namespace vm
