/*
 * Passes what two horary windows ask of the shell on to shared program services, and keeps no
 * state of its own. Help, pages, time regions, the clock and the settings file are plain forwards;
 * only saved orbs need a choice here, because the chart shown must then be brought up to date.
 */
#include "app/horarywindowshells.h"

#include "app/appservices.h"
#include "app/programstate.h"
#include "chart/clock.h"
#include "app/helpcommands.h"
#include "app/modestate.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/readordefaults.h"
#include "horary/horarysettingsfiles.h"
#include "interp/ui/desktopopener.h"

namespace vm {

void AppHorarySettingsShell::openHelp(const Utf8Text& topic) { OpenHelpTopic(topic); }

// Only leaves a request in the shared mode state; nothing is drawn within this call.
void AppHorarySettingsShell::redrawChart() { SharedModeState().requests.redrawRequest = RedrawRequest::Requested; }

// The new house systems of a horary chart take effect: a chart of the archive is read
// back from it, an unsaved one recomputed where it stands.
void AppHorarySettingsShell::horaryOrbsSaved() {
  redrawChart();
  // Read at each save, because the choice below depends on the archive's lines as well as on the
  // chart's id.
  const Lines archive = ReadLinesOrDefaults(ArchivePath());
  if (horary::ReloadsFromArchive(SharedCurrentChart().archiveId, archive))
    SharedAppServices().chart->returnToRadix();
  else
    SharedAppServices().chart->computeChart();
}

void AppPlanetaryHoursShell::openHelp(const Utf8Text& topic) { OpenHelpTopic(topic); }

void AppPlanetaryHoursShell::openRegions(const std::string&) { SharedAppServices().chartData->showTimeRegions(); }

void AppPlanetaryHoursShell::openPage(const std::filesystem::path& page) { SharedDesktopOpener().open(page, DesktopFile::Saved); }

std::array<int, 3> AppPlanetaryHoursShell::today() const {
  // One reading of the clock gives all three numbers, so a call at midnight cannot mix two days.
  const LocalMoment now = SharedAppServices().localNow();
  return {now.day, now.month, now.year};
}

const ActualFile& AppPlanetaryHoursShell::actualFile() { return SharedAppServices().settings.actualFile(); }

}  // namespace vm
