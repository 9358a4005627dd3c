#pragma once
// The atlas window: a new place for the current chart without touching its time — the
// place of the live chart (kept in Actual), of a relocation chart, of a return.
#include <QDialog>
#include <string>

class QPushButton;

namespace vm {

class AtlasListPanel;
class ChartDataLinks;
struct ChartData;

class AtlasWindow : public QDialog {
  Q_OBJECT
 public:
  AtlasWindow(ChartDataLinks& links, ChartData& chart, QWidget* parent = nullptr);

  // The start: missing region files, sort key 0, the place of Actual as the current line.
  void prepare();
  // The list reloaded without the start; the last line whose text from column 44 equals
  // the coordinate text becomes the current line (none: the current line is emptied).
  void chooseByCoordinates(const std::string& coordinateText);
  AtlasListPanel* atlasPanel() const { return atlas_; }
  // "Применить" (and a double click on a line).
  void apply();

 private:
  void enableButtons();

  ChartDataLinks& links_;
  ChartData& chart_;  // the chart shown, the shell's: it takes the place chosen
  AtlasListPanel* atlas_ = nullptr;
  QPushButton *apply_ = nullptr, *help_ = nullptr, *close_ = nullptr;
};

}  // namespace vm
