#pragma once
// The time-region window "Параметры времени": the history of one time region, one row per
// period line, and the commands that maintain the folder TR: adding and changing periods
// (the period editor), deleting lines or regions, emptying regions, restoring them from
// the backup copies in Reserve\TR, viewing the backup, stamping files with the date and a
// signature. Every change of what a region says about past dates ends with the archive's
// offsets recomputed.
#include <QDialog>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFont;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vm {

class ChartDataLinks;
class PeriodEditorWindow;

class TimeRegionWindow : public QDialog {
  Q_OBJECT
 public:
  TimeRegionWindow(ChartDataLinks& links, QWidget* parent = nullptr);

  // An opening: the signature is read, the region list rebuilt and the region of the
  // current place line chosen; the caller then shows the window modally.
  void open(const std::string& currentPlaceLine);
  // The list refill: the region list (unless the choice is kept) and the period rows.
  void fill();
  void setKeepRegionChoice(bool keep) { keepRegionChoice_ = keep; }
  std::string currentRegion() const;
  void selectRegion(const std::string& region);
  bool backupView() const { return backupView_; }

  // The commands.
  void addPeriod();
  void changePeriod();
  void deleteCommand();
  void confirmDelete();
  void showRestore();
  void confirmRestore();
  void toggleBackupView();
  void showSignature();
  void confirmSignature();
  void cancelSignature();
  // Closing returns to the normal view.
  void reject() override;

  // Widgets the tests reach.
  QComboBox* regionBox() const { return regions_; }
  QListWidget* periodList() const { return periods_; }
  PeriodEditorWindow* periodEditor() const { return editor_; }
  QButtonGroup* deleteChoices() const { return deleteChoice_; }
  QButtonGroup* restoreChoices() const { return restoreChoice_; }
  QButtonGroup* stampChoices() const { return stampChoice_; }
  QLineEdit* signatureField() const { return signature_; }
  QLineEdit* stampField() const { return stamp_; }
  QCheckBox* signEveryChangeBox() const { return signEvery_; }
  QGroupBox* deletePanel() const { return deletePanel_; }
  QGroupBox* restorePanel() const { return restorePanel_; }
  QGroupBox* signaturePanel() const { return signaturePanel_; }
  QLabel* dateField() const { return date_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The steps of the constructor, in order.
  void buildPeriodList(const QFont& mono);
  void buildRegionChoice();
  void buildCommandButtons();
  void buildDeletePanel();
  void buildRestorePanel();
  void buildSignaturePanel();
  void layOutWindow();
  void buildPeriodEditor();
  QPushButton* button(const QString& text, const char* name);
  void showPanel(QGroupBox* panel);
  void hidePanels();
  void afterChange();
  void recomputeArchive();
  void enableCommands();
  void updateChangeButton();
  // Removes the region's file after the question; true when it was deleted.
  void deleteRegion(bool ask);
  std::string selectedLineOrLast(bool forChange) const;
  void onSignatureEdited();

  ChartDataLinks& links_;
  std::string placeLine_;
  bool keepRegionChoice_ = false;
  bool backupView_ = false;
  QLabel* titles_ = nullptr;
  QListWidget* periods_ = nullptr;
  QComboBox* regions_ = nullptr;
  QLabel* date_ = nullptr;
  QPushButton *add_ = nullptr, *delete_ = nullptr, *change_ = nullptr, *save_ = nullptr,
              *restore_ = nullptr, *backup_ = nullptr, *sign_ = nullptr, *export_ = nullptr,
              *import_ = nullptr, *refresh_ = nullptr, *update_ = nullptr, *help_ = nullptr,
              *close_ = nullptr;
  QGroupBox* deletePanel_ = nullptr;
  QButtonGroup* deleteChoice_ = nullptr;
  QRadioButton* deleteButtons_[5] = {};
  QGroupBox* restorePanel_ = nullptr;
  QButtonGroup* restoreChoice_ = nullptr;
  QGroupBox* signaturePanel_ = nullptr;
  QLineEdit* signature_ = nullptr;
  QLineEdit* stamp_ = nullptr;
  QButtonGroup* stampChoice_ = nullptr;
  QCheckBox* signEvery_ = nullptr;
  PeriodEditorWindow* editor_ = nullptr;
};

}  // namespace vm
