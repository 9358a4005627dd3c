/*
 * Gathers the file values a chart computation takes before it runs: both functions copy the
 * store's settings and overwrite the copy from `values`, not the store.
 */
#include "chart/chartcomputefiles.h"

#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"


namespace vm {

ChartComputeFiles ReadChartComputeFiles(const ChartContext& ctx, const ChartKindMode& mode, ChartSettingsValues& values) {
  ChartComputeFiles files;
  files.settings = ctx.store.settings;
  values.readKindSettings(mode, files.settings);
  files.settings.design = values.design();
  files.settings.colours = values.aspectColours();
  // Left empty in other modes; in this one ComputeChart throws without it.
  if (RadixShownBesideReturn(mode)) files.radixRecord = ReadRadixRecord(ctx.chart.archiveId);
  return files;
}

CombinedChartFiles ReadCombinedChartFiles(const ChartStore& store, const CombinationPair& pair,
                                          ChartSettingsValues& values) {
  CombinedChartFiles files;
  files.settings = store.settings;
  DesignSettings& design = files.settings.design;
  try {
    design = values.design();
  } catch (const SettingsFileError& failure) {
    // Only a design missing with its reserve copy gives way to the standard one.
    if (failure.failure() != ReadFailure::Missing) throw;
    // The failed read assigned nothing, so the copy still holds the store's design until this
    // reset.
    design = DesignSettings{};
  }
  files.houses = values.houseSystems("Z");
  ChartKindMode mode;
  // The kind comes from both records' kinds and selects which kind settings are read next.
  mode.kind = CombinationKind(pair.first.recordKind, pair.second.recordKind);
  values.readKindSettings(mode, files.settings);
  files.settings.colours = values.aspectColours();
  return files;
}

}  // namespace vm
