#pragma once
// The natal chart kept beside a return (and behind the interpretation and rectification
// windows): its record, cusps, bodies, motion letters and the texts of the double wheel's
// inner chart.
#include "chart/chartcontext.h"
#include "chart/chartstore.h"

#include <string>

namespace vm {

// Reads the radix record of the current chart's id, its cusps at its own T and its bodies
// (no Part of Fortune); for kinds 'S' and 'U' also the radix planet-table rows. A missing
// archive or a malformed field throws SettingsFileError.
void LoadNatalChart(const ChartContext& ctx);

struct ReturnInput {
  std::string returnKindText;  // "соляр" or "лунар"
  int steConjunctionMode = 0;
  RadixRecord record;  // the radix's archive record, read before the computation
};

// The radix step of a return shown with its radix: record (without the place), cusps,
// bodies with the Part of Fortune, the returning body put on its natal place, the radix
// rows, motion letters, house-system caption, body and cusp texts and the Vertex.
void ComputeRadixBesideReturn(const ChartContext& ctx, const ReturnInput& in);

}  // namespace vm
