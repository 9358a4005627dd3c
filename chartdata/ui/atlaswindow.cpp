/*
 * Gives the displayed chart the place of a line chosen in the atlas panel. prepare or
 * chooseByCoordinates loads the list and picks the starting line; apply parses the current line
 * into the shared chart, closes the window and then, by the kind of chart displayed, has the
 * return, radix or live chart renewed. The panel alone holds the current line, and apply reads it
 * from there.
 */
#include "chartdata/ui/atlaswindow.h"

#include "chartdata/atlas.h"
#include "chartdata/currentchart.h"
#include "chartdata/timeregionfile.h"
#include "chartdata/ui/atlaslistpanel.h"
#include "chartdata/ui/chartdatalinks.h"
#include "chartdata/ui/dialogbuttons.h"
#include "ui/messages.h"
#include "core/fields.h"
#include "core/programfolder.h"
#include "core/readordefaults.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

AtlasWindow::AtlasWindow(ChartDataLinks& links, ChartData& chart, QWidget* parent)
    : QDialog(parent), links_(links), chart_(chart) {
  setObjectName(QStringLiteral("AtlasWindow"));
  setWindowTitle(QStringLiteral("Релокация"));
  atlas_ = new AtlasListPanel(kRegionSortWidthChooser, this);
  connect(atlas_, &AtlasListPanel::currentLineChanged, this,
          [this] { atlas_->editButton()->setEnabled(atlas_->state().currentHoldsText()); });
  const DialogButtons buttons = ConnectPlaceWindow(this, atlas_, links_, &AtlasWindow::apply);
  apply_ = buttons.apply, help_ = buttons.help, close_ = buttons.close;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(atlas_, 1);
  layout->addLayout(buttons.row);
  resize(720, 480);
  setTabOrder(atlas_->list(), atlas_->searchField());
  setTabOrder(atlas_->searchField(), apply_);
}

void AtlasWindow::prepare() {
  atlas_->startAtActualPlace(links_.actualPlace());
  enableButtons();
}

void AtlasWindow::chooseByCoordinates(const std::string& coordinateText) {
  atlas_->reload();
  const Lines& lines = atlas_->state().lines();
  if (auto i = FindAtlasLineByCoordinateText(lines, coordinateText)) {
    // A copy, since lines refers to the panel's state, which setCurrentLine changes.
    const std::string line = lines[*i];
    atlas_->setCurrentLine(line);
  } else {
    atlas_->clearCurrentLine();
  }
  enableButtons();
}

void AtlasWindow::enableButtons() {
  atlas_->list()->setSelectionMode(QAbstractItemView::SingleSelection);
  for (QPushButton* b : {help_, apply_, atlas_->editButton(), atlas_->webButton()}) b->setEnabled(true);
  // This has to follow the loop, which enables the edit button regardless of the current line.
  atlas_->editButton()->setEnabled(atlas_->state().currentHoldsText());
}

void AtlasWindow::apply() {
  const std::string line = atlas_->currentLine();
  // A line of 60 characters or fewer, the empty one included, counts as no choice; one of 61 goes
  // on to the parser.
  if (line.size() <= 60) {
    Messages().inform(this, QStringLiteral("Выделите нужную строку в списке."));
    return;
  }
  const AtlasPlace place = ParseAtlasLine(line);
  ChartData& c = chart_;
  c.place = place.name;
  c.coordinates = place.coordinates;
  // The window closes before the chart is renewed, so the later message has the parent window as
  // its owner.
  accept();
  links_.mode().placeApplied();
  switch (links_.mode().displayedChartKind()) {
    case ChartKind::SolarReturn:
    case ChartKind::LunarReturn: links_.chart().prepareReturnChart(); break;
    case ChartKind::Relocation:
    case ChartKind::Natal: {
      links_.mode().relocationChosen();
      links_.giveRelocationHouses();
      links_.chart().prepareRadixChart();
      break;
    }
    case ChartKind::Live: {
      ActualPlace actual = ActualFromAtlasLine(line);
      actual.name = Trim(c.place).substr(0, 24);
      // A failed write is reported, but the redraw below still takes place.
      if (!links_.actualPlace().changeActualPlace(actual, atlas_->state().atlas()))
        Messages().inform(parentWidget(), QStringLiteral("Не удалось записать файл Actual."));
      links_.chart().clearLiveQuickRefresh();
      links_.mode().requestRedraw();
      break;
    }
    // These kinds get the new place and coordinates in the chart and nothing more.
    case ChartKind::None:
    case ChartKind::SearchHorary:
    case ChartKind::Event:
    case ChartKind::Horary:
    case ChartKind::Election:
    case ChartKind::CombinedWithEvent:
    case ChartKind::CombinedPersons: break;
  }
  // chooseByCoordinates reloads the list with its sort key kept, so the key is cleared here for
  // the next opening.
  atlas_->resetSort();
}

}  // namespace vm
