/*
 * Connects the long-term page window to the program: requests go out to help, the desktop and the
 * orb windows, while the chart, settings and date are fetched anew at each call, so nothing here
 * can go stale.
 */
#include "app/longtermpageshell.h"

#include "app/appservices.h"
#include "app/programstate.h"
#include "chart/clock.h"
#include "app/helpcommands.h"
#include "app/windowopenings.h"
#include "chart/chartcontext.h"
#include "interp/ui/desktopopener.h"

namespace vm {

// The windows are held by reference and must outlive this object.
AppLongTermPageShell::AppLongTermPageShell(CommandWindows& windows, QObject* parent)
    : QObject(parent), windows_(windows) {}

void AppLongTermPageShell::openHelp(const Utf8Text& topic) { OpenHelpTopic(topic); }

void AppLongTermPageShell::openPage(const std::filesystem::path& page) { SharedDesktopOpener().open(page, DesktopFile::Saved); }

void AppLongTermPageShell::openProgressionOrbs() {
  OrbWindowOpening o;
  // The set name selects which orbs are shown: "G" here, "Z" for transits.
  o.setName = "G";
  o.caption = "Орбисы прогрессивных аспектов";
  windows_.showOrbs(o);
}

void AppLongTermPageShell::openTransitOrbs() {
  OrbWindowOpening o;
  o.setName = "Z";
  o.caption = "Орбисы транзитов";
  windows_.showOrbs(o);
}

LongTermPageChart AppLongTermPageShell::chart() const {
  const ChartContext ctx = ProgramChartContext();
  return LongTermPageChartOf(ctx.store, ctx.chart);
}

const Lines& AppLongTermPageShell::settingsLines(const std::string& name) const {
  return SharedAppServices().settings.settingsLines(name);
}

std::array<int, 2> AppLongTermPageShell::today() const {
  // Month and year come from one reading, so they match even at the turn of the year.
  const LocalMoment now = SharedAppServices().localNow();
  return {now.month, now.year};
}

}  // namespace vm
