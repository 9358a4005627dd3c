#include "app/rectificationwindowset.h"

#include "app/appservices.h"
#include "app/helpcommands.h"
#include "app/modestate.h"
#include "chart/chartcontext.h"
#include "chartdata/currentchart.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"

#include <QDate>

namespace vm {

RectificationWindowSet::RectificationWindowSet(QWidget* mainWindow) {
  RectificationHooks hooks;
  hooks.showChart = [](bool saveToArchive) {
    ModeState& s = modeState();
    s.requests.saveChartFlag = saveToArchive;
    s.requests.callerMode = CallerMode::CommittedChart;
    if (appServices().chart) appServices().chart->showRadixChart();
    s.requests.redrawRequest = RedrawRequest::Requested;
  };
  hooks.openHelp = [](const char* topic) { OpenHelpTopic(topic); };
  hooks.askPlace = [this](const std::string& caption, const std::string& prompt, int year)
      -> std::optional<SolarReturnPlace> {
    if (!appServices().chartData) return std::nullopt;
    ModeState& s = modeState();
    chosen_.reset();
    askedYear_ = year;
    s.requests.callerMode = CallerMode::ConceptionOrRectification;
    PlaceChooserOpening o;
    o.caption = cp1251ToUtf8(caption);
    o.question = cp1251ToUtf8(prompt);
    appServices().chartData->showPlaceChooser(o);
    s.requests.callerMode = CallerMode::CommittedChart;
    askedYear_.reset();
    if (!chosen_) return std::nullopt;
    const ChosenPlace& p = *chosen_;
    return SolarReturnPlace{p.coordinates.latDeg, p.coordinates.latMin, p.coordinates.lonDeg,
                            p.coordinates.lonMin, p.name};
  };
  hooks.presetPlace = [](const std::string& atlasLine, bool intoSearchField) {
    if (appServices().chartData) appServices().chartData->presetPlaceChooser(atlasLine, intoSearchField);
  };
  hooks.currentYear = [] {
    return appServices().clock ? appServices().clock->localNow().year : QDate::currentDate().year();
  };
  // "Заново": the entry of both lists from the beginning, with the places of the solar
  // returns asked again.
  hooks.restart = [this] {
    (void)writeLines(ProgramFolder::path("DNF"), {});
    controller_->startNew();
  };
  // The rectification works on the main window's chart and the store it is computed into.
  const RectifiedChart chart{currentChart(), ProgramChartContext().store};
  controller_ = std::make_unique<RectificationController>(mainWindow, chart, std::move(hooks));
}

}  // namespace vm
