#pragma once
// One event of the natal- and solar-arc stage: its arc tables 3..7 (event number, range
// values near a solar return, the recipe's arcs) and its section of the run file.
#include "core/housesystems.h"
#include "rectify/arcwriters.h"

#include <array>
#include <string>

namespace vm {

// Norm360(natal Sun - Sun at the event): small just before the solar return, near 360 just
// after it.
double SolarReturnGap(double chartSun, double eventT);
// Where the range values go and which conjunction line the section carries, by the gap.
struct SolarReturnGapMarks {
  bool rangeInTable3 = false;  // gap < 2.5 or > 357.5, with "SСТЭ-конъюнкция"
  bool rangeInTable4 = false;  // gap in [2.5, 4) or [356, 357.5]
  bool nearLine = false;       // "sСТЭ-конъюнкция": gap in [2.5, 5.5) or [354.5, 357.5]
};
SolarReturnGapMarks SolarReturnGapMarksOf(double gap);
// The reals -(w + 1) .. w + 1, w = trunc(U / 8 + 6), in the form of the arc tables.
Lines SolarReturnRangeLines(int uncertainty);

struct NatalSolarEventOutput {
  std::array<Lines, 8> tables;  // index 3..7: the files 300 + n .. 700 + n
  EventArcRecords records;      // the five work files as the recipe left them
  Lines section;                // words, "~" date, marks, arc lines, "#"
};

NatalSolarEventOutput ComputeNatalSolarEvent(const RectificationBirth& birth,
                                             const NatalSolarEvent& event, int uncertainty,
                                             const std::string& natalSystemName,
                                             const std::string& solarSystemName, HouseSystem polarSystem);

}  // namespace vm
