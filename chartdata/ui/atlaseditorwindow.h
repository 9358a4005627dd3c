#pragma once
// The atlas editor "Редактировать список": changes or deletes the current line of a place
// window, adds a new line, restores the shipped atlas or opens the time-region window for
// the current place. Lines of the shipped atlas are only the base of a new line; a change
// of a line's region recomputes the archive's offsets.
#include <QDialog>
#include <QString>
#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vm {

class ChartDataLinks;
class NumberBox;

// What the editor asks before it keeps a place without a time region: what such a place
// means for the charts made there.
QString PlaceWithoutRegionQuestion(const QString& place);

class AtlasEditorWindow : public QDialog {
  Q_OBJECT
 public:
  enum Task { ChangeLine = 0,
              DeleteLine = 1,
              DeleteAdded = 2,
              AddLine = 3,
              ShowTimeParameters = 4 };
  AtlasEditorWindow(ChartDataLinks& links, QWidget* parent = nullptr);

  // Prepares the editor for the current line of the place window that opened it; the
  // caller then shows it modally.
  void open(const std::string& currentLine);
  void setTask(Task task);
  Task task() const;
  bool taskEnabled(Task task) const;
  // "OK".
  void runTask();

  QLineEdit* nameField() const { return name_; }
  QComboBox* regionBox() const { return region_; }
  NumberBox* latDegreesBox() const { return latDeg_; }
  NumberBox* latMinutesBox() const { return latMin_; }
  NumberBox* lonDegreesBox() const { return lonDeg_; }
  NumberBox* lonMinutesBox() const { return lonMin_; }

 private:
  void onTaskChanged();
  void fillFromLine();
  void clearFields();
  void fillRegions();
  void searchWeb();
  std::string fieldsLine(bool& sound);
  void changed(const std::string& newCurrent);
  // The question before a line is kept; for a line without a time region, what that means.
  bool askWithRegion(const QString& question);

  ChartDataLinks& links_;
  std::string current_;
  QButtonGroup* tasks_ = nullptr;
  QLabel* pressOk_ = nullptr;
  QWidget* fields_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* region_ = nullptr;
  NumberBox *latDeg_ = nullptr, *latMin_ = nullptr, *lonDeg_ = nullptr, *lonMin_ = nullptr;
  QComboBox *latSide_ = nullptr, *lonSide_ = nullptr;
  QPushButton *search_ = nullptr, *ok_ = nullptr, *help_ = nullptr, *close_ = nullptr;
};

}  // namespace vm
