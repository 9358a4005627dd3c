/*
 * Stands between the synastry window and the rest of the program: it passes archive picks and
 * places in, and carries out the window's requests through the main shell, the command windows and
 * the shared state. CallerMode tells which partner a pick or a place is for, so it is set before
 * the archive or the chooser opens. A place answer travels through delivered_, filled by
 * deliverPlace and read by askReturnPlace. The pair drawn as a combined chart is copied to the
 * shared combination pair, which sheetApplies compares with the synastry's own pair.
 */
#include "app/synastrywindowset.h"

#include "app/programstate.h"
#include "chartdata/atlas.h"
#include "ui/messages.h"
#include "app/appservices.h"
#include "app/chartviewswitches.h"
#include "app/documentwindowset.h"
#include "app/helpcommands.h"
#include "app/mainshell.h"
#include "app/pictureexportcommands.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/redraw.h"
#include "app/settingswindowset.h"
#include "app/speechwindowset.h"
#include "interp/ui/speechreaderwindow.h"
#include "app/windowopenings.h"
#include "chart/chartstore.h"
#include "chart/combinedchart.h"
#include "chartdata/chartdataopenings.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "interp/ui/desktopopener.h"
#include "interp/ui/documentoutputwindow.h"
#include "synastry/synastrypair.h"
#include "synastry/synastrysheet.h"
#include "synastry/ui/synastrywindow.h"
#include "drawing/qpaintersink.h"

#include <QMessageBox>
#include <QStringList>

namespace vm {
namespace {

// The values are matched by position, so this order must stay in step with the fields of
// CombinationChart.
CombinationChart combinationChartOf(const SynastryChart& c) {
  return CombinationChart{c.moment,
                          c.birthPlace.latDeg,
                          c.birthPlace.latMin,
                          c.birthPlace.lonDeg,
                          c.birthPlace.lonMin,
                          c.name,
                          c.recordKind,
                          c.id};
}

}  // namespace

SynastryWindowSet::SynastryWindowSet(MainShell& main, ChartDataWindows& chartData)
    : main_(main), chartData_(chartData) {
  main.chartPicks().subscribe(*this);
}

// False means that the pick was for another asker and nothing here has changed.
bool SynastryWindowSet::takePickedChart(const ArchivePick& pick) {
  if (pick.callerMode != CallerMode::FirstSynastryPartner && pick.callerMode != CallerMode::SecondSynastryPartner)
    return false;
  takePick(pick);
  return true;
}

bool SynastryWindowSet::takeChosenPlace(PlaceFor receiver, const ChosenPlace& place) {
  if (receiver != PlaceFor::FirstPartner && receiver != PlaceFor::SecondPartner) return false;
  deliverPlace(receiver == PlaceFor::FirstPartner ? 1 : 2, place);
  return true;
}

// The sheet belongs under the picture only when the combined chart shows the same two records in
// the same order; the pair A and B does not match B and A. The test for an empty id keeps two
// charts without a record from passing as the same one. window_ is used unchecked, because
// window() registers this object for the export only after making the window.
bool SynastryWindowSet::sheetApplies() const {
  const CombinationPair& shown = SharedCombinationPair();
  const SynastryPair& pair = SharedSynastryPair();
  return window_->sheetHeight() > 0 && shown.chosen && !pair.first.id.empty() &&
         shown.first.archiveId == pair.first.id && shown.second.archiveId == pair.second.id;
}

int SynastryWindowSet::sheetBottom() const { return kSheetBelowChartOffset + window_->sheetHeight(); }

void SynastryWindowSet::drawSheet(QPainter& painter) {
  QPainterSink sink(painter);
  window_->drawBelowChart(sink);
}

SynastryWindow& SynastryWindowSet::window() {
  if (window_) return *window_;
  window_ = new SynastryWindow(*this, SharedSynastryPair(), SharedAppServices().settings, &main_.topWindow());
  // The window has a parent, which owns it; this flag still gives it a frame of its own instead of
  // a place inside the main window.
  window_->setWindowFlag(Qt::Window);
  main_.pictureExport().setSheetBelowChart(*this);
  return *window_;
}

void SynastryWindowSet::recompute() {
  if (window_) window_->recomputeWithArcs();
}

void SynastryWindowSet::resetSheet() {
  if (window_) window_->resetSheet();
}

void SynastryWindowSet::hide() {
  if (window_) window_->hide();
}

bool SynastryWindowSet::showSheet() {
  if (!window_) return false;
  // showNormal() also brings a minimised window back, which raise() alone would not do.
  window_->showNormal();
  window_->raise();
  window_->activateWindow();
  return true;
}

// Gives the place chosen for the partner, or nothing when the chooser ends without delivering one.
// The answer is read as soon as showPlaceChooser returns, so the place must have arrived through
// deliverPlace by then.
std::optional<EarthPlace> SynastryWindowSet::askReturnPlace(int partner, const std::string& caption,
                                                            const std::string& question,
                                                            const std::string& coordinates) {
  SharedModeState().requests.callerMode =
      partner == 1 ? CallerMode::FirstPartnerPlace : CallerMode::SecondPartnerPlace;
  // Emptied before the question, otherwise a cancelled chooser would return the place of the
  // previous one.
  delivered_.reset();
  PlaceChooserOpening o;
  o.caption = Utf8FromCp1251(caption);
  o.question = Utf8FromCp1251(question);
  // The last atlas line at the owner's birth coordinates becomes the chooser's current line;
  // with none, those coordinates themselves, never the place of an earlier question.
  o.atlasLine = std::string(43, ' ') + coordinates;
  for (const std::string& line : ReadLinesOrDefaults(AtlasPath()))
    if (line.size() >= 43 + coordinates.size() && line.compare(43, coordinates.size(), coordinates) == 0)
      o.atlasLine = line;
  chartData_.showPlaceChooser(o);
  SharedModeState().requests.callerMode = CallerMode::OpenChart;
  if (!delivered_) return std::nullopt;
  return delivered_->coordinates;
}

HouseSystem SynastryWindowSet::polarHouseSystem() { return SharedAppServices().settings.polarHouseSystem(); }

// Copies the pair and marks it chosen, which sheetApplies requires, then turns the mode state to
// the two-chart view. The drawing comes last because it works from the state set here.
void SynastryWindowSet::showCombinedChart(const SynastryPair& pair) {
  SharedCombinationPair().first = combinationChartOf(pair.first);
  SharedCombinationPair().second = combinationChartOf(pair.second);
  SharedCombinationPair().chosen = true;
  ModeState& state = SharedModeState();
  state.requests.callerMode = CallerMode::OpenChart;
  state.chart.twoChartFlag = true;
  state.chart.twoChartView = 2;
  main_.viewSwitches().hideReturnSwitch();
  main_.viewSwitches().showCombinationSwitch();
  ComputeAndDraw(state, SharedAppServices());
}

void SynastryWindowSet::chooseCharts() { main_.runMenuCommand(MenuItemId::Combination); }

void SynastryWindowSet::openOrbs(const std::string& setName, const QString& caption) {
  OrbWindowOpening o;
  // setName must not be empty, since substr(1) would then throw; "XAB" is passed on as "AB".
  o.setName = setName.substr(1);  // after the "X"
  o.caption = Utf8FromQString(caption);
  SharedAppServices().commandWindows->showOrbs(o);
}

void SynastryWindowSet::openHouseSystems() { SharedAppServices().commandWindows->showTechniqueHouseSystems(); }

void SynastryWindowSet::openHelpTopic(const Utf8Text& title) { OpenHelpTopic(title); }

void SynastryWindowSet::openSavedFile(const QString& path) { OpenSavedFileOnDesktop(SharedDesktopOpener(), path); }

void SynastryWindowSet::openArchivedFiles(PictureFormat format) {
  main_.runMenuCommand(PictureArchiveItem(format));
}

// With show false the reader is only hidden, and the lines and the source file are ignored.
void SynastryWindowSet::readText(const std::vector<std::string>& lines, const std::string& sourceFile,
                                 bool show) {
  SpeechReaderWindow& reader = main_.reader();
  if (!show) {
    reader.hide();
    return;
  }
  QStringList text;
  for (const std::string& l : lines) text << ToQString(l);
  ShowInReader(reader, text.join(QLatin1Char('\n')), sourceFile);
  reader.activateWindow();
}

void SynastryWindowSet::saveDocument(const ComposedDocument& document, bool readAloud) {
  main_.documentWindowSet().saveDocument(document, readAloud);
}

void SynastryWindowSet::openSourceText(const std::string& relative) {
  OpenSourceText(main_.documentWindowSet().output(), relative);
}

void SynastryWindowSet::openArchiveFolder(const std::string& folder, bool readAloud) {
  main_.documentWindowSet().openArchiveFolder(folder, readAloud);
}

void SynastryWindowSet::message(QWidget* window, const QString& text) {
  ShowMessageBox(window, QMessageBox::Warning, window->windowTitle().trimmed(), text);
}

// The caller gets the colours by position: page, table, table header.
std::array<int, 3> SynastryWindowSet::designColours() const {
  const DesignSettings& d = SharedChartStore().settings.design;
  return std::array<int, 3>{d.pageBackground, d.tableBackground, d.tableHeaderBackground};
}

void SynastryWindowSet::takePick(const ArchivePick& pick) {
  SynastryWindow& w = window();
  ModeState& state = SharedModeState();
  if (pick.callerMode == CallerMode::FirstSynastryPartner) {
    // From here the old combined chart no longer counts as this pair's, so sheetApplies stays
    // false until a pair is marked chosen again.
    SharedCombinationPair().chosen = false;
    w.showNormal();
    // A non-empty answer ends the pick here: the mode is left alone and the archive is not opened
    // for the second partner.
    if (!w.takeFirstPick(pick.archiveId).empty()) return;
    // Set before the archive opens, so that the next pick can be told from the first.
    state.requests.callerMode = CallerMode::SecondSynastryPartner;
    chartData_.showArchive('P');
    return;
  }
  if (!w.takeSecondPick(pick.archiveId)) {
    chartData_.showArchive('P');  // the same chart again: pick another
    return;
  }
  w.showNormal();
  w.raise();
  w.activateWindow();
}

// The partner number is not needed: askReturnPlace puts one question at a time and knows whose
// place it asked for.
void SynastryWindowSet::deliverPlace(int partner, const ChosenPlace& place) {
  (void)partner;
  delivered_ = place;
}

}  // namespace vm
