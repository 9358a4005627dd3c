#pragma once
// Natal and solar house arcs of the day: a cusp carried forward by the day's arc onto a
// planet, or a planet carried onto a cusp. Exact events (within 2.5 degrees) go to NDUG and
// SDUG, approaching ones (2.5 to 5.5 degrees) to NDUGPR and SDUGPR; significant events
// first, then the others. The synastry window writes the same files for each partner.
#include "core/points.h"
#include "core/textfile.h"
#include "forecast/daily/dailystate.h"

#include <filesystem>

namespace vm {

// Which chart the arcs are taken of: the natal chart or the solar return.
enum class ArcChart {
  Natal,  // natal cusps and planets
  Solar,  // cusps and bodies of the return; the marks still judge the natal chart
};
// Which events a file holds.
enum class ArcKind {
  Exact,        // within 2.5 degrees
  Approaching,  // 2.5 to 5.5 degrees away, with the distance in degrees
};
// Which marks one writer pass takes.
enum class ArcPass {
  Significant,  // '*'
  Other,        // '.'
};

// Label of cusp 1..12 in the arc files: "Aе", "II" .. "XII".
std::string HouseArcCuspLabel(int cusp);

// The lines of one pair (at most two) for one pass.
Lines HouseArcPairLines(const DailyForecastState& s, ArcChart chart, ArcKind kind, ArcPass pass,
                        int cusp, BodyIndex planet);
// One writer: its header (on the significant pass only) and every pair of the pass.
Lines HouseArcWriterLines(const DailyForecastState& s, ArcChart chart, ArcKind kind,
                          ArcPass pass);
// A whole file: the significant pass, then the other.
Lines HouseArcFileLines(const DailyForecastState& s, ArcChart chart, ArcKind kind);

// The four files into a folder, named NDUG, NDUGPR, SDUG, SDUGPR followed by the suffix
// ("" for the daily run, "1" and "2" for the partners of the synastry). False when one of
// them could not be written.
[[nodiscard]] bool WriteHouseArcFiles(const DailyForecastState& s,
                                      const std::filesystem::path& folder,
                                      const std::string& suffix = "");

}  // namespace vm
