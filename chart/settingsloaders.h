#pragma once
// The loaders of the chart settings: each reads its files whole from the program folder
// into the chart store they are given (its settings and radix). A settings file that is
// missing or cannot be read is restored from its copy in RESERVE; one whose lines are not
// all whole numbers within their ranges (SettingsLineRange), or that is shorter than it
// must be, is mended from that copy (the shipped values) and written back, the user's good
// lines kept. Each repair leaves one notice for the user. Without a usable copy a damaged
// file makes the loader throw SettingsFileError, whose text names the file and the line,
// and leaves that file's values as they were; a required line missing at the end of a file
// reads as 0.
#include "chart/chartcontext.h"
#include "chart/chartsettings.h"
#include "chart/settingsfiles.h"
#include "core/utf8text.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vm {

// A settings file of whole numbers (a name of the program folder), read and mended as the
// loaders read it; what the orbs window shows is what the chart computation uses, and the
// forecasts' orb sets and the horary settings are read the same way.
const Lines& ReadSettingsFileMended(const std::string& name);
// How many times a settings file has been read from disk so far (the reserve copies
// included): a value handed on is not read back, which tests count.
std::uint64_t SettingsFileReads();
// The notices of the repairs made since the last call (Russian, UTF-8), oldest first.
std::vector<Utf8Text> TakeSettingsNotices();
// A notice about a settings file (UTF-8) for the user, given with the repairs' notices.
void NoteSettingsProblem(Utf8Text notice);

// The name of the per-kind settings file for a mode (chart/kindfiles.h): the kind's; the
// moving chart's while one is shown; the return's with "R" for a solar or lunar return
// shown with its radix.
std::string KindSettingsFileName(const ChartKindMode& mode);

// The lines of a settings file by its name, as a reader is handed them.
using SettingsLinesOf = std::function<const Lines&(const std::string& name)>;
// The kind's settings file (and, with a moving chart, the star orbs of the kind's own file),
// then STRENGTH for horary and search charts and FINDSET for search charts, over the lines
// `linesOf` hands (the shell's settings values) into settings: the kind's values, and the
// strength and find values where the kind reads them (the others keep what settings held).
void ReadKindSettings(const ChartKindMode& mode, ChartSettings& settings, const SettingsLinesOf& linesOf);
// ZR: the six aspect-family colours, read and mended from the file (the shell's settings
// values read them here); throws SettingsFileError as the loaders do.
void ReadStoredAspectColours(AspectColours& into);
// Design: the chart design, read and mended from the file as ZR is.
void ReadStoredDesign(DesignSettings& into);
// Fills the radix chart from the archive line of an id in DataBase.dat (the last line
// when no line carries it) and computes RadixT, RadixLaterT and RadixArmc.
void ReadChartRecord(ChartStore& store, const std::string& archiveId);
// The archive record of an id as ReadChartRecord reads it, as a value.
RadixRecord ReadRadixRecord(const std::string& archiveId);
// The same for the ArchiveId of the context's chart, into its store.
void ReadChartRecord(const ChartContext& ctx);

}  // namespace vm
