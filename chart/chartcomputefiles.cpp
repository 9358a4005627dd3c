#include "chart/chartcomputefiles.h"

#include "chart/settingsfiles.h"
#include "chart/settingsloaders.h"
#include "core/programfolder.h"

#include <filesystem>

namespace vm {

ChartComputeFiles ReadChartComputeFiles(const ChartContext& ctx, const ChartKindMode& mode) {
  ChartComputeFiles files;
  files.settings = ReadChartSettings(mode, ctx.store.settings);
  if (RadixShownBesideReturn(mode)) files.radixRecord = ReadRadixRecord(ctx.chart.archiveId);
  return files;
}

CombinedChartFiles ReadCombinedChartFiles(const ChartStore& store, const CombinationPair& pair) {
  CombinedChartFiles files;
  files.settings = store.settings;
  DesignSettings& design = files.settings.design;
  design = DesignSettings{};
  try {
    ReadStoredDesign(design);
  } catch (const SettingsFileError&) {
    if (std::filesystem::exists(ProgramFolder::path("Design"))) throw;
    design = DesignSettings{};
  }
  files.houses = ReadHouseSystemFile("Z");
  ChartKindMode mode;
  mode.kind = CombinationKind(pair.first.kindLetter, pair.second.kindLetter);
  ReadKindSettings(mode, files.settings);
  ReadStoredAspectColours(files.settings.colours);
  return files;
}

}  // namespace vm
