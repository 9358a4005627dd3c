#include "app/aspecttablewindowset.h"

#include "app/appservices.h"
#include "app/chartengineadapter.h"
#include "app/helpcommands.h"
#include "app/mainshell.h"
#include "app/menuitems.h"
#include "app/modestate.h"
#include "app/programdocumentchart.h"
#include "app/programstate.h"
#include "app/settingswindowset.h"
#include "app/chartpicture.h"
#include "chart/chartcontext.h"
#include "chart/rowpositions.h"
#include "ui/failureguard.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "core/textfile.h"
#include "forecast/longterm/forecastaspects.h"
#include "horary/aspectentryanalysis.h"
#include "horary/ui/horarysettingswindow.h"
#include "interp/ui/helpviewerwindow.h"
#include "interp/ui/readingpane.h"
#include "interp/ui/aspecttablewindow.h"
#include "interp/documentchart.h"
#include "interp/ui/speechreaderwindow.h"
#include "drawing/ui/sheetprinting.h"

#include <QAction>
#include <QStringList>

#include <cmath>

namespace vm {

AspectTableWindowSet::AspectTableWindowSet(MainShell& main, SpeechReaderWindow& reader,
                                           HelpViewerWindow& helpViewer)
    : main_(main), reader_(reader), helpViewer_(helpViewer) {
  QObject::connect(main_.action(MenuItemId::AspectTable), &QAction::triggered, &main_.topWindow(), GuardedCommand(&main_.topWindow(), [this] { runCommand(); }));
}

// The window goes before the shell it calls.
AspectTableWindowSet::~AspectTableWindowSet() { delete window_; }

void AspectTableWindowSet::runCommand() {
  if (IsMovingChartKind(SharedModeState().chart.secondChartKind)) showMovingChartList();
  else fillAndShow();
}

void AspectTableWindowSet::showMovingChartList() {
  const SecondChartKind kind = SharedModeState().chart.secondChartKind;
  const ChartContext ctx = ProgramChartContext();
  const ForecastAspectChart chart = ForecastAspectChartOf(ctx.store, ctx.chart);
  const MovingMoment moment = MovingMomentOf(ctx.store);
  const std::vector<std::string> lines =
      ForecastAspectLines(kind, chart, moment, LibraryMovingPoints(ctx.store, ctx.chart, chart.T0));
  const QString caption = ToQString(ForecastAspectCaption(kind, chart.name, moment));
  const std::filesystem::path file = ProgramFolder::path("FTRA");
  if (!WriteLines(file, lines)) {
    ShowWarning(&main_.topWindow(), caption, QStringLiteral("Не удалось записать список аспектов в файл «FTRA»."));
    return;
  }
  helpViewer_.showList(file, caption);
}

AspectTableWindow& AspectTableWindowSet::window() {
  if (window_) return *window_;
  // Made when first shown, so the main window keeps only its own widgets until then.
  window_ = new AspectTableWindow(*this, SharedPageSetupService(), &main_.topWindow());
  return *window_;
}

void AspectTableWindowSet::showOrbs() { main_.runMenuCommand(MenuItemId::Orbs); }

void AspectTableWindowSet::showPalette() { main_.runMenuCommand(MenuItemId::Palette); }

void AspectTableWindowSet::openHelp(const Utf8Text& title) { OpenHelpTopic(title); }

void AspectTableWindowSet::closed() { reader_.close(); }

bool AspectTableWindowSet::visible() const { return window_ && window_->isVisible(); }

void AspectTableWindowSet::hide() {
  if (window_) window_->hide();
}

void AspectTableWindowSet::copyRows(bool refresh) {
  const ModeState& state = SharedModeState();
  const WheelInputs in = GatherWheelInputs(state, ChartFlagsForWheel{});
  AspectTableContents c;
  const bool againstRadix = in.modes.returnWithRadix();
  if (againstRadix) c.rows = in.rows.planetRowRadixTexts;
  else
    for (int row = 1; row <= kPlanetTableRows; ++row) c.rows[row - 1] = in.rows.planetRowTexts[row];
  c.rowCount = in.rows.planetRowCount;
  if (auto* engine = dynamic_cast<ChartEngineAdapter*>(&*SharedAppServices().chart)) c.title = engine->aspectTableTitle();
  c.familyColours = in.aspectColours;
  c.tableBackground = in.design.tableBackground;
  c.horary = in.modes.displayedChartKind == ChartKind::Horary;
  c.legacyWindows = in.flags.legacyWindows;
  window().setContents(std::move(c), refresh);
}

void AspectTableWindowSet::fillAndShow() {
  copyRows(true);
  AspectTableWindow& w = window();
  w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
  w.show();
  w.raise();
  w.activateWindow();
}

void AspectTableWindowSet::entryClicked(int row, const std::string& entry) {
  const ModeState& state = SharedModeState();
  AspectEntryChart chart;
  chart.displayedKind = state.chart.displayedChartKind();
  chart.twoChartView = state.chart.twoChartView;
  chart.returnKindLabel = state.chart.returnKindLabel;
  const DocumentChart doc = ProgramDocumentChart();
  chart.sex = doc.sex;
  chart.motion = [&store = ProgramChartContext().store](int r, bool declination) {
    if (declination) return ChartRowDeclinationLater(store, r) - ChartRowDeclination(store, r);
    double d = std::fmod(std::fabs(ChartRowLongitudeLater(store, r) - ChartRowLongitude(store, r)), 360.0);
    return d > 180 ? 360 - d : d;
  };
  chart.longitude = [&store = ProgramChartContext().store](int r) {
    return ChartRowLongitude(store, r);
  };
  if (chart.displayedKind == ChartKind::Horary) {
    const horary::HoraryOptions options = main_.settingsWindows().horarySettings().options();
    chart.combustOnlyInSunSign = options.ticked(12);
    chart.underBeamsOnlyInSunSign = options.ticked(13);
    chart.horaryAnalysis = [options](int row, int rowPoint, int partner, const std::string& entry) {
      return horary::HoraryAspectEntryAnalysis(ProgramChartContext(), row, rowPoint, partner, entry, options);
    };
  }
  const InterpretationTexts texts(ProgramFolder::root());
  const AspectEntryText text = WriteAspectEntryText(chart, texts, row, entry);
  QStringList lines;
  for (const std::string& l : text.lines) lines << ToQString(l);
  reader_.setWindowState(reader_.windowState() & ~Qt::WindowMinimized);
  reader_.showText(lines.join(QLatin1Char('\n')), text.readerTextFile);
  reader_.activateWindow();
}

}  // namespace vm
