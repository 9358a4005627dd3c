/*
 * Keeps one thematic chart window, made on first use, and answers its changes by running the house
 * change through the host. visible(), close() and objectName() can be called before the window
 * exists and do not create it, while open() and retakeObject() do.
 */
#include "app/thematicchartwindowset.h"

#include "app/commandcontext.h"
#include "app/helpcommands.h"
#include "app/housecommands.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/chartstore.h"
#include "chart/livechart.h"

namespace vm {

ThematicChartWindowSet::ThematicChartWindowSet(QWidget* parent, ThematicChartHost& host)
    : parent_(parent), host_(host) {}

horary::ThematicChartWindow& ThematicChartWindowSet::window() {
  if (!window_) window_ = new horary::ThematicChartWindow(*this, parent_);
  return *window_;
}

void ThematicChartWindowSet::choiceChanged() {
  host_.runCommand([](CommandContext& ctx) { ApplyHouseChange(ctx); });
}

void ThematicChartWindowSet::openHelp(const Utf8Text& topic) { OpenHelpTopic(topic); }

bool ThematicChartWindowSet::open() {
  window().openOnTheSun();
  return true;
}

bool ThematicChartWindowSet::visible() const { return window_ && window_->isVisible(); }

void ThematicChartWindowSet::close() {
  if (visible()) window_->close();
}

double ThematicChartWindowSet::retakeObject() {
  std::optional<horary::LiveLights> live;
  // The lights stay empty unless the live chart is displayed; only then are its own Sun and Moon
  // passed along with the stored positions.
  if (SharedModeState().chart.displayedChartKind() == ChartKind::Live)
    live = horary::LiveLights{SharedLiveChart().liveSun, SharedLiveChart().liveMoon};
  const ChartPositions& positions = SharedChartStore().positions;
  return window().retakeLongitude(
      [&](int item) { return horary::ThematicObjectLongitude(item, positions, live); });
}

std::string ThematicChartWindowSet::objectName() const { return visible() ? window_->choiceText() : std::string(); }

// The houses turned back.
void ThematicChartWindowSet::closed() {
  ModeState& s = SharedModeState();
  auto straighten = [&s] {
    s.chart.thematicHouseRotation = 0;
    SharedChartStore().positions.cuspShift = 0;
  };
  // Zeroed before the command so that the houses are applied unturned, and again after it, so both
  // values end at 0 whatever the command leaves in them.
  straighten();
  host_.runCommand([](CommandContext& ctx) { ApplyHouseChange(ctx); });
  straighten();
  if (s.chart.displayedChartKind() == ChartKind::Live) host_.showLiveChart();
}

}  // namespace vm
