/*
 * Hands out copies of the settings in the program's shared chart context, with the aspect colours
 * loaded afresh or as they stand, and reads the polar house system from Z.
 */
#include "app/sheetsettings.h"

#include "chart/chartcontext.h"
#include "chart/settingsloaders.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"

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

int StoredPolarHouseSystem() {
  const Lines z = ReadLinesOrDefaults(ProgramFolder::path("Z"));
  // The number is on the second line; with fewer than two lines the result is 0.
  return z.size() > 1 ? static_cast<int>(ToLong(z[1], 0)) : 0;
}

}  // namespace vm
