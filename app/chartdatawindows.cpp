#include "app/chartdatawindows.h"

#include "app/appservices.h"
#include "app/modestate.h"
#include "chartdata/currentchart.h"
#include "chartdata/ui/archivewindow.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/atlaswindow.h"
#include "chartdata/ui/birthdatawindow.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/placechooserwindow.h"
#include "core/programfolder.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTimer>

namespace vm {
namespace {

// The links of the chart-data windows to the chart engine and the main window. The
// receivers of other subsystems (forecasts, returns, synastry, rectification, the atlas
// editor, help) are not built yet and keep the do-nothing defaults.
class AppChartDataLinks : public ChartDataLinks {
 public:
  void returnToRadix() override { appServices().chart->returnToRadix(); }
  void openArchiveChart(const std::string& id) override { appServices().chart->openArchiveChart(id); }
  bool computationSavesCharts() const override { return appServices().chart->savesCommittedCharts(); }
  void prepareRadixChart() override { appServices().chart->prepareRadixChart(); }
  void prepareReturnChart() override { appServices().chart->prepareReturnChart(); }
  void clearLiveQuickRefresh() override { appServices().chart->clearLiveQuickRefresh(); }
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
  bool busy_ = false;
};

}  // namespace

ChartDataWindows::ChartDataWindows(QWidget* mainWindow)
    : main_(mainWindow), links_(std::make_unique<AppChartDataLinks>()) {
  birthData_ = new BirthDataWindow(*links_, mainWindow);
  archive_ = new ArchiveWindow(*links_, mainWindow);
  placeChooser_ = new PlaceChooserWindow(*links_, mainWindow);
  atlas_ = new AtlasWindow(*links_, mainWindow);
  birthData_->afterCommit = [this] {
    if (archive_->isVisible()) archive_->refill();
  };
}

ChartDataWindows::~ChartDataWindows() = default;

void ChartDataWindows::newRadixChart() {
  archive_->hide();
  ModeState& mode = modeState();
  mode.newChartFlag = 1;
  mode.pendingChartKind = '0';
  BirthDataOpening o;
  o.caption = QStringLiteral("Исходные данные");
  birthData_->setOpening(o);
  birthData_->prepareNewEntry();
  birthData_->exec();
}

void ChartDataWindows::editCurrentChart(char presetKind) {
  ModeState& mode = modeState();
  const ChartData& chart = currentChart();
  const char kind = mode.displayedChartKind();
  BirthDataOpening o;
  o.caption = QStringLiteral("Исходные данные");
  o.saveCaption = QStringLiteral("сохранить изменения");
  o.saveTicked = true;
  o.saveEnabled = false;
  o.kindEnabled = presetKind == '0';
  o.kindItem = o.kindEnabled ? 0 : -1;
  o.presetKind = presetKind;
  birthData_->setOpening(o);
  if (kind == 'D' || kind == 'E' || kind == 'H' || kind == 'I' || kind == 'R') {
    mode.sunShiftResetFlag = 0;
    mode.newChartFlag = 0;
    birthData_->fillFromChart(chart);
    if (presetKind != '0') birthData_->setOpening(o);
    if (chart.timeKindLetter == 'X')
      QTimer::singleShot(222, birthData_, [this] { birthData_->runTimeZoneQuery(true); });
  } else {
    mode.newChartFlag = 1;
    birthData_->prepareNewEntry();
  }
  birthData_->exec();
  if (presetKind != '0') mode.pendingChartKind = presetKind;
}

void ChartDataWindows::newChartOfKind(char kind, bool presentTime, bool saveTicked) {
  ModeState& mode = modeState();
  archive_->hide();
  birthData_->prepareNewEntry();
  mode.sunShiftResetFlag = 1;
  mode.newChartFlag = 1;
  BirthDataOpening o;
  o.saveTicked = saveTicked;
  if (kind == 'E') {
    o.kindItem = 2;
    o.kindEnabled = true;
    o.presetKind = '0';
  } else {
    mode.secondChartKind = 'N';
    appServices().windows->closeTimeDynamics();
    o.kindItem = -1;
    o.kindEnabled = false;
    o.presetKind = kind;
    o.caption = kind == 'H'   ? QStringLiteral("Исходные данные - Хорарный гороскоп")
                : kind == 'D' ? QStringLiteral("Исходные данные - Потерянный объект")
                              : QStringLiteral("Исходные данные - Элекция");
    mode.callerMode = 1;
  }
  birthData_->setOpening(o);
  if (presentTime) birthData_->fillPresentMoment();
  mode.pendingChartKind = o.presetKind;
  birthData_->exec();
  if (kind == 'E') mode.callerMode = 1;
}

void ChartDataWindows::openArchive(char familyLetter, char listKind, int callerMode,
                                   bool clearChoice) {
  ModeState& mode = modeState();
  mode.pendingChartKind = familyLetter;
  archive_->setFamilyLetter(familyLetter);
  archive_->setSortColumn(ArchiveSortColumn::File);
  archive_->fillList(listKind);
  mode.callerMode = callerMode;
  archive_->showNormal();
  archive_->raise();
  archive_->activateWindow();
  if (clearChoice) archive_->clearChoice();
  archive_->list()->setFocus();
}

void ChartDataWindows::openAtlasWindow(bool livePlace) {
  atlas_->setWindowTitle(livePlace ? QStringLiteral("Географические координаты актуального гороскопа")
                                   : QStringLiteral("Релокация"));
  if (livePlace) {
    modeState().secondChartKind = 'N';
    appServices().windows->closeTimeDynamics();
  }
  atlas_->prepare();
  atlas_->exec();
}

void ChartDataWindows::openPlaceChooser(int callerMode, const char* utf8Caption,
                                        const char* utf8Question) {
  modeState().callerMode = callerMode;
  placeChooser_->prepare();
  placeChooser_->setQuestion(QString::fromUtf8(utf8Caption), QString::fromUtf8(utf8Question));
  placeChooser_->exec();
}

}  // namespace vm
