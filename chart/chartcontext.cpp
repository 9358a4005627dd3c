/*
 * Binds the program's shared objects by reference, so computations write into them.
 */
#include "chart/chartcontext.h"

namespace vm {

ChartContext ProgramChartContext() { return {SharedChartStore(), SharedChartResults(), SharedCurrentChart()}; }

}  // namespace vm
