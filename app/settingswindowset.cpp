#include "app/settingswindowset.h"

#include "app/aspectpalettewindow.h"
#include "app/helpcommands.h"
#include "app/housesystemswindow.h"
#include "app/modestate.h"
#include "app/orbswindow.h"
#include "chart/chartstore.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace vm {

namespace {

// A return shown with its radix: its aspect table no longer matches once the colours or
// orbs change, so it is hidden.
void hideAspectTableOfReturnWithRadix() {
  const ModeState& s = modeState();
  if (isReturnKind(s.chart.displayedChartKind()) && s.chart.twoChartView == 2 && appServices().windows &&
      appServices().windows->aspectTableVisible())
    appServices().windows->hideAspectTable();
}

}  // namespace

SettingsWindowSet::SettingsWindowSet(QWidget* mainWindow) : mainWindow_(mainWindow) {}

AspectPaletteWindow& SettingsWindowSet::palette() {
  if (!palette_)
    palette_ = new AspectPaletteWindow(
        [] {
          hideAspectTableOfReturnWithRadix();
          modeState().requests.redrawRequest = RedrawRequest::Requested;
        },
        mainWindow_);
  return *palette_;
}

OrbsWindow& SettingsWindowSet::orbs() {
  if (!orbs_) {
    OrbsWindowLinks links;
    links.saved = [this](const std::string& name) { afterOrbSetSaved(name); };
    links.openHelp = [](const std::string& title) { OpenHelpTopic(title); };
    orbs_ = new OrbsWindow(std::move(links), mainWindow_);
  }
  return *orbs_;
}

HouseSystemsWindow& SettingsWindowSet::houseSystems() {
  if (!houseSystems_)
    houseSystems_ = new HouseSystemsWindow(
        [this] {
          if (computeSynastry_) computeSynastry_();
        },
        mainWindow_);
  return *houseSystems_;
}

void SettingsWindowSet::showAspectPalette() {
  palette().start(chartStore().settings.colours, modeState().chart.aspectFamily);
  palette_->exec();
}

void SettingsWindowSet::showOrbs(const OrbWindowOpening& o) {
  if (!orbs().openSet("X" + o.setName)) return;
  if (!o.caption.empty()) orbs_->setWindowTitle(QString::fromStdString(o.caption));
  if (o.placeAtTopLeft) {
    orbs_->setGeometry(4, 4, 1158, 894);
  } else {
    QSize size = orbs_->size();
    if (o.width) size.setWidth(*o.width);
    if (o.height) size.setHeight(*o.height);
    orbs_->resize(size);
  }
  orbs_->exec();
}

void SettingsWindowSet::showTechniqueHouseSystems() {
  if (houseSystems().loadFile()) houseSystems_->exec();
}

void SettingsWindowSet::afterOrbSetSaved(const std::string& name) {
  hideAspectTableOfReturnWithRadix();
  switch (orbSaveFollowUp(name)) {
    case OrbSaveFollowUp::Redraw:
      modeState().requests.redrawRequest = RedrawRequest::Requested;
      break;
    case OrbSaveFollowUp::SynastryAgain:
      if (computeSynastry_) computeSynastry_();
      modeState().requests.redrawRequest = RedrawRequest::Requested;
      break;
    case OrbSaveFollowUp::Nothing: break;
  }
}

bool SettingsWindowSet::showChartDesign() {
  if (!openChartDesign_) return false;
  openChartDesign_();
  return true;
}

}  // namespace vm
