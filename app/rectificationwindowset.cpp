/*
 * Connects the rectification controller with the main window: it shows and archives the corrected
 * chart, asks for places, opens help and files, and supplies the date and house system. The
 * controller calls these methods through the RectificationShell interface. A place takes a detour:
 * askPlace() opens the chooser, the list of pick receivers delivers the choice to
 * takeChosenPlace(), and askPlace() then reads it from chosen_. The request flags in the shared
 * mode state are set around the calls that need them.
 */
#include "app/rectificationwindowset.h"

#include "app/appservices.h"
#include "app/helpcommands.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/chartcontext.h"
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "chartdata/chartsave.h"
#include "chartdata/currentchart.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/sharedfilelock.h"
#include "core/textfile.h"
#include "drawing/ui/sheetprinting.h"
#include "interp/ui/desktopopener.h"

#include <QDate>

namespace vm {

RectificationWindowSet::RectificationWindowSet(QWidget* mainWindow, ChartPicks& picks) : mainWindow_(mainWindow) {
  // Without this subscription no place would reach takeChosenPlace(), and askPlace() would find
  // nothing chosen.
  picks.subscribe(*this);
  // The rectification works on the main window's chart and the store it is computed into.
  const RectifiedChart chart{SharedCurrentChart(), ProgramChartContext().store};
  // RectificationShell is a private base, so the conversion has to happen here inside the class;
  // make_unique could not do it from *this.
  RectificationShell& shell = *this;
  controller_ = std::make_unique<RectificationController>(mainWindow, chart, shell, SharedPageSetupService(),
                                                          SharedAppServices().settings);
}

// Returns false for a place asked for by someone else and leaves chosen_ untouched.
bool RectificationWindowSet::takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) {
  if (receiver != PlaceFor::RectificationEvent) return false;
  setChosenPlace(place);
  return true;
}

// Shows the corrected chart and, if asked, writes it to the archive. The result is true when
// everything asked for was done: showing without saving gives true, while asking to save a chart
// with the scratch id gives false, although the chart is shown.
bool RectificationWindowSet::showCorrectedChart(bool saveToArchive) {
  ModeState& s = SharedModeState();
  ChartData& chart = SharedCurrentChart();
  // A chart that was never saved has no archive line to correct.
  const bool save = saveToArchive && chart.archiveId != kScratchArchiveId;
  // Both request fields have to be set before showRadixChart() runs. The save flag is cleared
  // again below, so that it doesn't carry over to a later chart.
  s.requests.saveChartFlag = save;
  s.requests.callerMode = CallerMode::CommittedChart;
  SharedAppServices().chart->showRadixChart();
  // The line is written now, as the birth-data commit writes its chart, so that the
  // corrected time is in the archive before anything reopens the chart.
  ChartSaveResult result = ChartSaveResult::Saved;
  if (save) {
    // The save works on a copy of the mode values. Of these only callerMode is taken back, since
    // saving may change it.
    ArchiveSaveState state{s.chart.displayedChartKind(), true, s.requests.callerMode, s.flags.archiveWriteFlag};
    result = SaveFlaggedChart(state, chart);
    s.requests.callerMode = state.callerMode;
  }
  // Also true when no save was tried, because result starts as Saved; the return value below
  // therefore compares save with saveToArchive as well.
  const bool saved = result == ChartSaveResult::Saved;
  s.requests.saveChartFlag = false;
  s.requests.redrawRequest = RedrawRequest::Requested;
  if (saveToArchive && !save)
    Messages().inform(mainWindow_, QStringLiteral("Гороскоп не сохранён в архиве: исправленное время "
                                                  "рождения показано, но в архив не внесено."));
  if (result == ChartSaveResult::Changed)
    Messages().inform(mainWindow_, ArchiveChartChangedText(chart.archiveId).toQString());
  else if (result == ChartSaveResult::Busy)
    Messages().inform(mainWindow_, SharedFileBusyText(kArchiveFileName).toQString() +
                                       QStringLiteral("\nИсправленное время рождения показано, но в архив не внесено."));
  else if (!saved)
    Messages().inform(mainWindow_, QStringLiteral("Не удалось записать исправленное время рождения "
                                                  "в архив (DataBase.dat)."));
  return saved && save == saveToArchive;
}

void RectificationWindowSet::openHelp(const Utf8Text& topic) { OpenHelpTopic(topic); }
void RectificationWindowSet::openSavedFile(const QString& path) { OpenSavedFileOnDesktop(SharedDesktopOpener(), path); }

// Asks for the place of the solar return of one year. The year is kept in askedYear_ while the
// chooser is open, so that tellFacts() can report it, and is cleared afterwards.
std::optional<SolarReturnPlace> RectificationWindowSet::askPlace(const std::string& caption,
                                                                 const std::string& prompt,
                                                                 int year) {
  ModeState& s = SharedModeState();
  // A place left from an earlier question would otherwise count as the answer when the chooser is
  // closed without a choice.
  chosen_.reset();
  askedYear_ = year;
  s.requests.callerMode = CallerMode::ConceptionOrRectification;
  PlaceChooserOpening o;
  o.caption = Utf8FromCp1251(caption);
  o.question = Utf8FromCp1251(prompt);
  // The answer is read right after this call, so the chooser has to deliver its place before the
  // call returns.
  SharedAppServices().chartData->showPlaceChooser(o);
  s.requests.callerMode = CallerMode::CommittedChart;
  askedYear_.reset();
  // Nothing delivered means that no place was chosen, and the caller gets an empty result.
  if (!chosen_) return std::nullopt;
  const ChosenPlace& p = *chosen_;
  return SolarReturnPlace{p.coordinates, p.name};
}

void RectificationWindowSet::presetPlace(const std::string& atlasLine, bool intoSearchField) {
  SharedAppServices().chartData->presetPlaceChooser(atlasLine, intoSearchField);
}

// "Заново": the entry of both lists from the beginning, with the places of the solar returns
// asked again.
void RectificationWindowSet::restart() {
  (void)WriteLines(ProgramFolder::path("DNF"), {});
  controller_->startNew();
}

HouseSystem RectificationWindowSet::polarHouseSystem() {
  return SharedAppServices().settings.polarHouseSystem();
}

// The program's clock has priority when there is one. Otherwise the system date is used, with only
// day, month and year given.
CivilDateTime RectificationWindowSet::presentDay() const {
  if (SharedAppServices().clock) return SharedAppServices().localNow();
  const QDate d = QDate::currentDate();
  return {d.day(), d.month(), d.year()};
}

}  // namespace vm
