#include "app/horarywindowshells.h"

#include "app/appservices.h"
#include "app/clock.h"
#include "app/helpcommands.h"
#include "app/modestate.h"
#include "chartdata/archive.h"
#include "chartdata/currentchart.h"
#include "core/readordefaults.h"
#include "horary/horarysettingsfiles.h"
#include "interp/ui/desktopopener.h"

namespace vm {

void AppHorarySettingsShell::openHelp(const char* topicUtf8) { OpenHelpTopic(topicUtf8); }

void AppHorarySettingsShell::redrawChart() { modeState().requests.redrawRequest = RedrawRequest::Requested; }

// The new house systems of a horary chart take effect: a chart of the archive is read
// back from it, an unsaved one recomputed where it stands.
void AppHorarySettingsShell::horaryOrbsSaved() {
  redrawChart();
  const Lines archive = readLinesOrDefaults(archivePath());
  if (horary::ReloadsFromArchive(currentChart().archiveId, archive))
    appServices().chart->returnToRadix();
  else
    appServices().chart->computeChart();
}

void AppPlanetaryHoursShell::openHelp(const char* topicUtf8) { OpenHelpTopic(topicUtf8); }

void AppPlanetaryHoursShell::openRegions(const std::string&) { appServices().chartData->showTimeRegions(); }

void AppPlanetaryHoursShell::openPage(const std::filesystem::path& page) { desktopOpener().open(page); }

std::array<int, 3> AppPlanetaryHoursShell::today() const {
  const LocalMoment now = appServices().clock->localNow();
  return {now.day, now.month, now.year};
}

}  // namespace vm
