#pragma once
// The table window: one point table at a time (parts, asteroids, fixed stars, midpoints by
// longitude or declination), its search for the items in an aspect to a point or a degree
// or in parallel and contraparallel of declination, and the save of the table or the
// search result as a rich-text document. It stays on top and lives for the whole run.
#include "chart/pointtablenames.h"
#include "chart/tablesearch.h"
#include "core/utf8text.h"

#include <QWidget>
#include <array>
#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vm {

// The chart as the table command found it; the searches use it, not the current chart.
struct TableSnapshot {
  std::array<double, 13> longitude{};    // Sun .. Pluto, Chiron, Ascendant, Midheaven
  std::array<double, 11> declination{};  // Sun .. Pluto, Chiron
  bool hasHouses = false;
};
// The snapshot of the chart in a store.
TableSnapshot TakeTableSnapshot(const ChartStore& store);

// What the window asks of the program around it.
class PointTableShell {
 public:
  virtual ~PointTableShell() = default;
  virtual void openHelp(const Utf8Text& title) = 0;
  // A saved document (relative path, Windows-1251) goes to the document output window.
  virtual void openDocument(const std::string& relativePath) = 0;
  virtual void editFormulas() = 0;  // TEXTS\Parses.txt in the text editor
};

class PointTableWindow : public QWidget {
 public:
  explicit PointTableWindow(PointTableShell& shell, QWidget* parent = nullptr);

  // The table command: caption, header, search controls of the kind, the snapshot, the
  // waiting lines; the window is shown.
  void prepare(PointTableKind kind, const TableChartContext& context, const TableSnapshot& snapshot);
  // The built table as shown, the same in the form the search reads (what ASTEROID holds;
  // it differs from the shown form for the fixed stars), and a message shown above it when
  // its input could not all be read.
  void showTable(const TableLines& shown, const TableLines& searchForm, const std::string& problem = {});

  PointTableKind kind() const { return kind_; }
  // The chart changed while the table is shown: its caption and the points of the search
  // are the new chart's; the search fields stay as the user left them.
  void followChart(const TableChartContext& context, const TableSnapshot& snapshot);
  QPlainTextEdit* tableView() const { return table_; }
  QPlainTextEdit* resultView() const { return result_; }
  QComboBox* pointBox() const { return point_; }
  QComboBox* aspectBox() const { return aspect_; }
  QSpinBox* orbBox() const { return orb_; }
  QComboBox* parallelBox() const { return parallel_; }
  QComboBox* contraparallelBox() const { return contraparallel_; }
  // "Сохранить в RTF" of the table (false) or of the search result (true); the relative
  // path of the saved file, empty when it could not be written.
  std::string save(bool searchResult);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void searchByLongitude();
  void searchByDeclination(bool parallel);
  void showResult(const TableLines& found);
  void addMenu(QPlainTextEdit* view, bool searchResult);
  double pointValue(const std::string& text, bool& angleWithoutHouses) const;

  PointTableShell& shell_;
  PointTableKind kind_ = PointTableKind::MidpointsByLongitude;
  TableChartContext context_;
  TableSnapshot snapshot_;
  QLabel* header_ = nullptr;
  QLabel* searchLabel_ = nullptr;
  QLabel* withLabel_ = nullptr;
  QLabel* problem_ = nullptr;
  QPlainTextEdit* table_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
  QComboBox* aspect_ = nullptr;
  QComboBox* point_ = nullptr;
  QSpinBox* orb_ = nullptr;
  QComboBox* parallel_ = nullptr;
  QComboBox* contraparallel_ = nullptr;
  QWidget* longitudeControls_ = nullptr;
  QWidget* declinationControls_ = nullptr;
  QPushButton* formula_ = nullptr;
  bool filling_ = false;
  TableLines searchForm_;  // the table as the search reads it
  TableLines found_;       // the last search result
};

}  // namespace vm
