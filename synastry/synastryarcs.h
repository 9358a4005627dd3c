#pragma once
// The directional arcs of each synastry chart at the partner's moment: the Sun-to-Sun arc
// of the pair carries the chart's planets onto its natal-arc cusps and onto the cusps of
// its last solar return before the partner's moment. The daily forecast's arc writers make
// the files NDUG, NDUGPR, SDUG and SDUGPR with the suffix "1" (first chart) or "2".
#include "forecast/daily/dailystate.h"
#include "synastry/synastrychart.h"

#include <filesystem>

namespace vm {

// Norm360(Sun of the second chart - Sun of the first chart).
double SynastryArcOf(const SynastryChart& first, const SynastryChart& second);

// A daily forecast state holding chart c as the natal chart, the partner's moment as the
// day and c's prior return at its return place, with the return's positions and cusps
// computed (the solar-arc system under the polar rule of the return place).
DailyForecastState SynastryArcState(const SynastryChart& c, const SynastryChart& partner,
                                    double arc, HouseSystem polarHouseSystem);

// The four arc files of chart c (chartNumber 1 or 2) into the folder. An event chart gets
// no arcs: its NDUG file holds one line of two (first chart) or three (second) blanks and
// the other three files are empty. False when a file could not be written.
[[nodiscard]] bool WriteSynastryArcFiles(const SynastryChart& c, const SynastryChart& partner,
                                         int chartNumber, double arc, HouseSystem polarHouseSystem,
                                         const std::filesystem::path& folder);

}  // namespace vm
