#pragma once
// Frustration and prohibition of an aspect on its way to perfection: a third planet
// perfects an aspect with the slower significator first (frustration) or, faster than
// both, with the faster one first (prohibition). A day-by-day search forward from the chart
// moment until the significators' aspect perfects or they stop closing in, each measured as
// the perfection search measures it and timed inside its day; every interference on the way
// becomes a paragraph. Worded by the outcome of the perfection search just run for the same pair.
// Points are TableRow numbers; texts Windows-1251, each paragraph headed "\r\nФрустрация:\r\n"
// or "\r\nЗапрет:\r\n".
#include "horary/horaryoptions.h"
#include "chart/chartcontext.h"

#include <string>

namespace vm::horary {

// `refranation`: whether the perfection search just run for the same pair ended in
// refranation (PerfectionOutcomes::longitude, or ::parallel for the declination texts).
std::string FrustrationText(const ChartContext& chart, int a, int b, int angle, int mode,
                            const HoraryOptions& options, bool refranation);
std::string ProhibitionText(const ChartContext& chart, int a, int b, int angle, int mode,
                            const HoraryOptions& options, bool refranation);
std::string ParallelFrustrationText(const ChartContext& chart, int a, int b, const HoraryOptions& options,
                                    bool refranation);
std::string ParallelProhibitionText(const ChartContext& chart, int a, int b, const HoraryOptions& options,
                                    bool refranation);

}  // namespace vm::horary
