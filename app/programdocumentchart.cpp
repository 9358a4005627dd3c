/*
 * Joins the program's chart context with the main window's chart kind and return label for an
 * interpretation document.
 */
#include "app/programdocumentchart.h"

#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/chartcontext.h"

namespace vm {

DocumentChart ProgramDocumentChart() {
  const ChartKindState& m = SharedModeState().chart;
  return DocumentChartOf(ProgramChartContext(), {m.kind, m.returnKindLabel});
}

}  // namespace vm
