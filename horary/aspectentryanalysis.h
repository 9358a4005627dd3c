#pragma once
// The perfection analysis of a clicked entry of a horary chart's aspect table: perfection or
// refranation of the aspect, then frustration and prohibition of an applying aspect between
// two planets, then collection and translation of light. Texts are Windows-1251.
#include "horary/horaryoptions.h"
#include "chart/chartcontext.h"

#include <string>
#include <vector>

namespace vm::horary {

// row: the TableRow of the entry's row point; rowPoint: its aspect point number (1..10 the
// Sun .. Pluto); partner: the ObjectCode of the entry's partner; entry: the entry's text
// ("glyph partner  (orb letter)", " A  (" for an antiscion). The lines to add to the reading
// of the chart given.
std::vector<std::string> HoraryAspectEntryAnalysis(const ChartContext& chart, int row, int rowPoint, int partner,
                                                   const std::string& entry, const HoraryOptions& options);

}  // namespace vm::horary
