#include "app/chartdatawindowset.h"

#include "app/chartdatamodestate.h"
#include "app/chartpicks.h"
#include "app/chartviewswitches.h"
#include "app/helpcommands.h"
#include "app/mainshell.h"
#include "app/modestate.h"
#include "app/programstate.h"
#include "chart/ui/solarreturnwindow.h"
#include "chart/combinedchart.h"
#include "chart/housesystemfile.h"
#include "core/houses.h"
#include "chart/ui/archiveselectionwindow.h"
#include "chartdata/archive.h"
#include "chartdata/archivelist.h"
#include "synastry/synastrypair.h"
#include "chartdata/placelookup.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/atlaseditorwindow.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/atlaswindow.h"
#include "chartdata/ui/birthdatawindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/exportwindow.h"
#include "ui/windowplacement.h"
#include "ui/failureguard.h"
#include "ui/filequestions.h"
#include "chartdata/ui/importwindow.h"
#include "ui/messages.h"
#include "chartdata/ui/placechooserwindow.h"
#include "chartdata/ui/placelookupwindow.h"
#include "chartdata/ui/timeregionwindow.h"
#include "chartdata/ui/timeupdatewindow.h"
#include "chartdata/webfetch.h"
#include "core/cp1251.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"
#include "core/textfile.h"
#include "interp/ui/desktopopener.h"

#include <QApplication>
#include <QDateTime>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace vm {
namespace {

// The links of the chart-data windows to the chart engine, the main window and the windows
// of the other subsystems that take picks and places.
class AppChartDataLinks : public ChartDataLinks, public ArchiveSelectionShell {
 public:
  AppChartDataLinks(MainShell& main, ChartDataWindowSet& windows) : main_(main), windows_(windows) {}

  ChartPreparation& chart() override { return *SharedAppServices().chart; }
  ChartWindowClosing& closing() override { return *SharedAppServices().windows; }
  ChartDataMode& mode() override { return mode_; }
  SettingsFileWriter& settingsFiles() override { return SharedAppServices().settings; }
  ActualPlaceValue& actualPlace() override { return SharedAppServices().settings; }
  HouseSystemChoice houseSystems() override { return SharedAppServices().settings.houseSystems("Z"); }
  const Lines& settingsLines(const std::string& name) override { return SharedAppServices().settings.settingsLines(name); }
  void giveRelocationHouses() override {
    const HouseSystemChoice& z = SharedAppServices().settings.houseSystems("Z");
    if (z.system == HouseSystem::NoHouses) main_.runMenuCommand(HouseSystemItem(HouseSystem::Placidus));
    if (z.polarSystem == HouseSystem::NoHouses) main_.runMenuCommand(PolarSystemItem(HouseSystem::Zariel));
  }
  void setBusyCursor(bool busy) override {
    if (busy && !busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!busy && busy_) QApplication::restoreOverrideCursor();
    busy_ = busy;
  }
  void openAtlasEditor() override { windows_.openAtlasEditor(); }
  void openChartNotes(const std::filesystem::path& file) override {
    SharedDesktopOpener().open(file, DesktopFile::Notes);
  }
  void openHelpTopic(const Utf8Text& title) override { OpenHelpTopic(title); }
  void setRectificationEventPlace(const ChosenPlace& p) override { picks().handOver(PlaceFor::RectificationEvent, p); }
  std::optional<int> rectificationYear() const override { return picks().facts().rectificationYear; }
  // The rectification asks for each place it needs and takes it from the chooser's answer
  // (setRectificationEventPlace): it keeps no place of its own for every pick to overwrite,
  // and no entry window of it waits to be started after the pick.
  void setRectificationPlace(const ChosenPlace&) override {}
  void startRectificationEntry() override {}
  void startWebPlaceLookup() override { windows_.startWebPlaceLookup(); }
  void hideChartPairSelector() override { main_.viewSwitches().hideCombinationSwitch(); }
  bool selectionWindowVisible() const override { return windows_.selection().isVisible(); }
  void showSelectionWindow() override {
    if (!windows_.selection().isVisible()) PlaceBeside(&windows_.selection(), &windows_.archive());
    windows_.selection().show();
    windows_.selection().raise();
  }
  void closeSelectionWindow() override { windows_.selection().close(); }
  ChartKind family() const override { return SharedModeState().requests.pendingChartKind; }
  void birthDataCommitted() override {
    if (windows_.archive().isVisible()) windows_.archive().refill();
  }
  void atlasChanged(const std::string& currentLine) override { windows_.afterAtlasChange(currentLine); }
  void showTimeRegionsFor(const std::string& atlasLine) override { windows_.showTimeRegionsFor(atlasLine); }
  void refreshPlaceWindows() override { windows_.refreshPlaceWindows(); }
  void exportAtlas() override { windows_.showExport(true); }
  void importAtlas() override { windows_.showImport(true); }
  void showTimeUpdateWindow() override { windows_.timeUpdates().exec(); }
  void runTimeUpdateCommand() override { main_.runMenuCommand(MenuItemId::UpdateTimeParameters); }
  std::string programStartTime() const override { return SharedModeState().flags.startTimeText; }
  void timeUpdateInstalled() override { windows_.afterTimeUpdate(); }
  void dataImported() override {
    SharedAppServices().chart->computeChart();
    windows_.archive().setSortColumn(ArchiveSortColumn::File);
    windows_.atlas().hide();
    windows_.refreshPlaceWindows();
  }
  // Picks and places go to the window set that asked for them, through the shell's list.
  void handOverArchivePick(const ArchivePick& pick) override { picks().handOver(pick); }
  std::optional<KeptReturn> keptReturn(bool lunar) const override {
    if (lunar) return picks().facts().lunarReturn;
    return KeptSolarReturn();
  }
  void setDailyForecastPlace(const ChosenPlace& p) override { picks().handOver(PlaceFor::DailyForecast, p); }
  void setDailyForecastLunarPlace(const ChosenPlace& p) override {
    picks().handOver(PlaceFor::DailyForecastLunar, p);
  }
  std::optional<ChosenPlace> dailyForecastBirthPlace() const override { return picks().facts().dailyBirthPlace; }
  void startDailyForecast() override { picks().placesDelivered(CallerMode::DailyForecast); }
  std::optional<std::array<int, 3>> dailyForecastDate() const override { return picks().facts().dailyDate; }
  std::optional<int> dailyForecastReturnYear() const override { return picks().facts().dailyReturnYear; }
  void setMonthForecastPlace(const ChosenPlace& p) override { picks().handOver(PlaceFor::MonthForecast, p); }
  void setMonthForecastLunarPlace(const ChosenPlace& p) override {
    picks().handOver(PlaceFor::MonthForecastLunar, p);
  }
  std::optional<ChosenPlace> monthForecastBirthPlace() const override { return picks().facts().monthBirthPlace; }
  // The marker 2 ends a complete answer.
  void setMonthLunarDayMarker(int marker) override {
    if (marker == 2) picks().placesDelivered(CallerMode::MonthForecast);
  }
  std::optional<std::array<int, 2>> monthForecastMonth() const override { return picks().facts().monthOfRun; }
  std::string firstSynastryPartnerId() const override { return SharedSynastryPair().firstPickId; }
  void setSynastryPartnerPlace(int partner, const ChosenPlace& p) override {
    picks().handOver(partner == 1 ? PlaceFor::FirstPartner : PlaceFor::SecondPartner, p);
  }
  void startNewInstance() override {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {},
                            QString::fromStdString(ProgramFolder::root().string()));
  }


 private:
  ChartPicks& picks() const { return main_.chartPicks(); }

  MainShell& main_;
  ChartDataWindowSet& windows_;
  ChartDataModeState mode_;
  bool busy_ = false;
};

}  // namespace

ChartDataWindowSet::ChartDataWindowSet(MainShell& mainWindow)
    : links_(std::make_unique<AppChartDataLinks>(mainWindow, *this)) {
  // The update window comes first: its answer timer runs for the whole program run.
  timeUpdates_ = new TimeUpdateWindow(*links_, &mainWindow.topWindow());
  birthData_ = new BirthDataWindow(*links_, SharedCurrentChart(), &mainWindow.topWindow());
  archive_ = new ArchiveWindow(*links_, SharedCurrentChart(), &mainWindow.topWindow());
  placeChooser_ = new PlaceChooserWindow(*links_, SharedCurrentChart(), &mainWindow.topWindow());
  atlas_ = new AtlasWindow(*links_, SharedCurrentChart(), &mainWindow.topWindow());
  timeRegions_ = new TimeRegionWindow(*links_, &mainWindow.topWindow());
  atlasEditor_ = new AtlasEditorWindow(*links_, &mainWindow.topWindow());
  placeLookup_ = new PlaceLookupWindow(&mainWindow.topWindow());
  selection_ = new ArchiveSelectionWindow(*archive_, static_cast<AppChartDataLinks&>(*links_), &mainWindow.topWindow());
  SharedAppServices().shutdownWriters.push_back([window = QPointer<TimeUpdateWindow>(timeUpdates_)] {
    if (window) window->shutDown();
  });
  // The check at start-up, once the main window is up.
  GuardedSingleShot(3000, timeUpdates_, [window = timeUpdates_] { window->checkForUpdates(); });
  // Each window is prepared once when it is made; its openers reload it. A missing atlas
  // or region folder is named once by the start-up check, not by each window here.
  {
    QuietMessages quiet;
    birthData_->prepareNewEntry();
    placeChooser_->prepare();
  }
}

ChartDataWindowSet::~ChartDataWindowSet() = default;

void ChartDataWindowSet::showArchive(char listFilter) {
  // The window says what the pick is for; the second chart of a synastry names the first.
  const CallerMode mode = SharedModeState().requests.callerMode;
  QString purpose = ArchivePickPurpose(mode).toQString();
  if (mode == CallerMode::SecondSynastryPartner && !SharedSynastryPair().first.name.empty())
    purpose += QStringLiteral(" (первый — «%1»)").arg(ToQString(SharedSynastryPair().first.name));
  archive_->setPickPurpose(purpose);
  archive_->setFamily(SharedModeState().requests.pendingChartKind);
  archive_->setSortColumn(ArchiveSortColumn::File);
  archive_->fillList(listFilter);
  archive_->showNormal();
  archive_->raise();
  archive_->activateWindow();
  archive_->list()->setFocus();
}

void ChartDataWindowSet::hideArchive() { archive_->hide(); }

void ChartDataWindowSet::showBirthData(const BirthDataOpening& opening) {
  birthData_->open(opening);
  birthData_->exec();
}

void ChartDataWindowSet::pressRepeatedHourButton() { birthData_->runTimeZoneQuery(true); }

void ChartDataWindowSet::showAtlas(const AtlasOpening& opening) {
  atlas_->setWindowTitle(opening.caption.toQString());
  if (opening.reloadActualPlace) atlas_->prepare();
  if (opening.coordinateText) atlas_->chooseByCoordinates(*opening.coordinateText);
  atlas_->exec();
}

void ChartDataWindowSet::showTimeRegions() {
  // The atlas window is prepared again, so that the place of Actual is known.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  atlas_->prepare();
  QApplication::restoreOverrideCursor();
  std::string line = atlas_->atlasPanel()->currentLine();
  if (birthData_->isVisible()) line = birthData_->atlasPanel()->currentLine();
  if (placeChooser_->isVisible()) line = placeChooser_->atlasPanel()->currentLine();
  showTimeRegionsFor(line);
}

void ChartDataWindowSet::showTimeRegionsFor(const std::string& placeLine) {
  timeRegions_->open(placeLine);
  timeRegions_->exec();
}

AtlasListPanel* ChartDataWindowSet::activePlacePanel() {
  if (placeChooser_->isVisible()) return placeChooser_->atlasPanel();
  if (birthData_->isVisible()) return birthData_->atlasPanel();
  return atlas_->atlasPanel();
}

void ChartDataWindowSet::openAtlasEditor() {
  if (birthData_->isVisible() && !placeChooser_->isVisible()) links_->closing().closeHelpViewer();
  atlasEditor_->open(activePlacePanel()->currentLine());
  atlasEditor_->exec();
}

void ChartDataWindowSet::refreshPlaceWindows() {
  if (birthData_->isVisible()) birthData_->recompute();
  for (AtlasListPanel* panel : {birthData_->atlasPanel(), placeChooser_->atlasPanel(), atlas_->atlasPanel()}) {
    if (!panel->isVisible()) continue;
    const std::string line = panel->currentLine();
    panel->setCurrentLine(line);
  }
}

void ChartDataWindowSet::afterAtlasChange(const std::string& currentLine) {
  AtlasListPanel* active = activePlacePanel();
  for (AtlasListPanel* panel : {birthData_->atlasPanel(), placeChooser_->atlasPanel(), atlas_->atlasPanel()}) {
    const std::string line = panel == active ? currentLine : panel->currentLine();
    panel->resetSort();
    panel->reload();
    if (line.empty())
      panel->clearCurrentLine();
    else
      panel->setCurrentLine(line);
  }
  if (birthData_->isVisible()) birthData_->recompute();
}

void ChartDataWindowSet::showTimeParameterUpdates() {
  links_->closing().closeHelpViewer();
  timeUpdates_->exec();
}

void ChartDataWindowSet::afterTimeUpdate() {
  for (AtlasListPanel* panel : {birthData_->atlasPanel(), placeChooser_->atlasPanel(), atlas_->atlasPanel()}) {
    const std::string line = panel->currentLine();
    panel->reload();
    if (line.empty())
      panel->clearCurrentLine();
    else
      panel->setCurrentLine(line);
  }
  if (timeRegions_->isVisible()) {
    timeRegions_->setKeepRegionChoice(false);
    timeRegions_->fill();
  }
  if (birthData_->isVisible()) birthData_->recompute();
}

void ChartDataWindowSet::startWebPlaceLookup() {
  AtlasListPanel* panel = activePlacePanel();
  const PlaceWebSettings settings = ReadPlaceWebSettings();
  QWidget* owner = panel->window();
  if (!settings.lookupReady()) {
    Messages().inform(owner, BoxText(kMsgLookupNotSet));
    return;
  }
  if (!InternetConnected()) {
    Messages().inform(owner, QStringLiteral("Компьютер не подключён к сети."));
    return;
  }
  PlaceLookupQuery query;
  const bool birth = panel == birthData_->atlasPanel();
  if (birth) {
    links_->closing().closeHelpViewer();
    const BirthDataEntry e = birthData_->typedEntry();
    query.day = e.day, query.month = e.month, query.year = e.year;
    query.hour = e.hour, query.minute = e.minute, query.second = e.second;
    query.timeKind = static_cast<int>(e.kind);
  } else {
    const QDateTime now = QDateTime::currentDateTime();
    query.day = std::to_string(now.date().day()), query.month = std::to_string(now.date().month());
    query.year = std::to_string(now.date().year()), query.hour = std::to_string(now.time().hour());
    query.minute = std::to_string(now.time().minute()), query.second = std::to_string(now.time().second());
  }
  const QColor background = birthData_->palette().color(QPalette::Window);
  query.red = background.red(), query.green = background.green(), query.blue = background.blue();
  placeLookup_->open(settings, query);
  if (placeLookup_->exec() != QDialog::Accepted || !placeLookup_->foundLine()) return;
  afterAtlasChange(*placeLookup_->foundLine());
}

void ChartDataWindowSet::showPlaceChooser(const PlaceChooserOpening& opening) {
  // The search starts clean: an earlier client's place stays out of the field.
  placeChooser_->atlasPanel()->clearSearch();
  placeChooser_->atlasPanel()->reload();
  if (opening.atlasLine) placeChooser_->atlasPanel()->setCurrentLine(*opening.atlasLine);
  placeChooser_->setQuestion(opening.caption.toQString(), opening.question.toQString());
  placeChooser_->exec();
}

void ChartDataWindowSet::presetPlaceChooser(const std::string& atlasLine, bool intoSearchField) {
  AtlasListPanel* atlas = placeChooser_->atlasPanel();
  atlas->reload();
  // The search field holds names: the line's name, as far as the field takes it.
  if (intoSearchField) atlas->searchField()->setText(ToQString(Trim(atlasLine.substr(0, 24))));
  else atlas->clearSearch();
  atlas->setCurrentLine(atlasLine);
}

void ChartDataWindowSet::reapplyPlaceChooser() { placeChooser_->apply(); }

}  // namespace vm

namespace vm {

void ChartDataWindowSet::showExport(bool atlasOnly) {
  ExportWindow window(*links_, archive_->parentWidget());
  SharedAppServices().windows->putHelpViewerAsideForExchange();
  if (atlasOnly) {
    window.setAll(false);
    window.item(ExchangeItem::Atlas)->setChecked(true);
  }
  window.exec();
}

void ChartDataWindowSet::showImport(bool atlasOnly) {
  QWidget* parent = archive_->parentWidget();
  const QString chosen = AskFolder(
      parent, QStringLiteral("Выберите папку ") + QString::fromUtf8(kExchangeFolderName));
  if (chosen.isEmpty()) return;
  std::filesystem::path folder = chosen.toStdString();
  if (folder.filename() != kExchangeFolderName &&
      std::filesystem::is_directory(folder / kExchangeFolderName))
    folder /= kExchangeFolderName;
  ImportWindow window(*archive_, *links_, parent);
  if (folder.filename() != kExchangeFolderName || !window.prepare(folder, atlasOnly)) {
    Messages().inform(parent, QStringLiteral("Папка не содержит файлов для импорта."));
    return;
  }
  SharedAppServices().windows->putHelpViewerAsideForExchange();
  window.exec();
}

}  // namespace vm
