#pragma once
// Two archive charts combined on one wheel: the first chart becomes the current chart, the
// second the radix chart; both get their house systems (from Z, each by its own latitude),
// time bases, cusps, bodies, motion marks, cusp and body texts and Vertices. The aspects
// between them are the double wheel's affair, so the aspect drawing is emptied.
#include "chart/chartcontext.h"
#include "chart/chartsettings.h"
#include "chart/housesystemfile.h"
#include "chartdata/modecodes.h"
#include "chartdata/recordkind.h"
#include "core/civildatetime.h"
#include "core/earthplace.h"

#include <string>

namespace vm {

// One chart of the pair, as the synastry window keeps it: universal time, coordinates
// negative south and west, the name (Windows-1251) and what the record is.
struct CombinationChart {
  CivilDateTime moment;
  EarthPlace coordinates;
  std::string name;
  RecordKind recordKind = RecordKind::Man;
  std::string archiveId;
};

// The pair the synastry window hands over; the combined chart reads it on every
// recomputation while two charts are shown.
struct CombinationPair {
  CombinationChart first;   // drawn outside
  CombinationChart second;  // drawn inside
  bool chosen = false;      // both charts were handed over
};

// CombinedWithEvent when either chart is an event, horary, search or election chart, else
// CombinedPersons.
ChartKind CombinationKind(RecordKind firstKind, RecordKind secondKind);

struct CombinedChartInput {
  int chartPosition = 0;       // ZZ, 1..4
  bool strengthShown = false;  // StrengthColumnAllowed and the strength display
  ChartKindMode mode;          // the mode shown until now
};

// What the main window takes over.
struct CombinedChartOutcome {
  // The mode handed in, now the pair's kind, two charts and no second chart, with the polar
  // house system of Z. The first chart's house system is in the store.
  ChartKindMode mode;
  HouseSystem radixHouseSystem = HouseSystem::NoHouses;  // the second chart's
  double wheelRotation = 0;
  std::string caption;  // first name " - " second name (Windows-1251)
};

// What the combined chart takes from the program folder, read by its caller beforehand
// (chart/chartcomputefiles.h): the computation itself reads no file.
struct CombinedChartFiles {
  ChartSettings settings;     // the combination kind's settings, Design (zeros when missing) and ZR
  HouseSystemChoice houses;   // Z
};

// The whole computation of the pair into the context's chart, store and results, from the
// values read before. The wheel lays it out (wheel/wheellayout.h).
CombinedChartOutcome ComputeCombinedChart(const ChartContext& ctx, const CombinationPair& pair,
                                          const CombinedChartInput& in, const CombinedChartFiles& files);

}  // namespace vm
