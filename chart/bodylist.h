#pragma once
// The body list of the planet table: per body its place in the sign, motion letter, sign
// glyph, speed and mean speed, latitude, right ascension, declination, house and strength,
// with the fixed star it stands on and its critical-degree mark; then the stars on the
// Midheaven and the Ascendant.
#include "chart/chartcontext.h"
#include "core/points.h"

#include <string>
#include <string_view>

namespace vm {

// Mean daily motion of a body as the planet table writes it, "[+0.9856]" and the like;
// Selena by its kind; empty for the Part of Fortune.
std::string_view MeanSpeedText(BodyIndex b, int selenaKind);

// Speed in degrees a day as the planet table shows it: ChartBodySpeed at the chart's moment.
double BodyListSpeed(const ChartStore& store, BodyIndex b);

struct BodyListOptions {
  bool strengthColumnAllowed = false;
  bool archiveWriteFlag = true;
};

// BodyRowTexts, star labels and marks, critical marks, motion letters, the node mark and
// the two star texts into the context's results.
void FillBodyList(const ChartContext& ctx, const BodyListOptions& options);

}  // namespace vm
