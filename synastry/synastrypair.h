#pragma once
// The synastry pair: the two charts picked from the archive, the orb set and house systems
// they were computed with, the window's orb narrowing and the Sun-to-Sun arc; one object
// for the whole run, owned by the shell and handed to the window. The steps read their files from the
// program folder and write the work files EL1, EL2, SV and the arc files there; every
// failure comes back as a Russian message.
#include "chart/chartsettings.h"
#include "chart/settingsloaders.h"
#include "core/optionfiles.h"
#include "synastry/mutualaspects.h"
#include "synastry/synastrychart.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vm {

struct SynastryPair {
  SynastryChart first, second;
  std::string firstPickId;      // the second pick may not be the same chart
  KindSettings orbSet;          // of the last computation
  ChartKind kind = ChartKind::CombinedPersons;  // CombinedWithEvent or CombinedPersons, naming the orb set
  SynastryAspectFilter filter;  // "Точные аспекты", "Партильные аспекты"
  double arc = 0;               // SynastryArcOf
  HouseSystem polarHouseSystem = HouseSystem::NoHouses;     // line 2 of Z
  bool computed = false;        // both charts computed and the work files written
};

// What a step gives back: ok, or the message for the user (Windows-1251).
struct SynastryStep {
  bool ok = true;
  std::string message;
};

// Reads the chart with the id from DataBase.dat. A missing archive or an id no line
// carries is said so; no other line takes its place.
SynastryStep ReadSynastryPartner(std::string_view id, SynastryChart& into);

// Both charts anew from their archive data: the orb set (XC or XV) as `settingsLines` hands
// it, HOUSES-S as `options` hold it and the polar system given (line 2 of Z; all as the
// shell's settings values hold them), then EL1, EL2 and SV rewritten.
SynastryStep ComputeSynastryPair(SynastryPair& pair, HouseSystem polarHouseSystem, const SettingsLinesOf& settingsLines,
                                 OptionFiles& options);

// The return of chart a before b's moment, and its place when no question is needed
// (true then; false when the user is to be asked).
bool PrepareSynastryReturn(SynastryChart& a, const SynastryChart& b);

// The eight arc files of both charts.
SynastryStep WriteSynastryPairArcs(const SynastryPair& pair);

// EL1 or EL2 of the pair: twelve element lines.
Lines SynastryElementFile(const SynastryChart& own, const SynastryChart& other);

}  // namespace vm
