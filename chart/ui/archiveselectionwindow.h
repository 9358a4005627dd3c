#pragma once
// "Селекция архива": the criteria of the archive selection as controls; the runs narrow,
// extend or start the selection file P1 and show it in the archive window.
#include "chart/archiveselection.h"
#include "core/utf8text.h"

#include <QWidget>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

namespace vm {

class ArchiveWindow;

// What the selection window asks of the main window.
class ArchiveSelectionShell {
 public:
  virtual ~ArchiveSelectionShell() = default;
  // The archive family shown ('0' persons and events, 'H', 'D', 'I').
  virtual ChartKind family() const = 0;
  virtual void openHelpTopic(const Utf8Text& title) = 0;
  // The two systems of Z and a settings file's lines (XR) as the shell's settings values hold them.
  virtual HouseSystemChoice houseSystems() = 0;
  virtual const Lines& settingsLines(const std::string& name) = 0;
};

class ArchiveSelectionWindow : public QWidget {
  Q_OBJECT
 public:
  ArchiveSelectionWindow(ArchiveWindow& archive, ArchiveSelectionShell& shell, QWidget* parent = nullptr);

  // The criteria as the controls show them.
  SelectionCriteria criteria() const;
  QLineEdit* nameField() const { return nameField_; }
  // The buttons' work, callable from tests; each runs at once without the waiting list.
  void search();
  void extend();
  // "Вернуть архив": the archive list back on the family's list in file order.
  void returnToArchive();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct ObjectControls {
    QGroupBox* group = nullptr;
    QRadioButton* kinds[4] = {};
    QComboBox* points = nullptr;
    QComboBox* houses = nullptr;
  };
  ObjectControls makeObjectControls(const QString& caption);
  SelectionObject objectOf(const ObjectControls& c) const;
  void refreshState();
  // A typed year: a non-digit is taken out, a year above 3000 lowered to it, with the
  // birth-data window's messages; leaving it empty gives 1 (from) or 3000 (to), below 1 gives 1.
  void checkYearField(QLineEdit* field);
  void leaveYearField(QLineEdit* field);
  void startRun(bool extending);
  void run(SelectionRun kind);
  bool selectionShown() const;

  ArchiveWindow& archive_;
  ArchiveSelectionShell& shell_;
  QCheckBox *sexBox_ = nullptr, *yearsBox_ = nullptr, *objectBox_ = nullptr, *motionBox_ = nullptr;
  QGroupBox *sexGroup_ = nullptr, *locationGroup_ = nullptr, *motionGroup_ = nullptr;
  QRadioButton *sex_[3] = {}, *location_[4] = {}, *motion_[2] = {};
  QLineEdit* nameField_ = nullptr;  // the beginning of the name
  QLineEdit *yearFrom_ = nullptr, *yearTo_ = nullptr;
  ObjectControls object_, second_;
  QComboBox *signs_ = nullptr, *degreeSigns_ = nullptr, *houses_ = nullptr, *aspects_ = nullptr,
            *bodies_ = nullptr;
  QSpinBox *degree_ = nullptr, *orb_ = nullptr;
  QLabel *inLabel_ = nullptr, *aspectLabel_ = nullptr, *orbLabel_ = nullptr,
         *secondLabel_ = nullptr;
  QPushButton *search_ = nullptr, *add_ = nullptr, *back_ = nullptr;
  QTimer* stateTimer_ = nullptr;
};

}  // namespace vm
