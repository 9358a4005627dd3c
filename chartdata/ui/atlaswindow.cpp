#include "chartdata/ui/atlaswindow.h"

#include "app/modestate.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/messages.h"
#include "core/fields.h"
#include "core/programfolder.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

AtlasWindow::AtlasWindow(ChartDataLinks& links, QWidget* parent) : QDialog(parent), links_(links) {
  setObjectName(QStringLiteral("AtlasWindow"));
  setWindowTitle(QStringLiteral("Релокация"));
  atlas_ = new AtlasListPanel(kRegionSortWidthChooser, this);
  connect(atlas_, &AtlasListPanel::lineActivated, this, &AtlasWindow::apply);
  connect(atlas_, &AtlasListPanel::enterPressed, this, &AtlasWindow::apply);
  connect(atlas_, &AtlasListPanel::currentLineChanged, this,
          [this] { atlas_->editButton()->setEnabled(atlas_->state().currentHoldsText()); });
  connect(atlas_, &AtlasListPanel::editRequested, this, [this] { links_.openAtlasEditor(); });
  connect(atlas_, &AtlasListPanel::webLookupRequested, this, [this] { links_.startWebPlaceLookup(); });

  apply_ = new QPushButton(QStringLiteral("Применить"), this);
  apply_->setObjectName(QStringLiteral("apply"));
  help_ = new QPushButton(QStringLiteral("Справка"), this);
  close_ = new QPushButton(QStringLiteral("Закрыть"), this);
  for (QPushButton* b : {apply_, help_, close_}) b->setAutoDefault(false);
  connect(apply_, &QPushButton::clicked, this, &AtlasWindow::apply);
  connect(help_, &QPushButton::clicked, this,
          [this] { links_.openHelpTopic("Географические координаты"); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(apply_);
  buttons->addWidget(help_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(atlas_, 1);
  layout->addLayout(buttons);
  resize(720, 480);
  setTabOrder(atlas_->list(), atlas_->searchField());
  setTabOrder(atlas_->searchField(), apply_);
}

void AtlasWindow::prepare() {
  Lines atlas = readAtlas().value_or(Lines{});
  createMissingTimeRegionFiles(atlas, NewRegionFile::Empty);
  atlas_->resetSort();
  std::string line;
  if (auto actual = readActual()) {
    if (correctActualLatitude(*actual)) writeActual(*actual);
    if (auto i = findAtlasLineByCoordinates(atlas, actual->coordinates)) line = atlas[*i];
  }
  atlas_->setLines(std::move(atlas));
  atlas_->list()->setSelectionMode(QAbstractItemView::SingleSelection);
  for (QPushButton* b : {help_, apply_, atlas_->editButton(), atlas_->webButton()}) b->setEnabled(true);
  atlas_->setCurrentLine(line);
  atlas_->editButton()->setEnabled(atlas_->state().currentHoldsText());
}

void AtlasWindow::apply() {
  const std::string line = atlas_->currentLine();
  if (line.size() <= 60) {
    messages().inform(this, QStringLiteral("Выделите нужную строку в списке."));
    return;
  }
  const AtlasPlace place = parseAtlasLine(line);
  ChartData& c = currentChart();
  c.place = place.name;
  c.latDeg = place.coordinates.latDeg, c.latMin = place.coordinates.latMin;
  c.lonDeg = place.coordinates.lonDeg, c.lonMin = place.coordinates.lonMin;
  c.latLetter = line[49] == kSouth ? kSouth : kNorth;
  c.lonLetter = line[60] == kWest ? kWest : kEast;
  accept();
  ModeState& mode = modeState();
  mode.callerMode = 0;
  switch (mode.displayedChartKind()) {
    case 'S':
    case 'U': links_.prepareReturnChart(); break;
    case 'O':
    case 'R': {
      mode.chartModeString = "XO";
      const Lines z = readLines(ProgramFolder::path("Z")).value_or(Lines{});
      auto value = [&](size_t i) { return i < z.size() ? toLong(trim(z[i])) : 0; };
      if (value(0) == 0) links_.runPlacidusCommand();
      if (value(1) == 0) links_.runZarielCommand();
      links_.prepareRadixChart();
      break;
    }
    case 'A': {
      ActualPlace actual = actualFromAtlasLine(line);
      actual.name = trim(c.place).substr(0, 24);
      if (!writeActual(actual))
        messages().inform(parentWidget(), QStringLiteral("Не удалось записать файл Actual."));
      links_.clearLiveQuickRefresh();
      mode.redrawRequest = kRedrawRequested;
      break;
    }
    default: break;
  }
  atlas_->resetSort();
}

}  // namespace vm
