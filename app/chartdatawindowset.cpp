#include "app/chartdatawindowset.h"

#include "app/mainwindow.h"
#include "app/modestate.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/atlaswindow.h"
#include "chartdata/ui/birthdatawindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/messages.h"
#include "chartdata/ui/placechooserwindow.h"
#include "core/programfolder.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>

namespace vm {
namespace {

// The links of the chart-data windows to the chart engine and the main window. The
// receivers of other subsystems (forecasts, returns, synastry, rectification, the atlas
// editor, help) are not built yet and keep the do-nothing defaults.
class AppChartDataLinks : public ChartDataLinks {
 public:
  explicit AppChartDataLinks(MainWindow& main) : main_(main) {}

  void returnToRadix() override { appServices().chart->returnToRadix(); }
  void openArchiveChart(const std::string& id) override { appServices().chart->openArchiveChart(id); }
  bool computationSavesCharts() const override { return appServices().chart->savesCommittedCharts(); }
  void prepareRadixChart() override { appServices().chart->prepareRadixChart(); }
  void prepareReturnChart() override { appServices().chart->prepareReturnChart(); }
  void runPlacidusCommand() override { main_.runMenuCommand(MenuItemId::Placidus); }
  void runZarielCommand() override { main_.runMenuCommand(MenuItemId::PolarZariel); }
  void clearLiveQuickRefresh() override { appServices().chart->clearLiveQuickRefresh(); }
  void closeHelpViewer() override { appServices().commandWindows->closeHelpViewer(); }
  void closeTimeDynamics() override { appServices().windows->closeTimeDynamics(); }
  void setBusyCursor(bool busy) override {
    if (busy && !busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!busy && busy_) QApplication::restoreOverrideCursor();
    busy_ = busy;
  }
  void startNewInstance() override {
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {},
                            QString::fromStdString(ProgramFolder::root().string()));
  }

 private:
  MainWindow& main_;
  bool busy_ = false;
};

}  // namespace

ChartDataWindowSet::ChartDataWindowSet(MainWindow& mainWindow)
    : links_(std::make_unique<AppChartDataLinks>(mainWindow)) {
  birthData_ = new BirthDataWindow(*links_, &mainWindow);
  archive_ = new ArchiveWindow(*links_, &mainWindow);
  placeChooser_ = new PlaceChooserWindow(*links_, &mainWindow);
  atlas_ = new AtlasWindow(*links_, &mainWindow);
  birthData_->afterCommit = [this] {
    if (archive_->isVisible()) archive_->refill();
  };
  // Each window is prepared once when it is made; its openers reload it. A missing atlas
  // or region folder is named once by the start-up check, not by each window here.
  {
    QuietMessages quiet;
    birthData_->prepareNewEntry();
    placeChooser_->prepare();
  }
}

ChartDataWindowSet::~ChartDataWindowSet() = default;

void ChartDataWindowSet::showArchive(char listFilter, bool clearSelection) {
  archive_->setFamilyLetter(modeState().pendingChartKind);
  archive_->setSortColumn(ArchiveSortColumn::File);
  archive_->fillList(listFilter);
  archive_->showNormal();
  archive_->raise();
  archive_->activateWindow();
  if (clearSelection) archive_->clearChoice();
  archive_->list()->setFocus();
}

void ChartDataWindowSet::hideArchive() { archive_->hide(); }

void ChartDataWindowSet::showBirthData(const BirthDataOpening& opening) {
  birthData_->open(opening);
  birthData_->exec();
}

void ChartDataWindowSet::pressRepeatedHourButton() { birthData_->runTimeZoneQuery(true); }

void ChartDataWindowSet::showAtlas(const AtlasOpening& opening) {
  atlas_->setWindowTitle(QString::fromStdString(opening.caption));
  if (opening.reloadActualPlace) atlas_->prepare();
  if (opening.coordinateText) atlas_->chooseByCoordinates(*opening.coordinateText);
  atlas_->exec();
}

void ChartDataWindowSet::showPlaceChooser(const PlaceChooserOpening& opening) {
  placeChooser_->atlasPanel()->reload();
  if (opening.atlasLine) placeChooser_->atlasPanel()->setCurrentLine(*opening.atlasLine);
  placeChooser_->setQuestion(QString::fromStdString(opening.caption),
                             QString::fromStdString(opening.question));
  placeChooser_->exec();
}

}  // namespace vm
