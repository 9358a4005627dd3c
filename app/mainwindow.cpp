/*
 * Builds the program's main window and holds together the window sets, menus, chart picture and
 * shared services that the commands work on. The constructor prepares the program folder, makes
 * the menu actions, creates the window sets in order of dependence and registers several of them
 * in SharedAppServices(), through which other code reaches them. After that a timer drives the
 * dispatcher, and menu clicks run guarded commands. Changes to the menus come back through
 * applyMenuRules, which touches only what a rule names. Closing stops the timer before it writes
 * the settings and backs up the main files, and the destructor withdraws the registered services
 * while their objects still exist.
 */
#include "app/mainwindow.h"

#include "app/programstate.h"
#include "ui/infront.h"
#include "ui/messages.h"
#include "app/dispatcherkick.h"
#include "app/monthforecastwindowset.h"

#include "app/chartengineadapter.h"
#include "app/chartpicture.h"
#include "app/chartdatawindowset.h"
#include "app/commandwiring.h"
#include "app/documentwindowset.h"
#include "app/pointtablewindowset.h"
#include "app/speechwindowset.h"
#include "chart/chartstore.h"
#include "app/chartinteraction.h"
#include "app/chartviewswitches.h"
#include "app/commandcontext.h"
#include "ui/failureguard.h"
#include "ui/menukeys.h"
#include "app/folderpreparation.h"
#include "app/helpcommands.h"
#include "app/pictureexportcommands.h"
#include "app/printcommands.h"
#include "app/settingswindowset.h"
#include "app/redraw.h"
#include "app/startup.h"
#include "core/cp1251.h"
#include "app/thematicchartwindowset.h"
#include "app/horaryquestionwindowset.h"
#include "app/toolwindowset.h"
#include "app/companionwindowset.h"
#include "app/synastrywindowset.h"
#include "app/longtermwindowset.h"
#include "app/rectificationwindowset.h"
#include "core/ephemeris.h"
#include "core/programfolder.h"
#include "app/dailyforecastwindowset.h"
#include "wheel/drawingstate.h"
#include "wheel/ui/designwindow.h"
#include "drawing/ui/pagesetupwindow.h"
#include "drawing/ui/sheetprinting.h"

#include <QAction>
#include <QCheckBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QKeyEvent>
#include <QSpinBox>
#include <QPushButton>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace vm {

namespace {

using M = MenuItemId;

// The first picture takes this width, and closeEvent computes it again from the geometry then in
// force. WindowFileAtClose adds 40 to it for a window that is not in its normal state, so a
// picture width of 1000 is stored as 1040.
int chartPictureWidth() {
  const WheelGeometry& g = SharedDrawingState().geometry;
  return g.centreX + g.ringOuter + 264;
}

// The picture before the first wheel is drawn: the height the wheel of the starting
// geometry takes (its lowest point and the hints under it); each drawing sets its own.
int startingPictureHeight() {
  const WheelGeometry& g = SharedDrawingState().geometry;
  return g.centreY + g.ringOuter + 798;
}

// The full size of the primary screen, with 1280 by 1024 standing in where Qt reports none. Start
// and close both measure with this function, so the width stored in WINDOW is comparable with the
// one checked at the next start.
QSize screenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1280, 1024);
}

// Check items whose command is nothing but their own mark.
constexpr M kSelfTogglingChecks[] = {M::RadixReadTexts, M::SearchReadTexts,
                                     M::ElectionReadTexts, M::ForecastReadTexts,
                                     M::ChartAnalysis, M::PictureAspectTable,
                                     M::BlackAndWhite, M::HoraryDerivedHouses,
                                     M::SearchDerivedHouses};

// Top menus whose opening makes the horary judgement windows give way.
constexpr M kMenusHidingHoraryWindows[] = {M::Radix, M::Live, M::Horary, M::Search,
                                           M::Election, M::Forecast, M::Aspects, M::Houses,
                                           M::Position, M::Tables, M::Help, M::PrintMenu};

// The first shown menu of a menu bar opened; false where it has none.
bool openFirstMenu(QMenuBar* bar) {
  // Hidden or disabled entries and plain commands without a menu are passed over, so the first
  // menu the user could open by hand is the one chosen.
  for (QAction* a : bar->actions())
    if (a->isVisible() && a->isEnabled() && a->menu()) {
      bar->setActiveAction(a);
      return true;
    }
  return false;
}

// F10 opens the first menu from whatever window of the program has the keys: a window with
// its own menu bar opens that one, any other the main window's. A shortcut of the main
// window would answer only while it is the active window, and after a modal window closes
// none may be. A window that gives F10 a meaning of its own keeps it (its shortcuts come
// before any key press, and its own handling of the key is asked first), as do modal
// windows and open menus and lists.
class FirstMenuKey : public QObject {
 public:
  // The main window is the QObject parent, so the filter is destroyed with it and main_ does not
  // outlive its target; Qt drops a destroyed filter from the application by itself.
  explicit FirstMenuKey(MainWindow& main) : QObject(&main), main_(main) {}

 protected:
  // Installed on the application, so it sees the events of the program's other objects too and
  // must turn away cheaply what is not a key press on a widget. Returning true ends the delivery
  // of the press; false lets it go on as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* window = static_cast<QWidget*>(watched);
    // The press is taken as it reaches the window, after the widgets inside passed it on.
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::NoModifier || !window->isWindow() ||
        window->windowType() == Qt::Popup)
      return false;
    // Only a menu bar that is a direct child counts; one deeper in the window's layout is not
    // found, and F10 then goes to the main window's menu.
    QMenuBar* own = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    // Without this a modal dialog that has no menu bar would open a main window menu that the
    // dialog itself blocks.
    if (!own && QApplication::activeModalWidget()) return false;
    if (window != &main_) {
      // The event is marked accepted first, because a key handler that does not want the key calls
      // ignore(); a mark still standing afterwards means that the window used F10.
      event->accept();
      // QWidget::event is protected while QObject::event is public, hence the cast; the virtual
      // call still lands in the window's own override. Calling it directly, not through sendEvent,
      // keeps the press from coming back into this filter.
      if (static_cast<QObject*>(window)->event(event) && event->isAccepted()) return true;
    }
    if (own && openFirstMenu(own)) return true;
    if (window != &main_) {
      // The main window has to come forward before its menu opens, since the key was pressed in
      // another window.
      main_.raise();
      main_.activateWindow();
    }
    return openFirstMenu(main_.menuBar());
  }

 private:
  MainWindow& main_;
};

// The settings windows' links to the windows the rest of the main window owns.
class MainSettingsWindowLinks : public SettingsWindowLinks {
 public:
  // Holds only the main window and looks up the target window set at each call. It can therefore
  // be built before tools_, synastry_ and rectification_, as long as no link is used until the
  // constructor has made them.
  explicit MainSettingsWindowLinks(MainWindow& main) : main_(main) {}

  void runHoraryConsiderations() override { main_.tools().horaryQuestions().runPreliminary(); }
  void showQuesitedWindow() override { main_.tools().horaryQuestions().showQuestion(); }
  bool showLunarReturnDate() override { return main_.daily().openLunarReturnDate(); }
  bool showMovingMomentDate() override { return main_.daily().openMovingMomentDate(); }
  void showChartDesign() override { main_.openDesignWindow(); }
  bool showThematicChart() override { return main_.tools().thematicChart().open(); }
  void showCalendarOptions(int theme) override { MonthForecastWindowSet::of(main_).showCalendarOptions(theme); }
  void recomputeSynastry() override { main_.synastry().recompute(); }
  void resetSynastrySheet() override { main_.synastry().resetSheet(); }
  void hideSynastrySheet() override { main_.synastry().hide(); }
  bool showSynastrySheet() override { return main_.synastry().showSheet(); }
  RectificationController& rectification() override { return main_.rectification().controller(); }

 private:
  MainWindow& main_;
};

// What the horary subsystem writes into the interpretation documents.
class MainDocumentHooks : public DocumentHooks {
 public:
  explicit MainDocumentHooks(MainWindow& main) : main_(main) {}

  void lostObjectJudgement(InterpretationDocument& doc) override {
    // The horary window set is fetched at the time of the call, because tools_ is created later
    // than the documents that hold this hook.
    main_.tools().horaryQuestions().writeLostObjectJudgement(doc);
  }

 private:
  MainWindow& main_;
};

}  // namespace

// The order of the steps matters: several objects take references to earlier ones, and the connect
// functions need the actions that buildMenus makes. Lambdas that use later members, such as
// dispatcher_, read them only when they run.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(ApplicationTitle());
  folder_ = ProgramFolder::root();
  // Relative file names resolve against the current folder, so it is set before the preparation
  // and the window sets below can open files.
  QDir::setCurrent(QString::fromStdString(folder_.string()));

  const QSize screen = screenSize();
  StartupEnvironment env{screen.width(), screen.height(), SharedAppServices().localNow()};
  PreparedFolder prepared = PrepareProgramFolder(folder_, env);
  // These values wait here until applyStartupSettings puts them on the menu and the window;
  // closeEvent later updates the ticks and writes them back.
  settings_ = prepared;
  startNotices_ = std::move(prepared.notices);
  SharedModeState().requests.scrollToTopRequest = true;

  chartData_ = std::make_unique<ChartDataWindowSet>(*this);
  SharedAppServices().chartData = chartData_.get();
  // Must come before connectCommands, connectPictureCommands, connectDerivedHouses and
  // applyStartupSettings, which all fetch actions by id.
  buildMenus();
  connectCommands();
  // Made before the documents, which receive a reference to it.
  documentHooks_ = std::make_unique<MainDocumentHooks>(*this);
  documents_ = std::make_unique<DocumentWindowSet>(*this, *documentHooks_);
  SharedAppServices().documents = documents_.get();
  tables_ = std::make_unique<PointTableWindowSet>(*this, *documents_);
  SharedAppServices().tables = tables_.get();
  settingsLinks_ = std::make_unique<MainSettingsWindowLinks>(*this);
  settingsWindows_ = std::make_unique<SettingsWindowSet>(this, *settingsLinks_);
  SharedAppServices().commandWindows = settingsWindows_.get();
  speech_ = std::make_unique<SpeechWindowSet>(*this);
  SetHelpTopicViewer(this);
  daily_ = std::make_unique<DailyForecastWindowSet>(*this);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  // The filter label keeps its line while empty, so the chart does not move when it shows.
  filterLabel_ = new QLabel(central);
  filterLabel_->setFixedHeight(filterLabel_->fontMetrics().height() + 4);
  auto* topRow = new QHBoxLayout;
  topRow->addWidget(filterLabel_, 0, Qt::AlignLeft);
  derivedHouseSpin_ = new QSpinBox(central);
  derivedHouseSpin_->setRange(1, 12);
  derivedHouseSpin_->setPrefix(QStringLiteral("Первый дом: "));
  derivedHouseSpin_->setVisible(false);
  topRow->addWidget(derivedHouseSpin_, 0, Qt::AlignLeft);
  backToRadix_ = new QPushButton(QStringLiteral("Вернуться к радиксу"), central);
  backToRadix_->setVisible(false);
  topRow->addWidget(backToRadix_, 0, Qt::AlignLeft);
  connect(backToRadix_, &QPushButton::clicked, this, [] {
    // The chart's own line of the archive, shown as the radix again.
    SharedModeState().requests.callerMode = CallerMode::OpenChart;
    SharedAppServices().chart->returnToRadix();
  });
  topRow->addStretch(1);
  layout->addLayout(topRow);
  chartArea_ = new QScrollArea(central);
  // The shell precedes the picture, the export, the print commands and the page setup, which are
  // handed a reference to it.
  pictureShell_ = std::make_unique<MainPictureShell>(*this, static_cast<MainPictureParts&>(*this));
  picture_ = new ChartPicture(*pictureShell_, chartPictureWidth(), startingPictureHeight());
  // The scroll area takes ownership of the picture here; picture_ stays a plain pointer to it.
  chartArea_->setWidget(picture_);
  layout->addWidget(chartArea_, 1);
  setCentralWidget(central);
  switchCommandHost_ = std::make_unique<NoControlsCommandHost>();
  switches_ = new ChartViewSwitches(*central, *this);
  // The row is raised to the height of the switches where they are taller than the label: a label
  // of 20 pixels beside switches of 26 gives 26, and a taller label keeps its own height.
  filterLabel_->setFixedHeight(std::max(filterLabel_->height(), switches_->height()));
  // Needs picture_, which it registers as the wheel, and must run before connectPictureCommands,
  // which passes the settings it creates to the page setup and the design window.
  registerChartServices();
  interaction_ = new ChartInteraction(*picture_, *chartArea_, SharedModeState(), SharedAppServices(), *this, *this);
  connectPictureCommands();
  tools_ = std::make_unique<ToolWindowSet>(*this);
  // Joins the speech and tool windows behind the one service that menus and commands ask for, so
  // both sets must exist by now.
  companions_ = std::make_unique<CompanionWindowSet>(*speech_, *tools_);
  SharedAppServices().windows = companions_.get();
  rectification_ = std::make_unique<RectificationWindowSet>(this, chartPicks_);
  longTerm_ = std::make_unique<LongTermWindowSet>(*this, *chartData_);
  synastry_ = std::make_unique<SynastryWindowSet>(*this, *chartData_);
  MonthForecastWindowSet::of(*this);  // it takes the archive's picks from the start
  // Handed over afterwards, because the rectification windows are created later than the companion
  // set.
  companions_->setRectification(&rectification_->controller());
  connectDerivedHouses();

  DispatcherHost& host = *this;
  dispatcher_ = std::make_unique<Dispatcher>(host, SharedAppServices(), SharedModeState());
  dispatcherKick_ = new DispatcherKick(this, SharedModeState(), [this] {
    // The dispatcher guards nothing itself: a failure is reported as a command's and the
    // following ticks run as usual.
    RunGuardedCommand(this, [this] { dispatcher_->tick(); });
  });
  dispatcherTimer_ = new QTimer(this);
  // Ten ticks a second. A QTimer fires only from an event loop, so starting it here does not run
  // the dispatcher in the middle of the constructor.
  dispatcherTimer_->setInterval(100);
  connect(dispatcherTimer_, &QTimer::timeout, this, &MainWindow::onDispatcherTick);
  dispatcherTimer_->start();

  applyStartupSettings();
}

// The body runs before the members are destroyed, so the pointers compared here are still valid. A
// service is cleared only while it still holds this window's object; one that has since been
// replaced by another is left alone.
MainWindow::~MainWindow() {
  SetHelpTopicViewer(nullptr);
  AppServices& services = SharedAppServices();
  if (services.chart.holds(chartEngine_.get())) services.chart = nullptr;
  if (services.wheel.holds(picture_)) services.wheel = nullptr;
  if (services.chartData.holds(chartData_.get())) services.chartData = nullptr;
  if (services.documents.holds(documents_.get())) services.documents = nullptr;
  if (services.tables.holds(tables_.get())) services.tables = nullptr;
  if (services.commandWindows.holds(settingsWindows_.get())) services.commandWindows = nullptr;
  // Resets the window and the printer together, since both were registered as a pair and both
  // belong to this main window.
  if (SharedPageSetupService().window == pageSetup_) SharedPageSetupService() = {};
  if (services.windows.holds(companions_.get())) services.windows = nullptr;
}

void MainWindow::restartOnWheelFailure() {
  // The host is kept in a member because the picture receives only a plain pointer to it.
  wheelFailureHost_ = std::make_unique<ProgramRestartHost>(this);
  picture_->setFailureHost(wheelFailureHost_.get());
}

void MainWindow::setCaption(const QString& caption) { setWindowTitle(caption); }

// Shown without a nested event loop: the message may come from inside a dispatcher tick.
void MainWindow::showMessage(const QString& text) {
  // Allocated on the heap because open() returns at once and the box must outlive this call;
  // WA_DeleteOnClose frees it when the user closes it.
  auto* box = new QMessageBox(QMessageBox::Information, ApplicationTitle(), text, QMessageBox::Ok, CausingWindow(this));
  KeepInFrontOf(*box, box->parentWidget());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MainWindow::hideChartSwitches() {
  switches_->hideReturnSwitch();
  switches_->hideCombinationSwitch();
}

// The picture's left edge in the strip, as the area scrolls it.
int MainWindow::pictureLeft() const {
  // The result goes negative once the picture is scrolled to the right: an area at 0 with a frame
  // of 1, scrolled by 30, gives -29.
  return chartArea_->geometry().x() + chartArea_->frameWidth() - chartArea_->horizontalScrollBar()->value();
}

// The switches lie outside the menus, so their commands run with a host made for callers without
// controls; the guard reports a failure as it does for a menu command.
void MainWindow::runSwitchCommand(const std::function<void(CommandContext&)>& command) {
  CommandContext ctx{SharedModeState(), SharedAppServices(), *switchCommandHost_};
  RunGuardedCommand(this, [&] { command(ctx); });
}

void MainWindow::openHelpTopic(const Utf8Text& title) { speech_->openHelpTopic(title); }

void MainWindow::runMenuCommand(MenuItemId id) { menuCommands_->runMenuCommand(id); }

ChartDataWindows& MainWindow::chartDataWindows() { return *chartData_; }
PlaceChooserWindow& MainWindow::placeChooser() { return chartData_->placeChooser(); }
SpeechReaderWindow& MainWindow::reader() { return speech_->reader(); }
HelpViewerWindow& MainWindow::helpViewer() { return speech_->helpViewer(); }

void MainWindow::showReturnSwitch() {
  // The combination switch is taken away first, so the two are not shown together by this call.
  switches_->hideCombinationSwitch();
  switches_->showReturnSwitch(SharedModeState().chart.returnKindLabel);
}

void MainWindow::registerChartServices() {
  ChartEngineHost& host = *this;
  chartEngine_ = std::make_unique<ChartEngineAdapter>(SharedModeState(), SharedAppServices(), host);
  AppServices& services = SharedAppServices();
  // The settings are read from their files as the program starts.
  services.settings = ChartSettingsValues{};
  // Built from services.settings, so the fresh settings must be assigned first.
  services.horarySettings = horary::HorarySettingsValue(services.settings);
  services.chart = chartEngine_.get();
  services.wheel = picture_;
}

// Creates the export, page setup, printing and design objects and ties their menu items to them.
// The print commands keep working with the picture, the page setup and the printer made here, so
// those come first.
void MainWindow::connectPictureCommands() {
  pictureExport_ = std::make_unique<PictureExportCommands>(*picture_, *pictureShell_, pictureShell_->desk());
  connect(action(M::SaveJpeg), &QAction::triggered, this,
          GuardedCommand(this, [this] { pictureExport_->save(PictureFormat::Jpeg); }));
  connect(action(M::SaveBmp), &QAction::triggered, this,
          GuardedCommand(this, [this] { pictureExport_->save(PictureFormat::Bitmap); }));
  connect(action(M::SaveWord), &QAction::triggered, this,
          GuardedCommand(this, [this] { pictureExport_->save(PictureFormat::WordDocument); }));
  connect(action(M::CopyToClipboard), &QAction::triggered, this,
          GuardedCommand(this, [this] { pictureExport_->copyToClipboard(); }));

  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  pageSetup_ = new PageSetupWindow(*pictureShell_, this);
  pageSetup_->setOptionFiles(SharedAppServices().settings);
  // Code that reaches the page setup through the shared service gets the same printer as the print
  // commands, so what is chosen in one place holds for the other.
  SharedPageSetupService() = {pageSetup_, printer_.get()};
  // Either option of the page setup shows at once in the printed look on screen.
  for (QCheckBox* option : {pageSetup_->tableOption(), pageSetup_->aspectGlyphsOption()})
    connect(option, &QCheckBox::clicked, this,
            [] { SharedModeState().requests.redrawRequest = RedrawRequest::Requested; });
  print_ = std::make_unique<WheelPrintCommands>(*picture_, *pageSetup_, *printer_, *pictureShell_);
  connect(action(M::PrintColour), &QAction::triggered, this, GuardedCommand(this, [this] { print_->printColour(); }));
  connect(action(M::PrintBlackAndWhite), &QAction::triggered, this,
          GuardedCommand(this, [this] { print_->printBlackAndWhite(); }));
  connect(action(M::PrinterSetup), &QAction::triggered, this, GuardedCommand(this, [this] { pictureShell_->setUpPrinter(); }));

  design_ = new ChartDesignWindow(*pictureShell_, SharedAppServices().settings, this);
}

void MainWindow::openDesignWindow(bool modal) {
  // The same window object serves each opening, so the design is loaded again before it is shown.
  // With modal set the call returns only after the window is closed, otherwise at once.
  design_->loadDesign();
  if (modal) design_->exec();
  else design_->show();
}

// Turns the layout table into Qt menus in one pass. An entry's parent must stand earlier in the
// table, because its QMenu is looked up in menus, which is filled only as menus are met; the
// actions go into actions_ under the number of their id.
void MainWindow::buildMenus() {
  std::array<QMenu*, kMenuItemCount> menus{};
  for (const MenuEntry& e : MenuLayout()) {
    const QString caption = QString::fromUtf8(e.caption);
    // Still null for a top menu, which goes on the menu bar and does not use it; the other kinds
    // dereference it.
    QMenu* parentMenu = menus[static_cast<int>(e.parent)];
    QAction* a = nullptr;
    switch (e.kind) {
      case MenuEntryKind::TopMenu:
      case MenuEntryKind::Submenu: {
        QMenu* menu = e.kind == MenuEntryKind::TopMenu ? menuBar()->addMenu(caption)
                                                       : parentMenu->addMenu(caption);
        menus[static_cast<int>(e.id)] = menu;
        // A menu is represented by its menuAction, so the rules can hide, disable or rename it
        // just like a command.
        a = menu->menuAction();
        break;
      }
      case MenuEntryKind::Separator:
        a = parentMenu->addSeparator();
        break;
      case MenuEntryKind::Command:
      case MenuEntryKind::Check:
        a = parentMenu->addAction(caption);
        a->setCheckable(e.kind == MenuEntryKind::Check);
        break;
    }
    if (e.hiddenAtStart) a->setVisible(false);
    actions_[static_cast<int>(e.id)] = a;
  }
  // The ids in the list must be menus of the layout, as their QMenu is used unchecked. The windows
  // service is read when a menu opens, since it is registered only later in the constructor.
  for (M id : kMenusHidingHoraryWindows)
    connect(menus[static_cast<int>(id)], &QMenu::aboutToShow, this,
            [] { SharedAppServices().windows->hideHoraryJudgementWindows(); });
  // Alt+letter opens a menu and a letter picks its item; F10 opens the first menu.
  GiveMenuKeys(menuBar()->actions());
  qApp->installEventFilter(new FirstMenuKey(*this));
}

// Runs before the dispatcher exists; the lambdas capture this and read dispatcher_ only on a
// click.
void MainWindow::connectCommands() {
  connect(action(M::LiveChart), &QAction::triggered, this, GuardedCommand(this, [this] { dispatcher_->openLiveChart(); }));
  connect(action(M::Pause), &QAction::triggered, this, GuardedCommand(this, [this] { dispatcher_->togglePause(); }));
  // Goes through close(), so that leaving by the menu saves the settings in closeEvent just as the
  // window's close button does.
  connect(action(M::Exit), &QAction::triggered, this, &QWidget::close);

  // runMenuCommand forwards to this object, so it cannot be used before this line.
  menuCommands_ = &ConnectChartCommands(*this);

  // The marks of the other check items are set by their own commands and the menu rules;
  // until those commands exist a click leaves the mark as it was.
  for (const MenuEntry& e : MenuLayout()) {
    if (e.kind != MenuEntryKind::Check || MarkFollowsState(e.id)) continue;
    if (std::find(std::begin(kSelfTogglingChecks), std::end(kSelfTogglingChecks), e.id) !=
        std::end(kSelfTogglingChecks))
      continue;
    QAction* a = action(e.id);
    // Qt flips a checkable item before it emits triggered, so the opposite of the received value
    // is the old mark: an unticked item arrives with true and is set back to false. setChecked
    // emits toggled but not triggered, so the handler does not call itself.
    connect(a, &QAction::triggered, this, GuardedCommand(this, [a](bool checked) { a->setChecked(!checked); }));
  }
}

// setChecked does not emit triggered, so restoring the ticks runs no command. Only position and
// size are applied here; the minimised, normal or maximised state is left to
// applySavedWindowState.
void MainWindow::applyStartupSettings() {
  action(M::PictureAspectTable)->setChecked(settings_.aspectTableInPicture);
  action(M::BlackAndWhite)->setChecked(settings_.blackAndWhite);
  action(M::ChartAnalysis)->setChecked(settings_.chartAnalysis);
  const WindowPlacement& p = settings_.placement;
  move(p.left, p.top);
  // A placement without a usable size, such as the default height of 0, leaves the size Qt has
  // given the window.
  if (p.width > 0 && p.height > 0) resize(p.width, p.height);
}

void MainWindow::onDispatcherTick() { dispatcherKick_->tick(); }

// Saves the ticks and the placement, backs up the main files and runs the registered shutdown
// writers, gathering the names of files that failed so the user is told once at the end.
void MainWindow::closeEvent(QCloseEvent* event) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Stopped before anything is closed or written: the message boxes below run their own event
  // loop, in which a further tick would use the ephemeris closed on the next line.
  dispatcherTimer_->stop();
  eph::CloseEphemeris();
  settings_.aspectTableInPicture = action(M::PictureAspectTable)->isChecked();
  settings_.blackAndWhite = action(M::BlackAndWhite)->isChecked();
  settings_.chartAnalysis = action(M::ChartAnalysis)->isChecked();
  const bool normal = !isMaximized() && !isMinimized();
  // The fields go in the order left, top, height, width. x() and y() include the window frame
  // while width() and height() do not, which matches what move() and resize() expect at the next
  // start.
  const WindowPlacement now{x(), y(), height(), width(), kWindowNormal};
  const QSize screen = screenSize();
  std::vector<std::string> unsaved = WriteMainWindowSettings(
      folder_, settings_,
      WindowFileAtClose(screen.width(), screen.height(), normal, now, chartPictureWidth()));
  MainFilesBackup backup = BackupMainFiles(folder_);
  for (std::string& name : backup.unsaved) unsaved.push_back(std::move(name));
  for (const auto& writer : SharedAppServices().shutdownWriters) writer();
  // Restored before the messages, so the user does not answer them under a wait cursor.
  QApplication::restoreOverrideCursor();
  if (!unsaved.empty()) Messages().inform(this, BoxText(UnsavedAtExitMessage(unsaved)));
  if (!backup.busy.empty()) Messages().inform(this, BoxText(BusyAtExitMessage(backup.busy)));
  // The window closes even when some files could not be saved; the messages inform but do not hold
  // it open.
  event->accept();
}

void MainWindow::makeProgramFolderCurrent() {
  QDir::setCurrent(QString::fromStdString(folder_.string()));
}

// The show calls also make the window visible. A code other than the three leaves it as it is.
void MainWindow::applySavedWindowState() {
  switch (settings_.placement.state) {
    case kWindowMinimised: showMinimized(); break;
    case kWindowNormal: showNormal(); break;
    case kWindowMaximised: showMaximized(); break;
    default: break;
  }
}

// Takes a snapshot of the marks and the switch state that the menu rules depend on.
MenuTicks MainWindow::menuTicks() const {
  auto on = [this](M id) { return action(id)->isChecked(); };
  MenuTicks t;
  t.horaryDerivedHouses = on(M::HoraryDerivedHouses);
  t.searchDerivedHouses = on(M::SearchDerivedHouses);
  t.combinationSwitchShown = switches_->combinationSwitchShown();
  return t;
}

// A rule value that is not set means "leave as it is": an item disabled earlier stays disabled
// when enabled is empty. For the two switches only a false is acted on; showing them is left to
// other calls.
void MainWindow::applyMenuRules(const MenuRuleOutput& rules) {
  if (rules.returnSwitchVisible && !*rules.returnSwitchVisible) switches_->hideReturnSwitch();
  if (rules.combinationSwitchVisible && !*rules.combinationSwitchVisible)
    switches_->hideCombinationSwitch();
  for (int i = 0; i < kMenuItemCount; ++i) {
    QAction* a = actions_[i];
    const MenuItemState& s = rules.items[i];
    // Ids for which the layout made no action have an empty slot.
    if (!a) continue;
    if (s.enabled && a->isEnabled() != *s.enabled) a->setEnabled(*s.enabled);
    if (s.visible && a->isVisible() != *s.visible) a->setVisible(*s.visible);
    if (s.checked && a->isChecked() != *s.checked) a->setChecked(*s.checked);
    if (s.caption) SetMenuEntryCaption(a, s.caption->toQString());
  }
  // isVisibleTo tells whether the button would show if the main window did. isVisible would be
  // false while the main window is hidden, and the comparison would then be wrong.
  if (rules.backToRadixVisible && backToRadix_ && backToRadix_->isVisibleTo(this) != *rules.backToRadixVisible)
    backToRadix_->setVisible(*rules.backToRadixVisible);
  if (rules.derivedHouseSpinVisible && derivedHouseSpin_ &&
      derivedHouseSpin_->isVisibleTo(this) != *rules.derivedHouseSpinVisible)
    derivedHouseSpin_->setVisible(*rules.derivedHouseSpinVisible);
}

void MainWindow::connectDerivedHouses() {
  // "Производные дома" of "Хорар" and "Поиск": the spin box starts at the first house and
  // the wheel is drawn again; each change of the spin box relabels the houses.
  auto redraw = [this] {
    // Both items toggle their own mark before this runs, so the marks already hold the new choice;
    // the spin box goes away only when neither is ticked.
    derivedHouseSpin_->setVisible(action(M::HoraryDerivedHouses)->isChecked() ||
                                  action(M::SearchDerivedHouses)->isChecked());
    ComputeAndDraw(SharedModeState(), SharedAppServices());
  };
  for (M item : {M::HoraryDerivedHouses, M::SearchDerivedHouses})
    connect(action(item), &QAction::triggered, this, GuardedCommand(this, [this, redraw] {
              // Keeps setValue from firing valueChanged below. With the box at 4, the reset to 1
              // would otherwise draw the wheel once by itself and redraw would draw it a second
              // time.
              const QSignalBlocker quiet(derivedHouseSpin_);
              derivedHouseSpin_->setValue(1);
              redraw();
            }));
  connect(derivedHouseSpin_, &QSpinBox::valueChanged, this, [this] {
    // With a house system that has no houses there is nothing to relabel, so a change of the
    // number draws nothing.
    if (HasHouses(SharedChartStore().houseSystemInUse)) ComputeAndDraw(SharedModeState(), SharedAppServices());
  });
}

void MainWindow::hideReturnSwitch() { switches_->hideReturnSwitch(); }

void MainWindow::mirrorViewSwitches() { switches_->mirror(SharedModeState(), isActiveWindow()); }

void MainWindow::scrollToTop() { chartArea_->verticalScrollBar()->setValue(0); }

void MainWindow::showAspectFilterLabel(const Utf8Text& label) {
  const QString text = label.toQString();
  if (filterLabel_->text() != text) filterLabel_->setText(text);
}

void MainWindow::addPageWindow(QWidget* window, std::function<bool()> keepNormal) {
  pageWindows_.push_back({window, std::move(keepNormal)});
}

// Minimises the visible page windows while the main window is the active one, so they do not cover
// the chart. When another window is active nothing is minimised, and a window whose keepNormal
// answers true at that moment is spared.
void MainWindow::keepPageWindowsOutOfTheWay() {
  const QWidget* active = QApplication::activeWindow();
  for (const PageWindow& p : pageWindows_) {
    if (!p.window || !p.window->isVisible() || p.window == active) continue;
    if (p.keepNormal && p.keepNormal()) continue;
    if (active == this && !p.window->isMinimized()) p.window->showMinimized();
  }
  (void)helpViewer_;  // the help viewer is never minimised
}

int MainWindow::logicalDpiX() const {
  const QScreen* s = screen();
  // Taken from the screen the window stands on, which may differ from the primary one, and rounded
  // to a whole number; 96 where there is no screen.
  return s ? qRound(s->logicalDotsPerInchX()) : 96;
}

void MainWindow::showResolutionWarning(const Utf8Text& warning) {
  QString text = warning.toQString();
  // The warning may carry Windows line ends; Qt text needs only the newline.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  ShowMessageBox(this, QMessageBox::Information, ApplicationTitle(), text);
}

bool MainWindow::drawingOnScreen() const { return SharedDrawingState().target == kTargetScreen; }

}  // namespace vm
