#include "chart/sheetsettings.h"

#include "chart/chartcontext.h"
#include "chart/settingsloaders.h"

#include <exception>

namespace vm {

ChartSettings SheetChartSettings() {
  ChartStore& store = ProgramChartContext().store;
  try {
    LoadAspectColours(store);
  } catch (const std::exception&) {
    // The colours last loaded stay.
  }
  return store.settings;
}

ChartSettings CurrentChartSettings() { return ProgramChartContext().store.settings; }

}  // namespace vm
