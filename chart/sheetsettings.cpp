/*
 * Both functions hand out copies of the store's chart settings, so refreshing the colours from ZR
 * changes the copy and never the store.
 */
#include "chart/sheetsettings.h"

#include "chart/settingsfiles.h"

namespace vm {

ChartSettings SheetChartSettings(const ChartStore& store, ChartSettingsValues& values) {
  ChartSettings settings = store.settings;
  try {
    settings.colours = values.aspectColours();
  } catch (const SettingsFileError&) {
    // The colours last loaded stay.
  }
  return settings;
}

ChartSettings CurrentChartSettings(const ChartStore& store) { return store.settings; }

}  // namespace vm
