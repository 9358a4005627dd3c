#include "chartdata/ui/atlaswindow.h"

#include "app/modestate.h"
#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/dialogbuttons.h"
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

  const DialogButtons buttons = makeDialogButtons(this);
  apply_ = buttons.apply, help_ = buttons.help, close_ = buttons.close;
  connect(apply_, &QPushButton::clicked, this, &AtlasWindow::apply);
  connect(help_, &QPushButton::clicked, this,
          [this] { links_.openHelpTopic("Географические координаты"); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(atlas_, 1);
  layout->addLayout(buttons.row);
  resize(720, 480);
  setTabOrder(atlas_->list(), atlas_->searchField());
  setTabOrder(atlas_->searchField(), apply_);
}

void AtlasWindow::prepare() {
  atlas_->startAtActualPlace();
  atlas_->list()->setSelectionMode(QAbstractItemView::SingleSelection);
  for (QPushButton* b : {help_, apply_, atlas_->editButton(), atlas_->webButton()}) b->setEnabled(true);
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
