#pragma once
// The place chooser: the modal window through which other windows ask for a place (the
// owner's location for returns and synastry, the place of a forecast, of the lunar days,
// of a rectification event). "Применить" delivers the chosen line's place by CallerMode.
#include "chartdata/placechoice.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vm {

class AtlasListPanel;
class ChartDataLinks;
struct ChartData;

class PlaceChooserWindow : public QDialog {
  Q_OBJECT
 public:
  PlaceChooserWindow(ChartDataLinks& links, ChartData& chart, QWidget* parent = nullptr);

  // The start: missing region files of the atlas, sort key 0, the place of Actual.
  void prepare();
  // What the opener sets before it shows the chooser; an empty line keeps the current one.
  void setQuestion(const QString& caption, const QString& question);
  void setLunarChoice(int item);
  AtlasListPanel* atlasPanel() const { return atlas_; }

  // "Применить" (and a double click on a line).
  void apply();
  bool inSecondPick() const { return secondPick_; }
  // Closing delivers nothing and ends a second pick.
  void reject() override {
    secondPick_ = false;
    QDialog::reject();
  }

 private:
  void refreshStates();

  ChartDataLinks& links_;
  ChartData& chart_;  // the chart shown, the shell's: a return takes the place chosen
  QLabel* question_ = nullptr;
  QGroupBox* lunarBox_ = nullptr;
  QButtonGroup* lunar_ = nullptr;
  AtlasListPanel* atlas_ = nullptr;
  QPushButton *apply_ = nullptr, *help_ = nullptr, *close_ = nullptr;
  bool secondPick_ = false;
};

}  // namespace vm
