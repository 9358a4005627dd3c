#pragma once
// The rectification window: the chart's two event lists, the uncertainty of the birth time,
// the house systems of the natal and solar arcs, and "Применить", which runs both stages
// one event per timer tick with the progress bar moving.
#include "core/textfile.h"

#include <QDialog>
#include <string>

class QComboBox;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vm {

// What the rectification window's buttons ask of the rectification (list indices as shown).
class RectificationCommands {
 public:
  virtual ~RectificationCommands() = default;
  virtual void addEquatorial() = 0;  // "Добавить" under the first list
  virtual void addNatalSolar() = 0;  // "Добавить" under the second list
  virtual void editEquatorial(int index) = 0;
  virtual void editNatalSolar(int index) = 0;
  virtual void deleteEquatorial(int index) = 0;  // after the user said yes
  virtual void deleteNatalSolar(int index) = 0;
  virtual void apply() = 0;     // "Применить": the run with the fields
  virtual void restart() = 0;   // "Заново", after the user said yes
  virtual void clearAll() = 0;  // "Удалить все", after the user said yes
};

class RectificationWindow : public QDialog {
  Q_OBJECT
 public:
  RectificationWindow(RectificationCommands& commands, QWidget* parent = nullptr);

  // Fills both lists from their files (lines shortened as the lists show them).
  void setLists(const Lines& equatorial, const Lines& natalSolar);
  void setHouseSystems(const std::string& natal, const std::string& solar);  // Windows-1251
  void setProgress(int percent);

  int uncertainty() const;               // 0..30
  std::string natalHouseSystem() const;  // Windows-1251, "Плацидус" when unknown
  std::string solarHouseSystem() const;
  int selectedEquatorial() const;  // -1 when none
  int selectedNatalSolar() const;

  QPushButton* applyButton() const { return apply_; }
  QComboBox* uncertaintyBox() const { return uncertainty_; }
  QComboBox* natalHouseSystemBox() const { return natal_; }
  QComboBox* solarHouseSystemBox() const { return solar_; }
  QListWidget* equatorialList() const { return first_; }
  QListWidget* natalSolarList() const { return second_; }

 private:
  void edit();
  void remove();

  RectificationCommands& commands_;
  QListWidget* first_;
  QListWidget* second_;
  QComboBox* uncertainty_;
  QComboBox* natal_;
  QComboBox* solar_;
  QProgressBar* progress_;
  QPushButton* apply_;
};

// The lines of a list as the window shows them: without the last `cut` characters, empty
// ones left out.
std::vector<std::string> ShownEventLines(const Lines& lines, size_t cut);

}  // namespace vm
