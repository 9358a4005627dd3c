#include "chart/chartcontext.h"

namespace vm {

ChartContext ProgramChartContext() { return {chartStore(), chartResults(), currentChart()}; }

}  // namespace vm
