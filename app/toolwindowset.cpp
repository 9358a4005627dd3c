#include "app/toolwindowset.h"

#include "app/programstate.h"
#include "chartdata/ui/aboutlinks.h"
#include "app/appservices.h"
#include "app/chartviewswitches.h"
#include "app/commandcontext.h"
#include "app/dispatcher.h"
#include "app/documentwindowset.h"
#include "app/horaryquestionwindowset.h"
#include "app/mainshell.h"
#include "app/programdocumentchart.h"
#include "app/redraw.h"
#include "chart/chartstore.h"
#include "chart/ui/solarreturnwindow.h"
#include "app/startup.h"
#include "app/thematicchartwindowset.h"
#include "forecast/longterm/ui/timedynamicswindow.h"
#include "app/toolcommands.h"
#include "chartdata/currentchart.h"
#include "ui/failureguard.h"
#include "ui/messages.h"
#include "core/cp1251.h"
#include "core/programfolder.h"
#include "interp/ui/documentoutputwindow.h"
#include "interp/documentstate.h"
#include "wheel/drawingstate.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>

namespace vm {
namespace {

using M = MenuItemId;

// Through the shared presenter, which beeps first (and which tests answer).
void informBox(QWidget* parent, const Utf8Text& text) { Messages().inform(parent, BoxText(text)); }

// The commands' view of the main window for the tool commands.
class ToolCommandHost : public CommandHost {
 public:
  explicit ToolCommandHost(MainShell& main) : main_(main) {}
  // The tool windows' commands leave the view switches and the live chart alone.
  void hideReturnSwitch() override {}
  void hideCombinationSwitch() override {}
  void openLiveChart() override {}
  void startRepeatedHourTimer() override {}
  void showMessage(const Utf8Text& text) override { informBox(&main_.topWindow(), text); }
  ScreenSize screenSize() const override {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? ScreenSize{s->size().width(), s->size().height()} : ScreenSize{};
  }

 private:
  MainShell& main_;
};

}  // namespace

// The thematic chart's commands run as the tool commands do.
class ToolWindowSet::ThematicHost : public ThematicChartHost {
 public:
  explicit ThematicHost(MainShell& main) : main_(main) {}
  void runCommand(const std::function<void(CommandContext&)>& command) override {
    ToolCommandHost host(main_);
    CommandContext ctx{SharedModeState(), SharedAppServices(), host};
    RunGuardedCommand(&main_.topWindow(), [&] { command(ctx); });
  }
  void showLiveChart() override { main_.runMenuCommand(M::LiveChart); }

 private:
  MainShell& main_;
};

ToolWindowSet::ToolWindowSet(MainShell& main) : main_(main) {
  main.chartPicks().subscribe(*this);
  timeDynamics_ = new TimeDynamicsWindow(*this, ProgramChartContext(), SharedMovingChartState(), &main.topWindow());
  solarReturn_ = new SolarReturnYearWindow(*this, &main.topWindow());
  thematicHost_ = std::make_unique<ThematicHost>(main);
  thematic_ = std::make_unique<ThematicChartWindowSet>(&main.topWindow(), *thematicHost_);
  horaryQuestions_ = std::make_unique<HoraryQuestionWindowSet>(main);
  connectMenus();
}

ToolWindowSet::~ToolWindowSet() = default;

TimeDynamicsView ToolWindowSet::view() const {
  const ChartKindState& c = SharedModeState().chart;
  return {c.kind, c.secondChartKind, SharedChartStore().houseSystemInUse};
}

DocumentChart ToolWindowSet::documentChart() const { return ProgramDocumentChart(); }
CivilDateTime ToolWindowSet::localNow() const { return SharedAppServices().localNow(); }
std::string ToolWindowSet::actualRegion() const {
  const auto actual = SharedAppServices().settings.actualPlace();
  return actual ? actual->region : std::string();
}
CivilDateTime ToolWindowSet::universalNow() const { return SharedAppServices().clock->universalNow(); }
void ToolWindowSet::setSecondChart(SecondChartKind kind) { SharedModeState().chart.secondChartKind = kind; }
void ToolWindowSet::setMovingPointCode(int code) { SharedModeState().chart.movingPointCode = code; }
void ToolWindowSet::keepArchiveUnwritten() { SharedModeState().flags.archiveWriteFlag = false; }
void ToolWindowSet::askChartKind(ChartKind kind) { SharedModeState().requests.pendingChartKind = kind; }
void ToolWindowSet::askRedraw() { SharedModeState().requests.redrawRequest = RedrawRequest::WithTimeStep; }

void ToolWindowSet::askScreenRedraw() {
  SharedDrawingState().requestedTarget = kTargetScreen;
  askRedraw();
}

void ToolWindowSet::redrawMoved(bool keepReturn) {
  ModeState& s = SharedModeState();
  s.requests.sunShiftResetFlag = false;
  if (keepReturn && IsReturnKind(s.chart.displayedChartKind())) SharedAppServices().chart->prepareReturnChart();
  else SharedAppServices().chart->showRadixChart();
  askRedraw();
}

void ToolWindowSet::restoreChart(bool fromArchive) {
  if (!fromArchive) {
    SharedAppServices().chart->showRadixChart();
    return;
  }
  SharedModeState().requests.callerMode = CallerMode::OpenChart;
  SharedAppServices().chart->returnToRadix();
}

bool ToolWindowSet::aspectTableTicked() const { return main_.action(M::PictureAspectTable)->isChecked(); }
void ToolWindowSet::setAspectTableTicked(bool ticked) { main_.action(M::PictureAspectTable)->setChecked(ticked); }
bool ToolWindowSet::chartAnalysisTicked() const { return main_.action(M::ChartAnalysis)->isChecked(); }

void ToolWindowSet::hideChartSwitches() {
  main_.viewSwitches().hideReturnSwitch();
  main_.viewSwitches().hideCombinationSwitch();
}

void ToolWindowSet::showMessage(const Utf8Text& text) { informBox(&main_.topWindow(), text); }
WheelGeometry ToolWindowSet::wheelGeometry() const { return SharedDrawingState().geometry; }
std::set<std::string>& ToolWindowSet::reportedRuleFaults() { return SharedDocumentState().reportedRuleFaults; }
void ToolWindowSet::drawStep() { main_.dispatcher().serveTimeStep(); }

bool ToolWindowSet::enterMovingMoment() {
  SharedModeState().requests.callerMode = CallerMode::MovingMomentDate;
  if (SharedAppServices().commandWindows->showMovingMomentDate()) return true;
  SharedModeState().requests.callerMode = CallerMode::CommittedChart;
  return false;
}

horary::HorarySettingsReading ToolWindowSet::horarySettings() { return SharedAppServices().horarySettings.current(); }

void ToolWindowSet::showPlaceChooser(const PlaceChooserOpening& opening) {
  SharedModeState().requests.callerMode = CallerMode::SolarReturn;
  SharedAppServices().chartData->showPlaceChooser(opening);
}

void ToolWindowSet::steConjunctionChosen(bool ste) { SharedModeState().chart.steConjunctionFlag = ste; }
void ToolWindowSet::keepReturn(const KeptReturn& kept) { KeptSolarReturn() = kept; }

void ToolWindowSet::inform(QWidget* window, const Utf8Text& text) { informBox(window, text); }
CivilDateTime ToolWindowSet::shownChartMoment() const { return SharedCurrentChart().moment; }

void ToolWindowSet::closeTimeDynamics() { timeDynamics_->closeDynamics(); }
bool ToolWindowSet::timeDynamicsVisible() const { return timeDynamics_->isVisible(); }
void ToolWindowSet::timeDynamicsTakePicture() { timeDynamics_->takePicture(); }

bool ToolWindowSet::takePickedChart(const ArchivePick& pick) {
  if (pick.callerMode != CallerMode::SolarReturn) return false;
  openSolarReturnYear(pick.archiveId, ToQString(pick.name), pick.solarReturnYear);
  return true;
}

void ToolWindowSet::openSolarReturnYear(const std::string& archiveId, const QString& caption, int year) {
  SharedModeState().requests.callerMode = CallerMode::SolarReturn;
  solarReturn_->prepare(caption, year, archiveId);
  solarReturn_->exec();
}

void ToolWindowSet::startNewInstance() {
  // A second program on the same folder; a failure to start it is ignored.
  QProcess::startDetached(QCoreApplication::applicationFilePath(), {},
                          QString::fromStdString(ProgramFolder::root().string()));
}

void ToolWindowSet::connectMenus() {
  auto on = [this](M item, std::function<void()> f) {
    QObject::connect(main_.action(item), &QAction::triggered, timeDynamics_, GuardedCommand(timeDynamics_, [f = std::move(f)] { f(); }));
  };
  auto command = [this](void (*run)(CommandContext&)) {
    return [this, run] {
      ToolCommandHost host(main_);
      CommandContext ctx{SharedModeState(), SharedAppServices(), host};
      run(ctx);
    };
  };
  auto moving = [this](MovingChartMode m) { return [this, m] { timeDynamics_->startMovingChart(m); }; };
  on(M::Transits, moving(MovingChartMode::Transits));
  on(M::Progressions, moving(MovingChartMode::Progressions));
  on(M::DirectionsOneDegree, moving(MovingChartMode::DirectionsOneDegree));
  on(M::SolarArcDirections, moving(MovingChartMode::SolarArcDirections));
  on(M::Profections, moving(MovingChartMode::Profections));
  on(M::CancelMovingChart, [this] { timeDynamics_->closeDynamics(); });
  on(M::TimeDynamics, [this] { timeDynamics_->openPlain(); });
  on(M::AnalysisMarriage, [this] { timeDynamics_->openElectionAnalysis(1); });
  on(M::AnalysisBusiness, [this] { timeDynamics_->openElectionAnalysis(2); });
  on(M::AnalysisRealEstate, [this] { timeDynamics_->openElectionAnalysis(3); });
  auto sourceText = [this](const char* path) {
    return [this, path] {
      SharedDocumentState().pendingDocumentPath = path;
      main_.documentWindowSet().output().requestOpen();
    };
  };
  on(M::RadixSourceText, sourceText("TEXTS\\Radix.txt"));
  on(M::ElectionSourceFormulae, sourceText("TEXTS\\Election.txt"));
  on(M::NewSolarReturn, [this] {
    openSolarReturnYear(SharedCurrentChart().archiveId, QString(), 0);
  });
  on(M::NewLunarReturn, command(OpenNewLunarReturn));
  on(M::NewWindow, [this] { startNewInstance(); });
  on(M::About, [this] {
    const AboutWebFile links;
    AboutWindow about(links, &main_.topWindow());
    about.exec();
  });
  on(M::ThematicChart, command(OpenThematicChart));
  on(M::PlanetStrength, command(OpenPlanetStrength));
  on(M::ChartDesign, command(OpenChartDesign));
  on(M::PlanetaryHours, command(OpenPlanetaryHours));
  on(M::RectificationTables, command(OpenRectificationTables));
  on(M::RectificationEvents, command(OpenRectificationEvents));
}

}  // namespace vm
