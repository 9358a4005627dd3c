#pragma once
// The orbs window: one orb set as an editable matrix of 20 aspect slots by 19 point
// classes (two small edits float over the selected cell; a right click hides or shows an
// aspect), with the display and calculation options of the set, "Открыть" and "Сохранить
// как..." menus over all eighteen sets, and the position of the hover hint (XL).
// Nothing is written until a save; a save keeps the lines of the controls the set does
// not offer as they were.
#include "chart/orbsets.h"
#include "core/utf8text.h"

#include <QDialog>
#include <array>
#include <optional>
#include <string>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QScrollArea;
class QSpinBox;

namespace vm {

class OrbMatrix;

// What the orbs window asks of the shell.
class OrbsWindowShell {
 public:
  virtual ~OrbsWindowShell() = default;
  // After a set was written (its name): the redraw or the synastry computation it asks.
  virtual void orbSetSaved(const std::string& setName) = 0;
  // "Справка", "Установка орбисов" and "Скрытые аспекты" with their topic (UTF-8).
  virtual void openHelp(const Utf8Text& title) = 0;
  // A question (true for Yes) and the reports, over the window.
  virtual bool confirm(QWidget* window, const QString& question) = 0;
  virtual void inform(QWidget* window, const QString& text) = 0;
  virtual void warn(QWidget* window, const QString& text) = 0;
};

class OrbsWindow : public QDialog {
 public:
  // The sets are taken from `settings` (the shell's values) and saved through them, which
  // write the set's file.
  OrbsWindow(OrbsWindowShell& shell, ChartSettingsValues& settings, QWidget* parent = nullptr);

  // Loads a set ("XR", "XSR" ...) and gives its options and matrix; false with a message
  // when the file cannot be read (the set shown stays as it was).
  [[nodiscard]] bool load(const std::string& setName);
  // An "Открыть" item: its mark, the caption and the set.
  bool openSet(const std::string& setName);
  // Confirms and saves the values shown as a set; true when it was written.
  bool save(const std::string& setName);

  const std::string& currentSet() const { return current_; }
  const KindSettings& values() const { return values_; }
  // The window's copy of the options, as the controls show them.
  KindSettings shownValues() const;
  OrbHintPlace hintPlace() const;
  void setHintPlace(OrbHintPlace place);

  OrbMatrix* matrix() const { return matrix_; }
  QCheckBox* displayCheck(int i) const { return display_[i]; }
  QSpinBox* coefficient(int i) const { return coefficients_[i]; }
  QButtonGroup* choiceGroup(int i) const { return choices_[i]; }  // Лилит, Парс, Селена, Узлы, управители
  QCheckBox* parallaxCheck() const { return parallax_; }
  QCheckBox* signsCheck() const { return signs_; }
  QCheckBox* receptionCheck() const { return reception_; }
  QAction* openItem(std::size_t i) const { return openItems_[i]; }  // in the order of OrbSets()

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildMenus(QMenuBar* bar);
  void showValues();
  void applyControlState();
  void writeHintPlace();
  // The lines of a set as they stand before a save; nothing when it has none.
  std::optional<Lines> earlierLines(const std::string& setName);

  OrbsWindowShell& shell_;
  ChartSettingsValues& settings_;
  std::string current_;
  KindSettings values_;
  OrbMatrix* matrix_ = nullptr;
  QScrollArea* area_ = nullptr;
  QGroupBox* displayGroup_ = nullptr;
  std::array<QCheckBox*, 6> display_{};
  QCheckBox* reception_ = nullptr;
  QCheckBox* parallax_ = nullptr;
  QCheckBox* signs_ = nullptr;
  std::array<QButtonGroup*, 5> choices_{};
  std::array<QGroupBox*, 5> choiceBoxes_{};
  std::array<QSpinBox*, 3> coefficients_{};
  std::array<QAction*, 18> openItems_{};
  std::array<QAction*, 4> hintItems_{};
  QAction* hiddenHelp_ = nullptr;
};

// The matrix of one set: cells, row labels and column headers, the two edits over the
// selected cell and the hover hint.
class OrbMatrix : public QWidget {
 public:
  explicit OrbMatrix(OrbsWindow& window);

  void setSet(const std::string& setName, const OrbTable& orbs);
  const OrbTable& orbs() const { return orbs_; }
  // The edits' value into the cell they stand on (a text that is no number becomes "0").
  void storeEdits();
  // The press of the window in the matrix's coordinates.
  void leftPress(int x, int y);
  void rightPress(int x, int y);
  // The hover hint's text at a point, empty outside the cells.
  QString hintAt(int x, int y) const;
  QLineEdit* degreeEdit() const { return degrees_; }
  QLineEdit* minuteEdit() const { return minutes_; }
  QLabel* hint() const { return hint_; }
  // The column and row under the edits (0 when they stand on none).
  int editColumn() const;
  int editRow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showHint(int x, int y);

  OrbsWindow& window_;
  std::string set_;
  OrbSetControls controls_;
  OrbTable orbs_;
  QLineEdit* degrees_ = nullptr;
  QLineEdit* minutes_ = nullptr;
  QLabel* hint_ = nullptr;
  bool editsPlaced_ = false;  // the edits stand on a cell
};

}  // namespace vm
