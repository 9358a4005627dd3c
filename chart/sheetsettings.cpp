#include "chart/sheetsettings.h"

#include "chart/settingsloaders.h"

#include <exception>

namespace vm {

ChartSettings SheetChartSettings(ChartStore& store) {
  try {
    LoadAspectColours(store);
  } catch (const std::exception&) {
    // The colours last loaded stay.
  }
  return store.settings;
}

ChartSettings CurrentChartSettings(const ChartStore& store) { return store.settings; }

}  // namespace vm
