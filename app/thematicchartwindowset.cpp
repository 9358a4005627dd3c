#include "app/thematicchartwindowset.h"

#include "app/commandcontext.h"
#include "app/helpcommands.h"
#include "app/housecommands.h"
#include "app/modestate.h"
#include "chart/chartstore.h"
#include "chart/livechart.h"
#include "horary/ui/thematicchartwindow.h"

namespace vm {

ThematicChartWindowSet::ThematicChartWindowSet(QWidget* parent, CommandRunner run,
                                               std::function<void()> showLiveChart)
    : parent_(parent), run_(std::move(run)), showLiveChart_(std::move(showLiveChart)) {}

horary::ThematicChartWindow& ThematicChartWindowSet::window() {
  if (!window_) {
    horary::ThematicChartLinks links;
    links.choiceChanged = [this] { run_([](CommandContext& ctx) { applyHouseChange(ctx); }); };
    links.closed = [this] { turnBack(); };
    links.openHelp = [](const char* topic) { OpenHelpTopic(topic); };
    window_ = new horary::ThematicChartWindow(std::move(links), parent_);
  }
  return *window_;
}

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
  if (modeState().chart.displayedChartKind() == ChartKind::Live)
    live = horary::LiveLights{liveChart().liveSun, liveChart().liveMoon};
  const ChartPositions& positions = chartStore().positions;
  return window().retakeLongitude(
      [&](int item) { return horary::ThematicObjectLongitude(item, positions, live); });
}

std::string ThematicChartWindowSet::objectName() const { return visible() ? window_->choiceText() : std::string(); }

void ThematicChartWindowSet::turnBack() {
  ModeState& s = modeState();
  auto straighten = [&s] {
    s.chart.thematicHouseRotation = 0;
    chartStore().positions.cuspShift = 0;
  };
  straighten();
  run_([](CommandContext& ctx) { applyHouseChange(ctx); });
  straighten();
  if (s.chart.displayedChartKind() == ChartKind::Live && showLiveChart_) showLiveChart_();
}

}  // namespace vm
