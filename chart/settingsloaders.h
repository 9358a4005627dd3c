#pragma once
// The loaders of the chart settings: each reads its files whole from the program folder
// into the chart store they are given (its settings and radix). A missing file or a
// line that is not an integer throws SettingsFileError and leaves that file's values as
// they were; a required line missing at the end of a file reads as 0.
#include "chart/chartcontext.h"
#include "chart/chartsettings.h"
#include "chart/settingsfiles.h"

#include <string>

namespace vm {

// The name of the per-kind settings file for a mode: ChartModeString; "XF", "XP", "XT"
// or "XB" while a moving chart is shown; ChartModeString + "R" for a solar or lunar return
// shown with its radix.
std::string KindSettingsFileName(const ChartKindMode& mode);

// Reads the kind's settings file (and, with a moving chart, the star orbs of the kind's
// own file), then STRENGTH for horary and search charts and FINDSET for search charts.
// Keeps mode in the store's mode.
void LoadKindSettings(ChartStore& store, const ChartKindMode& mode);
// ZR: the six aspect-family colours.
void LoadAspectColours(ChartStore& store);
// Design: the chart design.
void LoadDesign(ChartStore& store);
// Fills the radix chart from the archive line of an id in DataBase.dat (the last line
// when no line carries it) and computes RadixT, RadixLaterT and RadixArmc.
void ReadChartRecord(ChartStore& store, const std::string& archiveId);
// The same for the ArchiveId of the context's chart, into its store.
void ReadChartRecord(const ChartContext& ctx);

}  // namespace vm
