/*
 * Creates, fills and opens the settings windows, and carries out what follows from their changes.
 * Each accessor builds its window at the first call and keeps it; the show methods then load the
 * current values and open it, modally for most settings, without blocking for the long-term page
 * and the planetary hours. The palette, orbs and house systems windows get this object as their
 * shell, and paletteApplied() and orbSetSaved() turn their changes into redraw requests in the
 * shared mode state. Rectification commands are passed on to the controller reached through
 * links_.
 */
#include "app/settingswindowset.h"

#include "app/programstate.h"
#include "ui/infront.h"
#include "ui/messages.h"
#include "chart/ui/aspectpalettewindow.h"
#include "app/helpcommands.h"
#include "app/horarywindowshells.h"
#include "chart/ui/housesystemswindow.h"
#include "app/longtermpageshell.h"
#include "app/modestate.h"
#include "wheel/ui/orbswindow.h"
#include "rectify/ui/rectificationcontroller.h"
#include "chart/chartcontext.h"
#include "chart/chartstore.h"
#include "forecast/longterm/ui/longtermpagewindow.h"
#include "horary/ui/horaryorbswindow.h"
#include "horary/ui/horarysettingswindow.h"
#include "horary/ui/planetaryhourswindow.h"
#include "horary/ui/planetstrengthwindow.h"
#include "horary/ui/searchsettingswindow.h"

#include <QDialog>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace vm {

namespace {

// A return shown with its radix: its aspect table no longer matches once the colours or
// orbs change, so it is hidden.
void hideAspectTableOfReturnWithRadix() {
  const ModeState& s = SharedModeState();
  if (IsReturnKind(s.chart.displayedChartKind()) && s.chart.twoChartView == 2 &&
      SharedAppServices().windows->aspectTableVisible())
    SharedAppServices().windows->hideAspectTable();
}

// Sets a flag and draws nothing itself, so several requests before the next redraw count as one.
void requestRedraw() { SharedModeState().requests.redrawRequest = RedrawRequest::Requested; }

// A settings window opens modal in front of the window it was opened from, which would keep
// it behind when that one stays on top (the long-term page's orbs).
void openInFront(QDialog& window) {
  // The window order is arranged before exec(), which doesn't return until the window is closed.
  KeepInFrontOf(window, CausingWindow(nullptr));
  window.exec();
}

// The window order of the fifteen orb pairs of the horary orbs window, by file line.
constexpr int kPairOfLine[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 12, 15};

// Repacks the opening values into the form the horary orbs window takes. The orbs change their
// order on the way; the other settings are copied as they are.
horary::HoraryOrbSettings horaryOrbSettings(const HoraryOrbsValues& v) {
  horary::HoraryOrbSettings s;
  for (int line = 1; line <= 15; ++line) {
    const auto& pair = v.orbPairs[kPairOfLine[line - 1] - 1];
    s.orbMinutes[line - 1] = horary::JoinOrb({pair.degrees, pair.minutes});
  }
  s.nightPartOfFortune = v.nightPartOfFortune;
  s.northNode = v.northNode;
  s.options = v.options;
  s.rulershipSystem = v.rulerSystem;
  s.signsForMajorAspects = v.signsForMajorAspects;
  s.houseSystem = v.houseSystem;
  s.polarHouseSystem = v.polarHouseSystem;
  return s;
}

}  // namespace

SettingsWindowSet::SettingsWindowSet(QWidget* mainWindow, SettingsWindowLinks& links)
    : links_(links), mainWindow_(mainWindow) {}

// Creates the window at the first call and returns the same one later. Because it is reused, the
// show methods load its values before every opening; the other accessors follow the same pattern.
horary::HorarySettingsWindow& SettingsWindowSet::horarySettings() {
  if (!horarySettings_)
    horarySettings_ = new horary::HorarySettingsWindow(*new AppHorarySettingsShell(mainWindow_),
                                                       SharedAppServices().horarySettings, mainWindow_);
  return *horarySettings_;
}

horary::SearchSettingsWindow& SettingsWindowSet::searchSettings() {
  if (!searchSettings_)
    searchSettings_ = new horary::SearchSettingsWindow(*new AppHorarySettingsShell(mainWindow_), SharedAppServices().settings, mainWindow_);
  return *searchSettings_;
}

horary::HoraryOrbsWindow& SettingsWindowSet::horaryOrbs() {
  if (!horaryOrbs_) horaryOrbs_ = new horary::HoraryOrbsWindow(*new AppHorarySettingsShell(mainWindow_), SharedAppServices().settings, mainWindow_);
  return *horaryOrbs_;
}

horary::PlanetStrengthWindow& SettingsWindowSet::planetStrength() {
  if (!planetStrength_)
    planetStrength_ = new horary::PlanetStrengthWindow(*new AppHorarySettingsShell(mainWindow_), SharedAppServices().settings, mainWindow_);
  return *planetStrength_;
}

// Unlike the other horary windows here, this one works through a planetary hours shell of its own.
horary::PlanetaryHoursWindow& SettingsWindowSet::planetaryHours() {
  if (!planetaryHours_)
    planetaryHours_ = new horary::PlanetaryHoursWindow(*new AppPlanetaryHoursShell(mainWindow_), mainWindow_);
  return *planetaryHours_;
}

LongTermPageWindow& SettingsWindowSet::longTermPage() {
  if (!longTermPage_) {
    // The shell receives this set as well, so that the long-term page can reach the other settings
    // windows.
    auto* shell = new AppLongTermPageShell(*this, mainWindow_);
    longTermPage_ = new LongTermPageWindow(*shell, mainWindow_);
  }
  return *longTermPage_;
}

// Opens the page without blocking the caller. The accessor in the first line guarantees that
// longTermPage_ exists, which is why the pointer is used directly afterwards.
void SettingsWindowSet::showLongTermHtml(const LongTermHtmlOpening& o) {
  longTermPage().open(o.years, o.selectedYear, o.monthIndex, o.months);
  longTermPage_->show();
  // The page may already be open behind other windows, where show() alone would not bring it
  // forward.
  longTermPage_->raise();
  longTermPage_->activateWindow();
}

// Loads the new values even if the window is already open, then brings it to the front. It doesn't
// wait for the window to close, and reports true in every case.
bool SettingsWindowSet::showPlanetaryHours(const PlanetaryHoursOpening& o) {
  planetaryHours().open(o);
  planetaryHours_->show();
  planetaryHours_->raise();
  planetaryHours_->activateWindow();
  return true;
}

void SettingsWindowSet::showSearchSettings(const SearchSettingsValues& v) {
  horary::SearchSettings s;
  s.checks = v.checks;
  s.planetsIndex = v.planetsIndex;
  s.spins = v.spins;
  // The choice of lunar nodes is not part of SearchSettings and is handed over as a separate
  // argument.
  searchSettings().setValues(s, v.lunarNodesIndex);
  openInFront(*searchSettings_);
}

void SettingsWindowSet::showHoraryOrbs(const HoraryOrbsValues& v) {
  horaryOrbs().setValues(horaryOrbSettings(v));
  openInFront(*horaryOrbs_);
}

void SettingsWindowSet::showHorarySettings() {
  // The file is read at every opening, so the reused window doesn't show what was left in it from
  // the last time.
  horarySettings().loadFile();
  openInFront(*horarySettings_);
}

// Returns true once the modal window has been closed, however it was closed.
bool SettingsWindowSet::showPlanetStrength(const PlanetStrengthOpening& o) {
  horary::StrengthSettings s;
  s.points = o.points;
  s.essentialRule = o.essentialRuleIndex;
  planetStrength().setValues(s);
  // A height of 0 or less means that none was given and the window keeps its own. The width is
  // never changed here.
  if (o.height > 0) planetStrength_->resize(planetStrength_->width(), o.height);
  openInFront(*planetStrength_);
  return true;
}

AspectPaletteWindow& SettingsWindowSet::palette() {
  if (!palette_) palette_ = new AspectPaletteWindow(*this, SharedAppServices().settings, mainWindow_);
  return *palette_;
}

// Called by the palette window when its colours are applied. The aspect table is hidden first,
// then the wheel is asked to be drawn again.
void SettingsWindowSet::paletteApplied() {
  hideAspectTableOfReturnWithRadix();
  requestRedraw();
}

OrbsWindow& SettingsWindowSet::orbs() {
  if (!orbs_) orbs_ = new OrbsWindow(*this, SharedAppServices().settings, mainWindow_);
  return *orbs_;
}

void SettingsWindowSet::openHelp(const Utf8Text& title) { OpenHelpTopic(title); }

// Any answer other than Yes counts as a refusal. The message takes its title from the window, so
// the window must not be null here or in inform() and warn().
bool SettingsWindowSet::confirm(QWidget* window, const QString& question) {
  return ShowMessageBox(window, QMessageBox::Question, window->windowTitle(), question, QMessageBox::Yes | QMessageBox::Cancel) ==
         QMessageBox::Yes;
}

void SettingsWindowSet::inform(QWidget* window, const QString& text) {
  ShowMessageBox(window, QMessageBox::Information, window->windowTitle(), text);
}

void SettingsWindowSet::warn(QWidget* window, const QString& text) {
  ShowMessageBox(window, QMessageBox::Warning, window->windowTitle(), text);
}

HouseSystemsWindow& SettingsWindowSet::houseSystems() {
  if (!houseSystems_) houseSystems_ = new HouseSystemsWindow(*this, SharedAppServices().settings, mainWindow_);
  return *houseSystems_;
}

void SettingsWindowSet::showAspectPalette() {
  // The palette starts from the colours now in the settings and from the aspect family of the
  // chart shown, whatever it displayed before.
  palette().start(SharedAppServices().settings.aspectColours(), SharedModeState().chart.aspectFamily);
  openInFront(*palette_);
}

// Opens the orbs window for one set of orbs. The set is loaded first; if that fails, nothing is
// shown and the title and size stay as they were.
void SettingsWindowSet::showOrbs(const OrbWindowOpening& o) {
  if (!orbs().openSet("X" + o.setName)) return;
  if (!o.caption.empty()) orbs_->setWindowTitle(o.caption.toQString());
  // The fixed place at the top left brings its own size, so a width or height in the opening is
  // ignored in this case.
  if (o.placeAtTopLeft) {
    orbs_->setGeometry(4, 4, 1158, 894);
  } else {
    // Starts from the present size so that a missing dimension is kept: an opening with only a
    // width of 600 changes the width and leaves the height.
    QSize size = orbs_->size();
    if (o.width) size.setWidth(*o.width);
    if (o.height) size.setHeight(*o.height);
    orbs_->resize(size);
  }
  openInFront(*orbs_);
}

void SettingsWindowSet::showTechniqueHouseSystems() {
  // If the file can't be loaded, the window doesn't open.
  if (houseSystems().loadFile()) openInFront(*houseSystems_);
}

// Called when a set of orbs was saved; the name of the set decides what has to be renewed. The
// aspect table of a return with its radix is hidden in every case, even when no redraw follows.
void SettingsWindowSet::orbSetSaved(const std::string& name) {
  hideAspectTableOfReturnWithRadix();
  switch (OrbSaveFollowUpOf(name)) {
    case OrbSaveFollowUp::Redraw:
      requestRedraw();
      break;
    case OrbSaveFollowUp::SynastryAgain:
      // The synastry is recomputed before the redraw is requested, so that the new picture rests
      // on the new orbs.
      links_.recomputeSynastry();
      requestRedraw();
      break;
    case OrbSaveFollowUp::Nothing: break;
  }
}

// This and the following rectification methods keep no state here; the controller is fetched from
// links_ at each call.
void SettingsWindowSet::resetRectification() { links_.rectification().reset(); }

void SettingsWindowSet::startNewRectification() { links_.rectification().startNew(); }

void SettingsWindowSet::showRectificationEvents() { links_.rectification().showEvents(); }

void SettingsWindowSet::closeRectificationTables() { links_.rectification().closeTables(); }

bool SettingsWindowSet::showRectificationTables(const RectificationTablesOpening&) {
  // The controller reads the chart's run file itself.
  return links_.rectification().showTables();
}

// The opening values are not used, since the controller shows its own events. True is returned
// whenever the call comes back.
bool SettingsWindowSet::showRectificationEventLists(const RectificationEventsOpening&) {
  links_.rectification().showEvents();
  return true;
}

}  // namespace vm
